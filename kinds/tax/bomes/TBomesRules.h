#pragma once

#include "formengine/BlankMisc.h"

#include <QString>
#include <QStringList>

class TBlankBox;
class TBlankCustomEdit;
class TBlankItem;
class TBlankNumberEdit;
class TBlankReportList;

// The bonus application's own rules, on the fields of its built page: how
// the refund, the transfers and the amount kept are filled, their amounts
// against row 3 and the period; every report a warning.
class TBomesRules
{
public:
    explicit TBomesRules(TBlankBox& box) : FBox(box) {}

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

    TBlankBox& FBox;
};
