/*
 * Offers a list of documents through two interfaces, one for reading and one for changing.
 * TGeneralDocumentList implements both on a single object, so the immutable view shares its items
 * with the list it came from.
 */
#pragma once

#include "foundation/collections/TPureList.h"
#include "store/TGeneralDocument.h"

class YImmutableGeneralDocumentList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{C2684CE1-2810-47B7-A5E9-9C491FCA0074}")
public:
    virtual PureRef<YGeneralDocument> GetItem(int index) = 0;
};

class YGeneralDocumentList : public virtual YPureList, public virtual YImmutableGeneralDocumentList
{
    PURE_INTERFACE("{84DC656D-F806-4F07-B61C-E7E82EEC8BA2}")
public:
    // Freezes the list.
    virtual PureRef<YImmutableGeneralDocumentList> ToImmutable() = 0;
};

// The documents of a free-form filing.
class TGeneralDocumentList : public TPureList, public virtual YGeneralDocumentList
{
    PURE_CLASS(TGeneralDocumentList, TPureList, YGeneralDocumentList, YImmutableGeneralDocumentList)
public:
    using TPureList::TPureList;

    PureRef<YGeneralDocument> GetItem(int index) override;
    PureRef<YImmutableGeneralDocumentList> ToImmutable() override;

    // Overrides the base's factory, so a list made through it has this class.
    PureRef<TPureList> CreateSized(int capacity) override;
};
