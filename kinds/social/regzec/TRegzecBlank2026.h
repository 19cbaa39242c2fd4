#pragma once

#include "formengine/TBlank.h"
#include "foundation/xml/TXmlDocument.h"

class TBlankReportList;

// One employee's registration from 2026 ("employee") on three pages and the
// attachments page of one box: the action, the employee, the addresses and
// the employer on the first; the employment, pension, insurers, health and
// work permit on the second; the unemployment data and the pension periods on
// the third. Which fields must be filled follows from the action and the kind
// of employment (RegzecPageRules).
class TRegzecBlank2026 : public TBlank
{
    PURE_CLASS(TRegzecBlank2026, TBlank)
public:
    TRegzecBlank2026();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    static void BeforePlaceData(const TXmlNode& form, bool& process);
    static void AfterSaveData(const TXmlNode& form);
    void AfterVerifyData(TBlankReportList& reports);
};
