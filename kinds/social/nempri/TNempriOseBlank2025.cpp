#include "kinds/social/nempri/TNempriOseBlank2025.h"

#include "filing/document/TLocationList.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriCareRules2025.h"

namespace {

// The section around a date-range table keeps to the table's height, so
// that a warning on it marks the table as it stands. Looked up beside the
// table: the page's box may still be in the making.
void FollowWithSection(TBlankDynamicTable& table, const char* section)
{
    if (auto* around = table.parent()->findChild<TBlankSection*>(QLatin1String(section), Qt::FindDirectChildrenOnly))
        around->SetHeight(table.Height() + 4);
}

PureRef<TNempriObdobiTableManager> ObdobiManager(TNempriBenefitBlank2025& page, const QString& name)
{
    return PureNew<TNempriObdobiTableManager>(page.Named<TBlankDynamicTable>(QStringLiteral("tbl") + name), page.Box(),
                                              page.Named<TBlankButton>(QStringLiteral("btn") + name +
                                                                       QStringLiteral("NewLine")));
}

TNempriEventActions SavedEvents(const TBlank& page)
{
    return page.CurrentLocation() ? NempriEventActions(page.CurrentLocation()->GetNode()) : 0;
}

} // namespace

TNempriOseBlank2025::TNempriOseBlank2025()
{
    Prepare();
    Named<TBlankValidatedEdit>(QStringLiteral("edtOsetrovanaOsobaRodneCislo"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
    FPecovalVeDnech = ObdobiManager(*this, QStringLiteral("PecovalVeDnech"));
}

void TNempriOseBlank2025::AddHandlers(TBlankHandlers& handlers)
{
    TNempriBenefitBlank2025::AddHandlers(handlers);
    handlers.Add("BlankBoxBeforeSaveData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode& parent, bool&, TXmlNode& node) {
                     BeforeSaveData(node ? node : parent);
                 }));
    handlers.Add("tblPecovalVeDnechAdjustHeight", TAdjustHeightEvent([](TBlankDynamicTable* table, int distance) {
                     FollowTableHeight(*table, distance);
                     FollowWithSection(*table, "secPecovalVeDnech");
                 }));
}

void TNempriOseBlank2025::AfterLoadData(const TXmlNode& form)
{
    const TXmlNode claim = form.SelectSingleNode(QStringLiteral("davka/ose/zadostODavku"));
    bool school = false;
    if (claim && claim.SelectSingleNode(QStringLiteral("uzavrenaSkola"))) {
        school = true;
        for (const char* reason : {"onemocnela", "narizenaKarantena", "nemuzePecovatODite"})
            if (claim.SelectSingleNode(QLatin1String(reason)))
                school = false;
    }
    Named<TBlankMark>(QStringLiteral("mrkUzavrenaSkola")).SetChecked(school);
    FPecovalVeDnech->LoadData(form, QLatin1String(PecovalVeDnechPath));
}

void TNempriOseBlank2025::BeforeSaveData(const TXmlNode& form)
{
    // The school fields save into a fresh element, or into none when another
    // reason is marked, so that nothing of a former school stays behind.
    RemoveNode(form, QLatin1String(UzavrenaSkolaPath));
    if (Named<TBlankMark>(QStringLiteral("mrkUzavrenaSkola")).Checked())
        XmlSelectNode(form, QLatin1String(UzavrenaSkolaPath), TXmlSelectMode::Create);
}

void TNempriOseBlank2025::AfterSaveData(const TXmlNode& form)
{
    FPecovalVeDnech->SaveData(form, QLatin1String(PecovalVeDnechPath));
}

void TNempriOseBlank2025::CollectRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    // The payment section's own empty error would repeat what the rules say
    // about the way of payment.
    rules.EmptyErrors.append({QStringLiteral("secPlatebniSpojeni"), QString()});
    NempriOseRules2025(values, SavedEvents(*this), FPecovalVeDnech->Lines().Table().GetLineCount(), rules);
}

void TNempriOseBlank2025::AfterRules(TBlankReportList& reports)
{
    FPecovalVeDnech->VerifyData(reports);
}

TNempriOse2Blank2025::TNempriOse2Blank2025()
{
    Prepare();
    FPraceVeDnech = ObdobiManager(*this, QStringLiteral("PraceVeDnech"));
}

void TNempriOse2Blank2025::AddHandlers(TBlankHandlers& handlers)
{
    TNempriBenefitBlank2025::AddHandlers(handlers);
    handlers.Add("tblPraceVeDnechAdjustHeight", TAdjustHeightEvent([](TBlankDynamicTable* table, int distance) {
                     FollowTableHeight(*table, distance);
                     FollowWithSection(*table, "secPraceVeDnech");
                 }));
}

void TNempriOse2Blank2025::AfterLoadData(const TXmlNode& form)
{
    FPraceVeDnech->LoadData(form, QLatin1String(PraceVeDnechPath));
}

void TNempriOse2Blank2025::AfterSaveData(const TXmlNode& form)
{
    FPraceVeDnech->SaveData(form, QLatin1String(PraceVeDnechPath));
}

void TNempriOse2Blank2025::CollectRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    NempriOse2Rules2025(values, SavedEvents(*this), FPraceVeDnech->Lines().Table().GetLineCount(), rules);
}

void TNempriOse2Blank2025::AfterRules(TBlankReportList& reports)
{
    FPraceVeDnech->VerifyData(reports);
}
