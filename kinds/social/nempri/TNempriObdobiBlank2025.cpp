/*
 * Carries a page's date-range tables from their names to their managers: the constructor records
 * names and paths, PrepareObdobi creates the managers, and the load, save and check steps pass
 * their argument on to them. The managers are null until PrepareObdobi has run, so it must precede
 * the first load. It must itself follow the page's preparation, because it finds the controls by
 * name.
 */
#include "kinds/social/nempri/TNempriObdobiBlank2025.h"

#include "formengine/TBlankButton.h"
#include "formengine/TBlankSection.h"
#include "formengine/tables/TBlankDynamicTable.h"

TNempriObdobiBlank2025::TNempriObdobiBlank2025(std::initializer_list<TTable> tables)
{
    for (const TTable& table : tables)
        FTables.push_back({QLatin1String(table.Name), QLatin1String(table.Path), {}});
}

void TNempriObdobiBlank2025::PrepareObdobi()
{
    for (TManagedTable& table : FTables)
        table.Manager = PureNew<TNempriObdobiTableManager>(
            Named<TBlankDynamicTable>(QStringLiteral("tbl") + table.Name), Box(),
            Named<TBlankButton>(QStringLiteral("btn") + table.Name + QStringLiteral("NewLine")));
}

void TNempriObdobiBlank2025::AddHandlers(TBlankHandlers& handlers)
{
    TNempriBenefitBlank2025::AddHandlers(handlers);
    // Called while the box is being built: the section is found beside the
    // table, not through the box.
    for (const TManagedTable& table : FTables) {
        // The handler keeps its own copy of the name, as it runs long after this loop.
        // "PraceVeDnech" gives the section "secPraceVeDnech" and the handler
        // "tblPraceVeDnechAdjustHeight".
        const QString section = QStringLiteral("sec") + table.Name;
        handlers.Add(QStringLiteral("tbl") + table.Name + QStringLiteral("AdjustHeight"),
                     TAdjustHeightEvent([section](TBlankDynamicTable* grown, int distance) {
                         FollowTableHeight(*grown, distance);
                         // A page without such a section is allowed and skips this step. The
                         // distance is a difference, not a height: 100 with a distance of 13
                         // becomes 113.
                         if (auto* around =
                                 grown->parent()->findChild<TBlankSection*>(section, Qt::FindDirectChildrenOnly))
                             around->SetHeight(around->Height() + distance);
                     }));
    }
}

void TNempriObdobiBlank2025::AfterLoadData(const TXmlNode& form)
{
    for (const TManagedTable& table : FTables)
        table.Manager->LoadData(form, table.Path);
}

void TNempriObdobiBlank2025::AfterSaveData(const TXmlNode& form)
{
    for (const TManagedTable& table : FTables)
        table.Manager->SaveData(form, table.Path);
}

void TNempriObdobiBlank2025::AfterRules(TBlankReportList& reports)
{
    for (const TManagedTable& table : FTables)
        table.Manager->VerifyData(reports);
}
