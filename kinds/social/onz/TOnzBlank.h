#pragma once

#include "formengine/TBlank.h"
#include "kinds/social/onz/OnzPageRules.h"

class TCzechBirthNumberValidator;

// What the employment notices' pages of every period share: the ČSSZ code
// lists in every combo, the birth number's and the Czech post code's
// validators, the office's name beside its code, the birth number required
// of a Czech citizen, and the period's table of checks between fields.
class TOnzBlank : public TBlank
{
    PURE_CLASS(TOnzBlank, TBlank)
protected:
    // Gives the controls their code lists and validators; each period's
    // constructor calls it, as the box is built for the period's layout.
    void SetUpControls();
    void AddHandlers(TBlankHandlers& handlers) override;
    // The period's checks between fields, in their order.
    virtual std::span<const TOnzCheck> Checks() const = 0;

private:
    template <class T>
    T& Named(const QString& name);
    void DepDataChange();
    void BeforeVerifyData();
    void AfterVerifyData(TBlankReportList& reports);

    TCzechBirthNumberValidator* FBirthNumber = nullptr;
};
