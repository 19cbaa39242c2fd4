/*
 * Keeps header texts as string objects in a dictionary and takes a Content-Type value apart.
 * AddHeaders writes through SetHeader, so the rule that an empty text removes a header holds for
 * both. The overrides at the end give the base dictionary its key comparison, its default value
 * and new instances of this class.
 */
#include "channels/wapi/TWapiHeaders.h"

#include "foundation/collections/PureComparators.h"
#include "foundation/collections/TPureStringList.h"

QString TWapiHeaders::GetHeader(const QString& name)
{
    return StringBoxText(GetValue(name).get());
}

void TWapiHeaders::SetHeader(const QString& name, const QString& value)
{
    if (value.isEmpty() || value == NullString)
        Remove(name);
    else
        SetValue(name, PureNew<TPureString>(value).get());
}

void TWapiHeaders::AddHeaders(YPureImmutableDictionaryByString* other)
{
    const PureRef<YPurePairEnumerator> pairs = other->GetPairEnumerator();
    PureRef<YPureObject> name;
    PureRef<YPureObject> value;
    // Merging can also delete: if Accept is stored here and other holds "accept" with an empty
    // text, Accept is removed.
    while (pairs->NextPair(name, value))
        SetHeader(StringBoxText(name.get()), StringBoxText(value.get()));
}

PureRef<YPureHashEqualityComparator> TWapiHeaders::DefaultKeyComparator()
{
    return CreateStringComparator(true);
}

PureRef<YPureObject> TWapiHeaders::DefaultValue()
{
    // An empty text rather than nil, in line with what GetHeader gives for an absent name.
    return PureNew<TPureString>(QString());
}

PureRef<TPureDictionary> TWapiHeaders::CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                                   YPureObject* defaultValue)
{
    return PureNew<TWapiHeaders>(capacity, keyComparator, defaultValue);
}

TWapiContentType ParseContentType(const QString& value)
{
    const QString quotes = QStringLiteral("\"");
    const PureRef<TPureStringList> items =
        TPureStringList::CreateSplit(value.trimmed(), QStringLiteral(";"), true, quotes);
    TWapiContentType contentType;
    // Both fields stay empty here, so callers can pass the text of an absent header.
    if (items->GetCount() == 0)
        return contentType;
    contentType.MediaType = items->GetString(0).toLower();
    for (int i = 1; i < items->GetCount(); ++i) {
        const PureRef<TPureStringList> parts =
            TPureStringList::CreateSplit(items->GetString(i), QStringLiteral("="), true, quotes);
        if (parts->GetCount() == 2 && parts->GetString(0) == QStringLiteral("charset")) {
            contentType.Charset = parts->GetString(1).toLower();
            // The first charset wins: "text/html; charset=utf-8; charset=ascii" gives utf-8.
            break;
        }
    }
    return contentType;
}
