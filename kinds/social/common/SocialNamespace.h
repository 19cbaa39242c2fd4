#pragma once

#include "foundation/xml/TXmlDocument.h"

// The program edits a social form with its elements in no namespace, so that
// the pages' paths ("prehled/obdobi/mesic") select them; the authority wants
// them in the form's namespace. These copy a document from one to the other:
// elements take the namespace (none when namespaceUri is empty), attributes,
// the prefixed namespace declarations, texts, comments and the declaration
// are copied as they are.
TXmlDocument DocumentInNamespace(const TXmlDocument& source, const QString& namespaceUri);
// A filing read for editing: in no namespace, without the "partialAccept"
// that the authority's processing may have left on its root.
TXmlDocument SocialDocumentToEdit(const TXmlDocument& source);
// What is sent of a document edited in no namespace: in the form's namespace,
// without the program's "meta_" items.
TXmlDocument SocialSentence(const TXmlDocument& edited, const QString& namespaceUri);

#include "foundation/object/TServiceSlot.h"

#include <functional>

// The namespace of a row of the carried namespace table. Unset, the table
// answers, raising a displayable error for a row without a value; a suite
// sets a fixture while the table has none.
using TSocialNamespaceLookup = std::function<QString(const QString& name)>;
inline TServiceSlot<TSocialNamespaceLookup> SocialNamespaceService("No namespace lookup is set.");
QString SocialFormNamespace(const QString& name);
// The same, empty where the table has none: the namespace of a form's file,
// which the program writes and reads without one then.
QString KnownSocialFormNamespace(const QString& name);
