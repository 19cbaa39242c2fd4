#pragma once

#include "foundation/xml/TXmlDocument.h"

// The program edits a social form with its elements in no namespace, so that
// the pages' paths ("prehled/obdobi/mesic") select them; the authority wants
// them in the form's namespace. These copy a document from one to the other:
// elements take the namespace (none when namespaceUri is empty), attributes,
// texts, comments and the declaration are copied as they are.
TXmlDocument DocumentInNamespace(const TXmlDocument& source, const QString& namespaceUri);
