#pragma once

#include "filing/document/TLocation.h"

#include <span>

class YLocationList;

// One page of a document as its CollectLocations lists it.
struct TPageOf
{
    // The node the page is bound to.
    TXmlNode Node = {};
    const TPureObjectClass* PageClass = nullptr;
    QString Caption = {};
    // The place on the page ("Sheet" or "Sheet/Row"); empty: the page itself.
    QString PagePath = {};
    std::uint8_t Flags = 0;
    // The steps after the parent's document path ("Root", "Root/A"); empty:
    // the node's name.
    QString DocumentPath = {};
};

// A location of the document's page: its document path is the parent's
// (none without a parent) followed by the page's.
PureRef<TLocation> PageLocation(TDocument* document, YLocation* parent, const TPageOf& page);

// A page of a document whose pages are always the same.
struct TFixedPage
{
    // The page's node below the document's root ("VetaA", "prehled/obdobi");
    // empty: the root itself.
    QString NodePath;
    const TPureObjectClass* PageClass = nullptr;
    QString Caption;
};

// Adds a location for each of the pages whose node the document has, in the
// pages' order; none without a root.
void AddFixedPages(TDocument* document, YLocation* parent, std::span<const TFixedPage> pages, YLocationList* list);
