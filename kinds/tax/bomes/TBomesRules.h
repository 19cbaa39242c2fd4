#pragma once

#include "formengine/BlankMisc.h"

#include <QString>
#include <QStringList>
#include <optional>

class TBlankBox;
class TBlankCustomEdit;
class TBlankItem;
class TBlankNumberEdit;
class TBlankReportList;

// What the periods of the application check differently: the years of the
// form, and whether the transfers carry a type (2016 on: the advance and
// year rules) or are checked against the payer's own office (before).
struct TBomesPeriodRules
{
    int FirstYear = 0;
    int LastYear = 0;
    QString PeriodMessage;
    bool TransferTypes = false;
};

// The bonus application's own rules, on the fields of its built page: how
// the refund, the transfers and the amount kept are filled, their amounts
// against row 3 and the period; every report a warning.
class TBomesRules
{
public:
    TBomesRules(TBlankBox& box, const TBomesPeriodRules& period) : FBox(box), FPeriod(period) {}

    void CheckRefund(TBlankReportList& reports);
    void CheckRequest(TBlankReportList& reports, int request);
    void CheckOtherTaxpayer(TBlankReportList& reports);
    void CheckKept(TBlankReportList& reports);
    void CheckPeriod(TBlankReportList& reports);
    // Row 2 above row 1, and the sum of the amounts asked above row 3.
    void CheckAmounts(TBlankReportList& reports);

private:
    template <class T>
    T& Field(const QString& name) const;
    bool IsTicked(const QString& mark) const;
    // An amount above row 3 warns on it; an empty or invalid one does not.
    void CheckAgainstOwnFunds(TBlankReportList& reports, const QString& amount);
    // An amount needs a choice of its marks, and a choice needs the amount.
    void CheckChoice(TBlankReportList& reports, const QString& amount, const QString& section, bool chosen,
                     const QString& missingChoice, const QString& choiceWithoutAmount);
    // The fields of a choice: optional while the amount and the choice
    // disagree, else mandatory when their mark is ticked and empty otherwise
    // ("&s" in the texts: the mark's friendly name).
    void ApplyChoiceModes(const QList<TBlankItem*>& fields, bool disagree, const QString& mark,
                          const QString& mandatory, const QString& empty);
    void SetModes(const QStringList& names, TFillingMode mode, const QString& message);
    // The year of the bonus; none while the field is not filled.
    std::optional<int> Year() const;
    // An advance of B (otherTaxpayer false) or C: the taxes it may go to
    // until 2020, no type from 2021 (B) or arrears only (C).
    void CheckTransferType(TBlankReportList& reports, const QString& typeName, const QString& taxName,
                           bool otherTaxpayer);
    void CheckSameOffice(TBlankReportList& reports, int request);

    TBlankBox& FBox;
    const TBomesPeriodRules& FPeriod;
};
