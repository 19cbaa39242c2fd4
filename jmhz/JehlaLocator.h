#pragma once

#include "foundation/object/PureStorage.h"
#include "foundation/object/TPureObject.h"
#include "jmhz/JehlaEnums.h"

#include <QString>

// Names one part of a report: the summary, the premium overview, or one
// employment form by its identifier. Findings of the authority are matched
// with the report's components through equal locators.
class YJehlaLocator : public virtual YPureObject
{
    PURE_INTERFACE("{3F0A6C84-7D29-4B51-9E3C-A85F21D06B97}")
public:
    virtual TJehlaComponentKind GetKind() = 0;
    virtual QString GetId() = 0;
    // Czech, for pages and listings.
    virtual QString GetCaption() = 0;
    // The English kind, and "+" with the Id when there is one; also the
    // printable form.
    virtual QString GetKey() = 0;
};

class TJehlaLocator : public TPureObject, public virtual YJehlaLocator, public virtual YPureCopyable
{
    PURE_CLASS(TJehlaLocator, TPureObject, YJehlaLocator, YPureCopyable)
public:
    TJehlaLocator(TJehlaComponentKind kind, QString id) : FKind(kind), FId(std::move(id)) {}

    // The summary or the premium overview: no Id.
    static PureRef<YJehlaLocator> Create(TJehlaComponentKind kind);
    static PureRef<YJehlaLocator> CreateWithId(TJehlaComponentKind kind, const QString& id);

    TJehlaComponentKind GetKind() override { return FKind; }
    QString GetId() override { return FId; }
    QString GetCaption() override;
    QString GetKey() override;
    PureRef<YPureCopyable> Copy() override { return PureRef<YPureCopyable>(this); }

    QString ToString() override { return GetKey(); }
    // Same kind and the very same Id, letter case included. Locators have no
    // hash of their own: lists find them by walking with Equals.
    bool Equals(YPureObject* other) override;

private:
    const TJehlaComponentKind FKind;
    const QString FId;
};

// The locator an answer of the authority names by its form identification:
// "SOUHRN" the summary, "PVPOJ" the premium overview, any other text the
// employment of that identifier (all compared exactly); nil for an empty one.
PureRef<YJehlaLocator> JehlaLocatorFromAnswer(const QString& identification);
