#pragma once

#include "foundation/collections/TPureStringList.h"
#include "foundation/object/TPureObject.h"
#include "foundation/xml/TXmlDocument.h"

#include <QStringList>
#include <cstdint>

// Which elements of an XML template an operation concerns.
enum class TInvolvedCondition : std::uint8_t { All, None, WithAnyOfTags, WithoutAnyOfTags };

// "All", "None", "WithAnyOfTags", "WithoutAnyOfTags".
QString InvolvedConditionText(TInvolvedCondition condition);

// A filter of template elements by the tags of their "_tags" attribute.
// Equals compares the condition and the tag lists.
class YInvolvedElements : public virtual YPureObject
{
    PURE_INTERFACE("{A7742912-1606-4D57-AEDD-CDD7514DFEE7}")
public:
    // An element without "_tags" has no tag.
    virtual bool IsInvolved(const TXmlNode& element) = 0;
    // The filter of the other elements.
    virtual PureRef<YInvolvedElements> Invert() = 0;
};

class TInvolvedElements : public TPureObject, public virtual YInvolvedElements
{
    PURE_CLASS(TInvolvedElements, TPureObject, YInvolvedElements)
public:
    // Tags nil for All and None.
    TInvolvedElements(TInvolvedCondition condition, PureRef<YPureStringList> tags);

    // The shared filters of every and of no element.
    static PureRef<YInvolvedElements> All();
    static PureRef<YInvolvedElements> None();
    static PureRef<YInvolvedElements> WithAnyOfTags(const QStringList& tags);
    static PureRef<YInvolvedElements> WithoutAnyOfTags(const QStringList& tags);
    // "_tags": the template's own attribute, which no document carries.
    static QString TagsAttributeName() { return QStringLiteral("_tags"); }
    // The element's tags, split at commas and trimmed.
    static QStringList TagsOf(const TXmlNode& element);

    TInvolvedCondition Condition() const { return FCondition; }

    bool IsInvolved(const TXmlNode& element) override;
    PureRef<YInvolvedElements> Invert() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;
    QString GetDescription() override;

private:
    QStringList TagList() const;

    const TInvolvedCondition FCondition;
    const PureRef<YPureStringList> FTags;
};
