/*
 * Drives a header page that serves two kinds of statement, with the field work left to a
 * TTaxHeaderRules built from the 2010 field table. The document's kind is looked up whenever an
 * event needs it, and decides the office list, whether the workplace shows and whether the office
 * handlers act. Verification runs in two steps, before and after the page's own.
 */
#include "kinds/tax/vies/TViesHeaderBlank2010.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TDocument.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/TBlankBox.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "kinds/tax/common/TTaxHeaderRules.h"
#include "kinds/tax/vies/ViesHeaderTable.h"
#include "kinds/tax/vies/ViesKinds.h"

TViesHeaderBlank2010::TViesHeaderBlank2010()
{
    FRules = std::make_unique<TTaxHeaderRules>(Box(), ViesHeaderTable2010());
    SetDictionary(MfdsDictionary());
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtPsc")).SetValidator(new TCzechPostCodeValidator(&Box()));
}

// Stands here, where TTaxHeaderRules is a complete type, as unique_ptr requires for deletion.
TViesHeaderBlank2010::~TViesHeaderBlank2010() = default;

void TViesHeaderBlank2010::SetDictionary(const TXmlDictionary& dictionary)
{
    for (const char* combo : {"cbxCUfo", "cbxCPracufo", "cbxZastKod", "cbxStat"})
        FRules->Field<TBlankDictionaryCombo>(QLatin1String(combo)).SetDictionary(&dictionary);
}

bool TViesHeaderBlank2010::FilesWithWorkplace() const
{
    YLocation* location = CurrentLocation();
    // A page without a location, document or kind answers false and so behaves like one of the
    // 2010 kind.
    const TDocument* document = location ? location->GetDocument() : nullptr;
    return document && document->Kind() && document->Kind()->Id() == Vies2010B;
}

void TViesHeaderBlank2010::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("cbxCUfoDataChange", TNotifyEvent([this](QObject*) {
                     if (FilesWithWorkplace())
                         FRules->OfficeDataChange();
                 }));
    handlers.Add("cbxCUfoCompute", TNotifyEvent([this](QObject*) {
                     if (FilesWithWorkplace())
                         FRules->OfficeCompute();
                 }));
    handlers.Add("cbxCPracufoCompute", TNotifyEvent([this](QObject*) { FRules->WorkplaceCompute(); }));
    handlers.Add("PageBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode&, bool&, TXmlNode&) { PageBeforeLoadData(); }));
    handlers.Add("PageBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     PageBeforeVerifyData(reports);
                 }));
    handlers.Add("PageAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { PageAfterVerifyData(reports); }));
}

void TViesHeaderBlank2010::PageBeforeLoadData()
{
    // Both outcomes are set at every load, so a page that showed one kind keeps nothing of it when
    // it shows the other. This happens before loading, so the office combo has the right group
    // when its value arrives.
    const bool workplace = FilesWithWorkplace();
    FRules->Field<TBlankDictionaryCombo>(QStringLiteral("cbxCUfo"))
        .SetDictionaryGroup(workplace ? QStringLiteral("ufo2013") : QStringLiteral("ufo2009"));
    FRules->Field<TBlankDictionaryCombo>(QStringLiteral("cbxCPracufo")).SetVisible(workplace);
    FRules->Field<TBlankLabel>(QStringLiteral("lblCPracufo")).SetVisible(workplace);
    FRules->Field<TBlankLabel>(QStringLiteral("lblPracufoSep")).SetVisible(workplace);
}

void TViesHeaderBlank2010::PageBeforeVerifyData(TBlankReportList& reports)
{
    // The filling modes are applied before the page's own verification, which follows this event.
    FRules->ApplyFillingModes();
    FRules->CheckPeriod(reports);
}

void TViesHeaderBlank2010::PageAfterVerifyData(TBlankReportList& reports)
{
    FRules->CheckMonthOrQuarter(reports);
    FRules->CheckSigningCode(reports);
}
