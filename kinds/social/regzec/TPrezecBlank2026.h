#pragma once

#include "formengine/TBlank.h"
#include "foundation/xml/TXmlDocument.h"

class TBlankReportList;

// One pre-registration ("employee") on one A5 page. The action decides the
// filling of the expected start and the person's details: all required for
// an expected start (9), all empty for an employee who did not start (10);
// only a Czech citizen may be pre-registered. The form's GUID can be made
// anew from the field's menu.
class TPrezecBlank2026 : public TBlank
{
    PURE_CLASS(TPrezecBlank2026, TBlank)
public:
    TPrezecBlank2026();

    // A new random GUID, 36 upper-case characters without braces.
    static QString NewFormGuid();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    static void BeforePlaceData(const TXmlNode& form, bool& process);
    static void AfterSaveData(const TXmlNode& form);
    void BeforeVerifyData(TBlankReportList& reports);
    void GenerateIdForm();
};
