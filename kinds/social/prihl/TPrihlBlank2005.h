#pragma once

#include "formengine/TBlank.h"
#include "foundation/xml/TXmlDocument.h"

class TBlankEditValidator;
class TBlankReportList;
class TCzechBirthNumberValidator;
class TCzechCompanyIdValidator;

// One registration to sickness insurance of 2004 to 2008 ("employee") on the
// page "Page1": the purpose, the employee, the addresses, the employer and
// the employment, the pension, the last foreign insurer, the office and the
// date. The IČ is checked as a Czech one only when the Czech Republic (or
// nobody) issued it.
class TPrihlBlank2005 : public TBlank
{
    PURE_CLASS(TPrihlBlank2005, TBlank)
public:
    TPrihlBlank2005();
    ~TPrihlBlank2005() override;

    // The Czech validator for an IČ of the Czech Republic or of no country;
    // none for any other issuer.
    void edtCompIdGetValidator(TBlankEditValidator*& validator);

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    template <class T>
    T& Named(const QString& name);
    void Page1AfterLoadData(const TXmlNode& form);
    void Page1AfterVerifyData(TBlankReportList& reports);
    void CheckPeriodDate(const QString& field, TBlankReportList& reports);
    void RequireAddressInCzechRepublic(TBlankReportList& reports);

    TCzechBirthNumberValidator* FBirthNumber = nullptr;
    TCzechCompanyIdValidator* FCompanyId = nullptr;
};
