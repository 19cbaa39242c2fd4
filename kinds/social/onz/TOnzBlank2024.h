#pragma once

#include "kinds/social/onz/TOnzBlank.h"

#include <memory>

class TOnzFormTables;

// One employee's notice from 7.2024 ("employee") on two pages and the
// attachments page of one box: the action, the office, the employment, the
// employee with three addresses, the employer, the pension, the foreign
// insurer, the health and sickness insurance on the first; the unemployment
// data, the periods of pension insurance and the date of filling on the
// second; the attached files on the third.
class TOnzBlank2024 : public TOnzBlank
{
    PURE_CLASS(TOnzBlank2024, TOnzBlank)
public:
    TOnzBlank2024();
    ~TOnzBlank2024() override;

    TOnzFormTables& Tables() { return *FTables; }

    // TBlank
    // The items that add and remove attachments follow the mode.
    void SetEditMode(bool editMode) override;

protected:
    // An earlier period's page over this one: its constructor calls
    // SetUpPage with its template, once the class is its own, so that the
    // box is built from its layout.
    struct TDerivedPeriod
    {
    };
    explicit TOnzBlank2024(TDerivedPeriod);
    void SetUpPage(const QString& templateName);
    void AddHandlers(TBlankHandlers& handlers) override;
    std::span<const TOnzCheck> Checks() const override;

private:
    std::unique_ptr<TOnzFormTables> FTables;
};
