#pragma once

#include "formengine/TBlank.h"
#include "kinds/social/osvc/OsvcConstants.h"

class TBlankCustomEdit;
class TBlankNumberEdit;
class TBlankReportList;
class TCzechBirthNumberValidator;
class TXmlDictionary;

// The two sides of the 2007 overview: the bases, the premium, the difference
// against the advances and the next year's lowest advances computed from the
// income and the months, and the month counts checked against the kind of
// activity. The 2006 page is the same with its year's constants; the 2005
// page computes and checks nothing.
class TOsvcBlank2007 : public TBlank
{
    PURE_CLASS(TOsvcBlank2007, TBlank)
public:
    TOsvcBlank2007();

    // The code lists of the four combos; the social-security dictionary by
    // default.
    void SetDictionary(const TXmlDictionary& dictionary);

    bool HasMainActivity();
    bool HasSideActivity();
    bool HasBothActivities();
    bool IsSideActivityInsured();
    // Every step, in order; a step leaves an unlocked target alone.
    void Compute();
    void ComputeUvzMinMax();
    void BlankBoxAfterVerifyData(TBlankReportList& reports);

protected:
    struct TDerivedSheet
    {
    };
    explicit TOsvcBlank2007(TDerivedSheet) {}
    // The code lists and the birth-number validator, on the box of the final
    // class.
    void Prepare();

    void AddHandlers(TBlankHandlers& handlers) override;
    virtual const TOsvcConstants& Constants() const;

    template <class T>
    T& Named(const QString& name)
    {
        T* item = Box().findChild<T*>(name);
        if (!item)
            throw EPureError(QStringLiteral("The self-employed overview's page has no ") + name);
        return *item;
    }

private:
    TCzechBirthNumberValidator* FValidator = nullptr;
    bool FComputing = false;

    TBlankNumberEdit& Number(const char* name);
    void ComputeSteps();
    void CheckBirthDate(TBlankReportList& reports, const char* birthNumber, const char* birthDate);
    void CheckMonths(TBlankReportList& reports, const char* mainName, const char* sideName, bool required);
    void edtClientBnoDataChange();
};

class TOsvcBlank2006 : public TOsvcBlank2007
{
    PURE_CLASS(TOsvcBlank2006, TOsvcBlank2007)
public:
    TOsvcBlank2006() : TOsvcBlank2007(TDerivedSheet{}) { Prepare(); }

protected:
    explicit TOsvcBlank2006(TDerivedSheet sheet) : TOsvcBlank2007(sheet) {}
    const TOsvcConstants& Constants() const override;
};

// Plain birth-number fields and no computation; saving writes the form's name
// and year, which the 2005 files carry on the form element.
class TOsvcBlank2005 : public TOsvcBlank2006
{
    PURE_CLASS(TOsvcBlank2005, TOsvcBlank2006)
public:
    TOsvcBlank2005() : TOsvcBlank2006(TDerivedSheet{}) { Prepare(); }

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    const TOsvcConstants& Constants() const override;

private:
    void BlankBoxAfterSaveData(const TXmlNode& form);
};
