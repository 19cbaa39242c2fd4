#pragma once

#include "foundation/collections/TPureList.h"
#include "store/TGeneralDocument.h"

// What a message frame shows as one tab. Two tabs are the same tab when
// their objects are Equals.
class YMessageTab : public virtual YPureObject
{
    PURE_INTERFACE("{7CD1F413-88E8-41E2-BCD1-5178DD9959CA}")
public:
    virtual QString GetCaption() = 0;
};

// A tab that shows one stored document, so that the document's viewer can
// tell its own tab.
class YDocumentTab : public virtual YMessageTab
{
    PURE_INTERFACE("{55700FB2-4E2E-400A-982B-46FF7D7713F8}")
public:
    virtual PureRef<YGeneralDocument> GetDocument() = 0;
};

class YImmutableMessageTabList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{2CCBAD86-2787-4154-B13D-36FC29F6F7D9}")
public:
    virtual PureRef<YMessageTab> GetItem(int index) = 0;
};

class YMessageTabList : public virtual YPureList, public virtual YImmutableMessageTabList
{
    PURE_INTERFACE("{69FD6CF4-3190-41B6-BED4-2C952C3E8167}")
public:
    // Freezes the list.
    virtual PureRef<YImmutableMessageTabList> ToImmutable() = 0;
};

class TMessageTabList : public TPureList, public virtual YMessageTabList
{
    PURE_CLASS(TMessageTabList, TPureList, YMessageTabList, YImmutableMessageTabList)
public:
    using TPureList::TPureList;

    PureRef<YMessageTab> GetItem(int index) override;
    PureRef<YImmutableMessageTabList> ToImmutable() override;

    PureRef<TPureList> CreateSized(int capacity) override;
};
