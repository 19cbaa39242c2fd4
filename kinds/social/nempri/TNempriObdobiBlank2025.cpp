#include "kinds/social/nempri/TNempriObdobiBlank2025.h"

#include "formengine/TBlankButton.h"
#include "formengine/TBlankSection.h"
#include "formengine/tables/TBlankDynamicTable.h"

void TNempriObdobiBlank2025::PrepareObdobi()
{
    FObdobi = PureNew<TNempriObdobiTableManager>(Named<TBlankDynamicTable>(QStringLiteral("tbl") + FName), Box(),
                                                 Named<TBlankButton>(QStringLiteral("btn") + FName +
                                                                     QStringLiteral("NewLine")));
}

void TNempriObdobiBlank2025::AddHandlers(TBlankHandlers& handlers)
{
    TNempriBenefitBlank2025::AddHandlers(handlers);
    // Called while the box is being built: the section is found beside the
    // table, not through the box.
    const QString section = QStringLiteral("sec") + FName;
    handlers.Add(QStringLiteral("tbl") + FName + QStringLiteral("AdjustHeight"),
                 TAdjustHeightEvent([section](TBlankDynamicTable* table, int distance) {
                     FollowTableHeight(*table, distance);
                     if (auto* around = table->parent()->findChild<TBlankSection*>(section, Qt::FindDirectChildrenOnly))
                         around->SetHeight(around->Height() + distance);
                 }));
}

void TNempriObdobiBlank2025::AfterLoadData(const TXmlNode& form)
{
    FObdobi->LoadData(form, FPath);
}

void TNempriObdobiBlank2025::AfterSaveData(const TXmlNode& form)
{
    FObdobi->SaveData(form, FPath);
}

void TNempriObdobiBlank2025::AfterRules(TBlankReportList& reports)
{
    FObdobi->VerifyData(reports);
}
