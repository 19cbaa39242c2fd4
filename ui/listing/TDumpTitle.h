#pragma once

#include "foundation/object/TPureObject.h"

#include <QString>
#include <cstdint>

// A heading row of a listing; the listing tells headings from item rows by
// this interface.
class YDumpTitle : public virtual YPureObject
{
    PURE_INTERFACE("{9E95F96F-4D4D-478D-ACAC-035E2B894DBD}")
public:
    virtual QString GetCaption() = 0;
    // 0 a main heading, 1 a subheading.
    virtual std::uint8_t GetLevel() = 0;
};

class TDumpTitle : public TPureObject, public virtual YDumpTitle
{
    PURE_CLASS(TDumpTitle, TPureObject, YDumpTitle)
public:
    TDumpTitle(QString caption, std::uint8_t level) : FCaption(std::move(caption)), FLevel(level) {}

    QString GetCaption() override { return FCaption; }
    std::uint8_t GetLevel() override { return FLevel; }
    QString GetDescription() override { return FCaption + QStringLiteral(" (level ") + QString::number(FLevel) + u')'; }

private:
    const QString FCaption;
    const std::uint8_t FLevel;
};
