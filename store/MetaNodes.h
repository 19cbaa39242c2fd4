#pragma once

#include "foundation/xml/TXmlDocument.h"

// The program keeps its own marks in form documents as attributes and
// elements named "meta_..."; they never go to an authority.

// The element's "meta_guid"; an element without one is given a new GUID
// ("{...}", upper case) first. Empty for a nil element.
QString GetMetaGuid(TXmlNode element);
// Removes the "meta_" attributes and "meta_" child elements (letter case
// ignored for both) of element and of all its other descendants.
void StripMetaNodes(TXmlNode element);
// A deep copy of the document whose root and its descendants are stripped so.
TXmlDocument CopyWithoutMetaNodes(const TXmlDocument& document);
