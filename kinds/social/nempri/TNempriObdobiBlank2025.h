#pragma once

#include "kinds/social/nempri/TNempriBenefitBlank2025.h"
#include "kinds/social/nempri/TNempriObdobiTableManager.h"

#include <initializer_list>
#include <vector>

// A page of the notice of 2025 with date-range tables "tbl<name>" (each with
// its append button "btn<name>NewLine" and its section "sec<name>" where the
// page has one): each table's manager loads and saves the lines at the
// table's path below the form and checks them after the page's rules, in the
// order the page names them; the page, the section and the table's moving
// group follow the table's height.
class TNempriObdobiBlank2025 : public TNempriBenefitBlank2025
{
    PURE_CLASS(TNempriObdobiBlank2025, TNempriBenefitBlank2025)
public:
    TNempriObdobiTableManager& Obdobi(int table = 0) { return *FTables.at(table).Manager; }

protected:
    struct TTable
    {
        const char* Name;
        const char* Path;
    };
    TNempriObdobiBlank2025(std::initializer_list<TTable> tables);

    // Run by the page class's constructor once the page is prepared.
    void PrepareObdobi();
    void AddHandlers(TBlankHandlers& handlers) override;
    void AfterLoadData(const TXmlNode& form) override;
    void AfterSaveData(const TXmlNode& form) override;
    void AfterRules(TBlankReportList& reports) override;

private:
    struct TManagedTable
    {
        QString Name;
        QString Path;
        PureRef<TNempriObdobiTableManager> Manager;
    };
    std::vector<TManagedTable> FTables;
};
