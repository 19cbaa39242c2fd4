#pragma once

#include "store/TPvsSubmission.h"

#include <functional>

// Opening a form document from a file: the XML is read, a namespace prefix of
// the root removed, the kind recognised and the form loaded into a new,
// unsaved submission.

// Interactive: a file that cannot be opened is reported in the message
// dialog, and any refusal ends with nil. Otherwise the failures raise
// EDocumentError with the texts of the reports. Other errors pass.
PureRef<YPvsSubmission> OpenDocumentFile(const QString& fileName, bool interactive);

// Every element without the root's prefix, the root declaring its namespace
// as the default one; the document itself when that cannot be done (a default
// namespace already declared on the root, an element in another namespace).
TXmlDocument StripNamespacePrefixes(const TXmlDocument& document);

// Asks where to save a copy of a file that could not be opened: the initial
// folder and the proposed name in, the chosen file out (empty when cancelled).
using TSaveCopyQuery = std::function<QString(const QString& folder, const QString& fileName)>;
// Replaces the save dialog (tests); an empty query brings it back.
void SetSaveCopyQuery(TSaveCopyQuery query);
