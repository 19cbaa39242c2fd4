/*
 * Converts seasons to and from their month/year text and gives employments and their
 * identifications captions, locators and typed access by index. The lists hold general items, so
 * their getters cast on the way out, and searches by locator go through the locator list they
 * derive from.
 */
#include "jmhz/JehlaComponents.h"

#include "foundation/collections/TPureStringList.h"
#include "foundation/object/NullValues.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

namespace {

// NullInteger marks an unreadable text and becomes an exception here, so it can never pass as a
// month or year.
int SeasonNumber(const QString& item)
{
    const int value = TextToNullInteger(item);
    if (value == NullInteger)
        throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid integer value"), item));
    return value;
}

} // namespace

PureRef<YJehlaSeason> TJehlaSeason::Create(int month, int year)
{
    return PureNew<TJehlaSeason>(month, year);
}

PureRef<YJehlaSeason> TJehlaSeason::CreateFromText(const QString& text)
{
    const PureRef<TPureStringList> items = TPureStringList::CreateSplit(text, QStringLiteral("/"), true);
    // "3/2025" splits into "3" and "2025", giving month 3 and year 2025. Items after the second
    // are not read. C++ does not fix which argument is evaluated first, so with two unreadable
    // items the error may name either.
    return Create(SeasonNumber(items->GetString(0)), SeasonNumber(items->GetString(1)));
}

QString TJehlaSeason::GetText()
{
    return PureFormat(QStringLiteral("%d/%d"), FMonth, FYear);
}

QString TJehlaEmployment::GetCaption()
{
    return FFields.Name.isEmpty() ? JehlaComponentKindText(TJehlaComponentKind::Employment) : FFields.Name;
}

PureRef<YJehlaLocator> TJehlaEmployment::GetLocator()
{
    return TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, FFields.FormId);
}

QString TJehlaEmployment::ToString()
{
    return PureFormat(QStringLiteral("%s %s (%s, %s) - %s"), GetCaption(), JehlaName(FFields.FormType), FFields.IkMpsv,
                      FFields.IdPpv, FFields.FormId);
}

PureRef<YJehlaEmployment> TJehlaEmploymentList::GetEmployment(int index)
{
    return JehlaItemAs<YJehlaEmployment>(GetItem(index));
}

bool TJehlaEmploymentList::HasPersonalNumbers()
{
    // Nil items are skipped, and the first number found ends the search. An empty list gives
    // false.
    for (int index = 0; index < GetCount(); ++index)
        if (const PureRef<YJehlaEmployment> employment = GetEmployment(index);
            employment && !employment->GetPersonalNumber().isEmpty())
            return true;
    return false;
}

PureRef<TPureList> TJehlaEmploymentList::CreateSized(int capacity)
{
    return PureNew<TJehlaEmploymentList>(capacity);
}

PureRef<YJehlaEmploymentIdentification> TJehlaEmploymentIdentificationList::GetIdentification(int index)
{
    return JehlaItemAs<YJehlaEmploymentIdentification>(GetItem(index));
}

PureRef<YJehlaEmploymentIdentification> TJehlaEmploymentIdentificationList::FindByLocator(YJehlaLocator* locator)
{
    // A negative index means no match and must not reach GetIdentification.
    const int index = IndexOfLocator(locator);
    return index < 0 ? PureRef<YJehlaEmploymentIdentification>() : GetIdentification(index);
}

PureRef<TPureList> TJehlaEmploymentIdentificationList::CreateSized(int capacity)
{
    return PureNew<TJehlaEmploymentIdentificationList>(capacity);
}

PureRef<YJehlaLocator> TJehlaEmploymentIdentificationList::LocatorOf(YPureObject* item)
{
    // The item must not be nil. TryAs lets an item of another kind yield a nil locator, where
    // GetIdentification would raise the cast error.
    const PureRef<YJehlaEmploymentIdentification> identification = item->TryAs<YJehlaEmploymentIdentification>();
    return identification ? identification->GetLocator() : PureRef<YJehlaLocator>();
}
