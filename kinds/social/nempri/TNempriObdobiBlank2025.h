#pragma once

#include "kinds/social/nempri/TNempriBenefitBlank2025.h"
#include "kinds/social/nempri/TNempriObdobiTableManager.h"

// A page of the notice of 2025 with one date-range table "tbl<name>" (its
// append button "btn<name>NewLine", its section "sec<name>" where the page
// has one): the table's manager loads and saves the lines at the table's
// path below the form and checks them after the page's rules; the page, the
// section and the table's moving group follow the table's height.
class TNempriObdobiBlank2025 : public TNempriBenefitBlank2025
{
    PURE_CLASS(TNempriObdobiBlank2025, TNempriBenefitBlank2025)
public:
    TNempriObdobiTableManager& Obdobi() { return *FObdobi; }

protected:
    TNempriObdobiBlank2025(const char* name, const char* path) : FName(QLatin1String(name)), FPath(QLatin1String(path))
    {
    }

    // Run by the page class's constructor once the page is prepared.
    void PrepareObdobi();
    void AddHandlers(TBlankHandlers& handlers) override;
    void AfterLoadData(const TXmlNode& form) override;
    void AfterSaveData(const TXmlNode& form) override;
    void AfterRules(TBlankReportList& reports) override;

private:
    QString FName;
    QString FPath;
    PureRef<TNempriObdobiTableManager> FObdobi;
};
