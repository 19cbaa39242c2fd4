/*
 * Builds and compares the locators that tie the authority's findings to parts of a report. Kind
 * and Id together are the identity, and the key, the equality test and the parsing of an answer
 * all rest on that pair.
 */
#include "jmhz/JehlaLocator.h"

#include "foundation/object/Pure.h"

PureRef<YJehlaLocator> TJehlaLocator::Create(TJehlaComponentKind kind)
{
    return PureNew<TJehlaLocator>(kind, QString());
}

PureRef<YJehlaLocator> TJehlaLocator::CreateWithId(TJehlaComponentKind kind, const QString& id)
{
    return PureNew<TJehlaLocator>(kind, id);
}

QString TJehlaLocator::GetCaption()
{
    const QString text = JehlaComponentKindText(FKind);
    // Only an employment shows its Id, since several can stand in one report.
    return FKind == TJehlaComponentKind::Employment ? JoinNonEmpty(text, QStringLiteral(" "), FId) : text;
}

QString TJehlaLocator::GetKey()
{
    return JoinNonEmpty(JehlaName(FKind), QStringLiteral("+"), FId);
}

bool TJehlaLocator::Equals(YPureObject* other)
{
    // Nil, or an object that is no locator, compares as unequal instead of failing.
    const PureRef<YJehlaLocator> locator = other ? other->TryAs<YJehlaLocator>() : PureRef<YJehlaLocator>();
    return locator && locator->GetKind() == FKind && locator->GetId() == FId;
}

PureRef<YJehlaLocator> JehlaLocatorFromAnswer(const QString& identification)
{
    if (identification.isEmpty())
        return nullptr;
    if (identification == QLatin1String("SOUHRN"))
        return TJehlaLocator::Create(TJehlaComponentKind::Summary);
    if (identification == QLatin1String("PVPOJ"))
        return TJehlaLocator::Create(TJehlaComponentKind::Ensurance);
    return TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, identification);
}
