/*
 * Gives an object list a face of plain QString values. Texts are boxed by BoxOf on the way in and
 * for searches, and StringBoxText turns items back into text on the way out, so storage, searching
 * and freezing stay with TPureList. The two static factories fill a fresh list through AddString,
 * and the methods that answer another list convert what the base class made to a string list
 * interface.
 */
#include "foundation/collections/TPureStringList.h"

#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"

namespace {

// The item that stands for text: nil for NullString.
PureRef<YPureObject> BoxOf(const QString& text)
{
    if (text == NullString)
        return {};
    return PureNew<TPureString>(text);
}

} // namespace

PureRef<TPureStringList> TPureStringList::CreateSplit(const QString& text, const QString& delimiters, bool trim,
                                                      const QString& quotes)
{
    // Sizes the list and bounds the loop. WordCount and ExtractWord must get the same delimiters
    // and quotes, or the count and the words would not match.
    const int count = WordCount(text, delimiters, quotes);
    PureRef<TPureStringList> list = PureNew<TPureStringList>(count);
    // ExtractWord numbers the words from 1, not 0.
    for (int i = 1; i <= count; ++i) {
        const QString word = ExtractWord(text, delimiters, i, true, quotes);
        // Trimming comes after splitting, so a word that trims to nothing still takes its place in
        // the list.
        list->AddString(trim ? TrimText(word) : word);
    }
    return list;
}

PureRef<TPureStringList> TPureStringList::CreateFromArray(const QStringList& items)
{
    PureRef<TPureStringList> list = PureNew<TPureStringList>(static_cast<int>(items.size()));
    for (const QString& item : items)
        list->AddString(item);
    return list;
}

QString TPureStringList::GetString(int index)
{
    return StringBoxText(GetItem(index).get());
}

QString TPureStringList::FirstString()
{
    return StringBoxText(First().get());
}

QString TPureStringList::LastString()
{
    return StringBoxText(Last().get());
}

int TPureStringList::IndexOfString(const QString& text)
{
    // The box is new on each call, so a match has to come from comparing contents, never from
    // comparing instances. The temporary lives until the whole expression is done, which keeps the
    // raw pointer valid during the search.
    return IndexOf(BoxOf(text).get());
}

int TPureStringList::IndexOfStringBy(const QString& text, YPureEqualityComparator* comparator)
{
    return IndexOfBy(BoxOf(text).get(), comparator);
}

int TPureStringList::LastIndexOfString(const QString& text)
{
    return LastIndexOf(BoxOf(text).get());
}

int TPureStringList::LastIndexOfStringBy(const QString& text, YPureEqualityComparator* comparator)
{
    return LastIndexOfBy(BoxOf(text).get(), comparator);
}

bool TPureStringList::ContainsString(const QString& text)
{
    return IndexOfString(text) != -1;
}

bool TPureStringList::ContainsStringBy(const QString& text, YPureEqualityComparator* comparator)
{
    return IndexOfStringBy(text, comparator) != -1;
}

QString TPureStringList::Join(const QString& separator)
{
    return JoinFormatted(separator, QStringLiteral("%s"));
}

QString TPureStringList::JoinFormatted(const QString& separator, const QString& itemFormat)
{
    // "%s" formats a text as itself: skip the formatter for the common case.
    const bool plain = itemFormat == u"%s";
    QString result;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        // The separator goes before each item but the first: "a" and "b" with ", " give "a, b",
        // and an empty list gives an empty text.
        if (i > 0)
            result += separator;
        const QString text = GetString(i);
        result += plain ? text : PureFormat(itemFormat, text);
    }
    return result;
}

PureRef<YPureStringList> TPureStringList::CloneStrings()
{
    return Clone()->As<YPureStringList>();
}

PureRef<YPureImmutableStringList> TPureStringList::ImmutableStrings()
{
    return ImmutableCopy()->As<YPureImmutableStringList>();
}

PureRef<YPureStringList> TPureStringList::CreateEmptyStrings()
{
    return CreateEmpty()->As<YPureStringList>();
}

void TPureStringList::SetString(int index, const QString& text)
{
    SetItem(index, BoxOf(text).get());
}

int TPureStringList::AddString(const QString& text)
{
    return Add(BoxOf(text).get());
}

void TPureStringList::InsertString(int index, const QString& text)
{
    Insert(index, BoxOf(text).get());
}

int TPureStringList::RemoveString(const QString& text)
{
    return Remove(BoxOf(text).get());
}

int TPureStringList::RemoveStringBy(const QString& text, YPureEqualityComparator* comparator)
{
    return RemoveBy(BoxOf(text).get(), comparator);
}

PureRef<YPureImmutableStringList> TPureStringList::FreezeStrings()
{
    return Freeze()->As<YPureImmutableStringList>();
}

PureRef<YPureCopyable> TPureStringList::Copy()
{
    // The class name is needed here: a plain Copy() would call this override again without end.
    return TPureList::Copy();
}

const TPureObjectClass* TPureStringList::ItemClass()
{
    // The same class that BoxOf makes.
    return PureClassOf<TPureString>();
}

PureRef<TPureList> TPureStringList::CreateSized(int capacity)
{
    // Lists made here implement YPureStringList, which the conversions in CloneStrings and
    // CreateEmptyStrings require of the list they receive.
    return PureNew<TPureStringList>(capacity);
}
