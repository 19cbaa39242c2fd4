#pragma once

#include "kinds/social/onz/TOnzBlank.h"

// One employee's notice of 2009 to 3.2022 ("employee") on one page: the
// action and its date, the office, the employment's dates, the employee with
// three addresses, the employer, the pension, the foreign insurer and the
// health and sickness insurance. The authority no longer takes the form:
// every check starts by saying so.
class TOnzBlank2009 : public TOnzBlank
{
    PURE_CLASS(TOnzBlank2009, TOnzBlank)
public:
    TOnzBlank2009();

    // The obsolete-form warning, then the page's own checks.
    void VerifyPage(TDocumentReportList& reports, const QString& place) override;

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    std::span<const TOnzCheck> Checks() const override;

private:
    void ReportObsoleteForm(TDocumentReportList& reports, const QString& place);
};
