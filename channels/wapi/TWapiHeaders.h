#pragma once

#include "foundation/collections/TPureDictionaryByString.h"

#include <QString>

// Header names to header texts, names compared ignoring letter case. A header
// never holds the empty text: storing it, or NullString, removes the header.
class YWapiHeaders : public virtual YPureDictionaryByString
{
    PURE_INTERFACE("{5DF019EA-8C18-480C-BB2D-2197876BA5A0}")
public:
    // The empty text when the name is absent.
    virtual QString GetHeader(const QString& name) = 0;
    virtual void SetHeader(const QString& name, const QString& value) = 0;
    // Every pair of other, in its order, through SetHeader.
    virtual void AddHeaders(YPureImmutableDictionaryByString* other) = 0;
};

class TWapiHeaders : public TPureDictionaryByString, public virtual YWapiHeaders, public virtual YPureCopyable
{
    PURE_CLASS(TWapiHeaders, TPureDictionaryByString, YWapiHeaders, YPureCopyable)
public:
    using TPureDictionaryByString::TPureDictionaryByString;

    QString GetHeader(const QString& name) override;
    void SetHeader(const QString& name, const QString& value) override;
    void AddHeaders(YPureImmutableDictionaryByString* other) override;

    PureRef<YPureCopyable> Copy() override { return TPureDictionaryByString::Copy(); }
    PureRef<YPureHashEqualityComparator> DefaultKeyComparator() override;
    PureRef<YPureObject> DefaultValue() override;
    PureRef<TPureDictionary> CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                         YPureObject* defaultValue) override;
};

// The media type and charset of a Content-Type value, both in lower case.
struct TWapiContentType
{
    QString MediaType;
    QString Charset;
};

// "Text/XML; charset=UTF-8" gives text/xml and utf-8. The parameter name must
// be "charset" exactly, and an item without one "=" is passed over.
TWapiContentType ParseContentType(const QString& value);
