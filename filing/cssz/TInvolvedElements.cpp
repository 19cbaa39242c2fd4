/*
 * Decides which template elements an operation concerns by testing the tags in an element's
 * "_tags" attribute against a condition and a tag list. A filter's condition and its reference to
 * the list are fixed at construction, so All and None can each hand out one shared object.
 * IsInvolved reads the element's tags afresh whenever a tag condition needs them, and Invert
 * returns the filter that gives the opposite answer for the same element.
 */
#include "filing/cssz/TInvolvedElements.h"

#include "foundation/text/PureFormat.h"

#include <QHash>

QString InvolvedConditionText(TInvolvedCondition condition)
{
    switch (condition) {
    case TInvolvedCondition::All:
        return QStringLiteral("All");
    case TInvolvedCondition::None:
        return QStringLiteral("None");
    case TInvolvedCondition::WithAnyOfTags:
        return QStringLiteral("WithAnyOfTags");
    case TInvolvedCondition::WithoutAnyOfTags:
        return QStringLiteral("WithoutAnyOfTags");
    }
    return {};
}

TInvolvedElements::TInvolvedElements(TInvolvedCondition condition, PureRef<YPureStringList> tags)
    : FCondition(condition), FTags(std::move(tags))
{
}

PureRef<YInvolvedElements> TInvolvedElements::All()
{
    // Created on the first call and shared by later ones. It needs no tag list because IsInvolved
    // answers for this condition before it reads FTags.
    static const PureRef<YInvolvedElements> all = PureNew<TInvolvedElements>(TInvolvedCondition::All, nullptr);
    return all;
}

PureRef<YInvolvedElements> TInvolvedElements::None()
{
    static const PureRef<YInvolvedElements> none = PureNew<TInvolvedElements>(TInvolvedCondition::None, nullptr);
    return none;
}

PureRef<YInvolvedElements> TInvolvedElements::WithAnyOfTags(const QStringList& tags)
{
    return PureNew<TInvolvedElements>(TInvolvedCondition::WithAnyOfTags, TPureStringList::CreateFromArray(tags));
}

PureRef<YInvolvedElements> TInvolvedElements::WithoutAnyOfTags(const QStringList& tags)
{
    return PureNew<TInvolvedElements>(TInvolvedCondition::WithoutAnyOfTags, TPureStringList::CreateFromArray(tags));
}

QStringList TInvolvedElements::TagsOf(const TXmlNode& element)
{
    QStringList tags;
    const QString text = element.GetAttribute(TagsAttributeName());
    // Blank parts are dropped, so " A, ,B " gives A and B, and a missing or empty attribute gives
    // an empty list.
    for (const QString& tag : text.split(u','))
        if (const QString trimmed = tag.trimmed(); !trimmed.isEmpty())
            tags.append(trimmed);
    return tags;
}

bool TInvolvedElements::IsInvolved(const TXmlNode& element)
{
    if (FCondition == TInvolvedCondition::All)
        return true;
    if (FCondition == TInvolvedCondition::None)
        return false;
    // An element without tags leaves this false, so WithAnyOfTags rejects it and WithoutAnyOfTags
    // accepts it.
    bool any = false;
    for (const QString& tag : TagsOf(element))
        if (FTags->ContainsString(tag)) {
            any = true;
            break;
        }
    return FCondition == TInvolvedCondition::WithAnyOfTags ? any : !any;
}

PureRef<YInvolvedElements> TInvolvedElements::Invert()
{
    switch (FCondition) {
    case TInvolvedCondition::All:
        return None();
    case TInvolvedCondition::None:
        return All();
    case TInvolvedCondition::WithAnyOfTags:
        return WithoutAnyOfTags(TagList());
    case TInvolvedCondition::WithoutAnyOfTags:
        break;
    }
    // Reached for WithoutAnyOfTags. The tags are handed on unchanged, since only the condition
    // flips.
    return WithAnyOfTags(TagList());
}

bool TInvolvedElements::Equals(YPureObject* other)
{
    auto* filter = dynamic_cast<TInvolvedElements*>(other);
    // The lists are compared in order, so A,B and B,A are unequal although they select the same
    // elements. A null or foreign object fails the cast and is unequal.
    return filter && filter->FCondition == FCondition && static_cast<bool>(filter->FTags) == static_cast<bool>(FTags)
           && filter->TagList() == TagList();
}

int TInvolvedElements::Hash()
{
    // The condition seeds the hash, which keeps filters with the same tags but different
    // conditions apart. Equal filters hash alike, as Equals compares both parts.
    return static_cast<int>(qHash(TagList(), static_cast<std::size_t>(FCondition)));
}

QString TInvolvedElements::GetDescription()
{
    return PureFormat(QStringLiteral("Condition=%s, Tags=%o"), InvolvedConditionText(FCondition), FTags.get());
}

QStringList TInvolvedElements::TagList() const
{
    QStringList tags;
    if (FTags)
        for (int i = 0; i < FTags->GetCount(); ++i)
            tags.append(FTags->GetString(i));
    return tags;
}
