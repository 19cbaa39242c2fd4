#pragma once

#include "formengine/TBlank.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"

class TBlankReportList;
class TXmlDictionary;

// The one sheet of the premium report from 2016 to June 2019: the premium
// computation, a new page reset from the template, the office's name and the
// empty parts of a cancelling report after saving, the filling rules by report
// type (the period row's matrix) and the period check.
class TPvpojBlank2016 : public TBlank
{
    PURE_CLASS(TPvpojBlank2016, TBlank)
public:
    TPvpojBlank2016();

    // The code lists of both combos; the social-security dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary);
    // By the ticked mark.
    TPvpojReportType ReportType();

protected:
    // For a derived sheet, which builds its own layout and then calls Prepare.
    struct TDerivedSheet
    {
    };
    explicit TPvpojBlank2016(TDerivedSheet) {}
    // The code lists and the e-mail validator, on the box of the final class.
    void Prepare();

    void AddHandlers(TBlankHandlers& handlers) override;
    virtual const TPvpojPeriod& Period() const;
    virtual void Compute();
    // Before the fields are checked: their filling rules by report type.
    virtual void BeforeVerifyData(TBlankReportList& reports);
    // The checks after the fields: the period.
    virtual void AfterVerifyData(TBlankReportList& reports);
    // Every field of each section (or group) of the period's matrix, or the
    // one field it names, gets its mode for the report type and the message
    // for that mode.
    void SetSectionFilling(TPvpojReportType type);
    // Whether month and year are filled and valid; the month they give.
    bool EnteredMonth(TPvpojMonth& month);
    // One report when month and year are valid and outside the period's;
    // whether it reported.
    bool CheckPeriod(TBlankReportList& reports);
    // After the page saved into the report: the office's name and, in a
    // cancelling report, the period's parts that are empty dropped.
    virtual void AfterSaveData(const TXmlNode& report);
    // Before the page saves: the report's elements rebuilt from the template,
    // so that every element stands in the schema's order and nothing the
    // page does not bind survives; the node the page saves into.
    virtual void BeforePlaceData(const TXmlNode& root, bool& process, TXmlNode& node);
    // The date of filling must lie after the period's last day: a warning at
    // the item (the date field when nil). Only when month, year and date are
    // filled and valid.
    void CheckDateOfFilling(TBlankReportList& reports, const QObject* at = nullptr);

    template <class T>
    T& Named(const QString& name)
    {
        T* item = Box().findChild<T*>(name);
        if (!item)
            throw EPureError(QStringLiteral("The premium report's page has no ") + name);
        return *item;
    }
};
