#pragma once

#include "formengine/TBlank.h"
#include "foundation/xml/TXmlDocument.h"

#include <initializer_list>

class TBlankCustomEdit;
class TBlankDateTimeEdit;
class TBlankReportList;
class TCzechBirthNumberValidator;

// One employee's notice of 2009 to 3.2022 ("employee") on one page: the
// action and its date, the office, the employment's dates, the employee with
// three addresses, the employer, the pension, the foreign insurer and the
// health and sickness insurance. The authority no longer takes the form:
// every check starts by saying so.
class TOnzBlank2009 : public TBlank
{
    PURE_CLASS(TOnzBlank2009, TBlank)
public:
    TOnzBlank2009();

    // The obsolete-form warning, then the page's own checks.
    void VerifyPage(TDocumentReportList& reports, const QString& place) override;

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    template <class T>
    T& Named(const QString& name);
    void ReportObsoleteForm(TDocumentReportList& reports, const QString& place);
    void DepDataChange();
    void AfterSaveData(const TXmlNode& form);
    void BeforeVerifyData();
    void AfterVerifyData(TBlankReportList& reports);
    // The field is empty while the action is one of actions (0 to 15).
    void RequireForActions(const QString& field, std::initializer_list<int> actions, TBlankReportList& reports);
    // The first date must not be after the second.
    void CheckNotAfter(const QString& field, const QString& limit, TBlankReportList& reports);
    // The first date must not be before the second.
    void CheckNotBefore(const QString& field, const QString& limit, TBlankReportList& reports);
    void CheckNewVs(TBlankReportList& reports);
    // The action's number; -1 for an empty, invalid or non-numeric key.
    int Action();

    TCzechBirthNumberValidator* FBirthNumber = nullptr;
};
