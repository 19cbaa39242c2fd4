/*
 * Runs a VAT return's page from the events of its form. AddHandlers ties the events to methods: a
 * load shows or hides the two text pages and fills their memos from the document, a save writes
 * the memos back, and a check sets filling modes before the version's own AfterVerifyData looks at
 * the values. A change of the form type decides whether the reasons page shows and starts the
 * computation again. The visibility of the text pages is the state that load, save and check
 * share. Items are looked up by name, and FindItem's null marks what a layout lacks.
 */
#include "kinds/tax/dph/TDphBlank.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "kinds/tax/dph/TDphDocument.h"

namespace {

const QString FormType = QStringLiteral("cbxDapDphForma");
const QString AppendixReasonsPage = QStringLiteral("PageAppendixReasons");
const QString GeneralAttachmentPage = QStringLiteral("PageGeneralAttachment");
const QString AppendixReasonsSection = QStringLiteral("D");

const QStringList& DictionaryCombos()
{
    static const QStringList combos{QStringLiteral("cbxDapDphForma"), QStringLiteral("cbxCPracufo"),
                                    QStringLiteral("cbxCUfo"),        QStringLiteral("cbxCOkec"),
                                    QStringLiteral("cbxCOkec1"),      QStringLiteral("cbxCOkec2"),
                                    QStringLiteral("cbxKodZo"),       QStringLiteral("cbxStat"),
                                    QStringLiteral("cbxZastKod")};
    return combos;
}

const QStringList& Page2Sections()
{
    static const QStringList sections{QStringLiteral("SectionI"),  QStringLiteral("SectionII"),
                                      QStringLiteral("SectionIII"), QStringLiteral("SectionIV"),
                                      QStringLiteral("SectionV"),  QStringLiteral("SectionVI")};
    return sections;
}

} // namespace

TDphBlank::TDphBlank(const TPureObjectClass* pageClass, const TTaxHeaderTable& header, TDphComputing computing)
    : FLayoutName(pageClass->Name())
{
    FRules = std::make_unique<TTaxHeaderRules>(Box(), header);
    SetDictionary(MfdsDictionary());
    if (auto* postCode = FindItem<TBlankValidatedEdit>(QStringLiteral("edtPsc")))
        postCode->SetValidator(new TCzechPostCodeValidator(&Box(), TCzechPostCodeValidator::IgnoreBlanks));
    if (auto* companyId = FindItem<TBlankValidatedEdit>(QStringLiteral("edtZastIc")))
        companyId->SetValidator(new TCzechCompanyIdValidator(&Box()));
    // Without a computation the pointer stays null and Compute() does nothing. ZerosWritten hands
    // on false, ZerosAreDefault true.
    if (computing != TDphComputing::None)
        FComputation = std::make_unique<TDphComputation>(Box(), computing == TDphComputing::ZerosAreDefault);
}

TDphBlank::~TDphBlank() = default;

void TDphBlank::SetDictionary(const TXmlDictionary& dictionary)
{
    for (const QString& name : DictionaryCombos())
        if (auto* combo = FindItem<TBlankDictionaryCombo>(name))
            combo->SetDictionary(&dictionary);
}

// Null in two cases: no location is current, or its document is of another class. Callers test the
// result each time, since the shown return can change.
TDphDocument* TDphBlank::GetDocument() const
{
    YLocation* location = CurrentLocation();
    return location ? dynamic_cast<TDphDocument*>(location->GetDocument()) : nullptr;
}

// Asks the plain TDocument, so it also answers for a document that GetDocument() turns down.
QString TDphBlank::KindId() const
{
    YLocation* location = CurrentLocation();
    TDocument* document = location ? location->GetDocument() : nullptr;
    return document ? document->Kind()->Id() : QString();
}

bool TDphBlank::IsSupplementary() const
{
    if (const auto* combo = FindItem<TBlankDictionaryCombo>(FormType))
        return TDphDocument::IsSupplementaryForm(combo->GetKey());
    // The versions before 2011 mark the form type.
    return FRules->Field<TBlankMark>(QStringLiteral("mrkDapdphFormaD")).Checked();
}

// For items the layout is known to have, as it returns a reference; FindItem serves those that may
// be missing.
TBlankItem& TDphBlank::Item(const QString& name) const
{
    return FRules->Field<TBlankItem>(name);
}

// A page the layout lacks counts as hidden, so callers need no test of their own.
bool TDphBlank::IsShown(const QString& page) const
{
    const auto* item = FindItem<TBlankItem>(page);
    return item && item->IsVisible();
}

// The lambdas call the virtual methods on this, so a version's override runs without a
// registration of its own. The bool and output node arguments of the events are left as they came.
void TDphBlank::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("Compute", TNotifyEvent([this](QObject*) { Compute(); }));
    handlers.Add("cbxDapDphFormaCompute", TNotifyEvent([this](QObject*) { FormTypeCompute(); }));
    handlers.Add("cbxCUfoDataChange", TNotifyEvent([this](QObject*) { OfficeDataChange(); }));
    handlers.Add("cbxCUfoCompute", TNotifyEvent([this](QObject*) { OfficeCompute(); }));
    handlers.Add("cbxCPracufoCompute", TNotifyEvent([this](QObject*) { FRules->WorkplaceCompute(); }));
    handlers.Add("BlankBoxBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode&, bool&, TXmlNode&) { BeforeLoadData(); }));
    handlers.Add("BlankBoxBeforePlaceData", TBeforeStoreDataEvent([this](QObject*, const TXmlNode& form, bool&,
                                                                         TXmlNode&) { BeforePlaceData(form); }));
    handlers.Add("BlankBoxAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { AfterLoadData(); }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { AfterSaveData(); }));
    handlers.Add("BlankBoxBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     BeforeVerifyData(reports);
                 }));
    handlers.Add("BlankBoxAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { AfterVerifyData(reports); }));
    handlers.Add("btnDeleteGeneralAttachmentClick", TNotifyEvent([this](QObject*) { DeleteGeneralAttachment(); }));
}

void TDphBlank::Compute()
{
    if (FComputation)
        FComputation->Run(IsSupplementary());
}

// The page is switched first, in layouts that have it; Compute() must follow because Run() takes
// the form type as its argument.
void TDphBlank::FormTypeCompute()
{
    if (auto* page = FindItem<TBlankItem>(AppendixReasonsPage))
        page->SetVisible(IsSupplementary());
    Compute();
}

void TDphBlank::OfficeDataChange()
{
    FRules->OfficeDataChange();
}

void TDphBlank::OfficeCompute()
{
    FRules->OfficeCompute();
}

void TDphBlank::AfterLoadData()
{
    // The versions before 2011 have no text pages.
    TDphDocument* document = GetDocument();
    // The reasons page stands for both text pages: Item() below relies on the general attachment's
    // page being there whenever this one is.
    if (!document || !FindItem<TBlankItem>(AppendixReasonsPage))
        return;
    const bool supplementary = IsSupplementary();
    Item(AppendixReasonsPage).SetVisible(supplementary);
    if (supplementary)
        FRules->Field<TBlankMemo>(QStringLiteral("mmAppendixReasons"))
            .SetText(document->ReadTextAttachment(AppendixReasonsSection));
    const bool attachment = document->HasTextAttachment();
    Item(GeneralAttachmentPage).SetVisible(attachment);
    if (attachment)
        FRules->Field<TBlankMemo>(QStringLiteral("mmGeneralAttachment")).SetText(document->GetTextAttachment());
}

void TDphBlank::AfterSaveData()
{
    TDphDocument* document = GetDocument();
    if (!document || !FindItem<TBlankItem>(AppendixReasonsPage))
        return;
    // With the reasons page hidden an empty text is written in place of the memo's, so reasons
    // typed before the form type changed back from "D" to "B" do not reach the document. A hidden
    // general attachment page, by contrast, leaves the document's text alone.
    const bool reasons = IsShown(AppendixReasonsPage);
    document->WriteTextAttachment(
        AppendixReasonsSection,
        reasons ? FRules->Field<TBlankMemo>(QStringLiteral("mmAppendixReasons")).Text() : QString(), true);
    if (IsShown(GeneralAttachmentPage))
        document->SetTextAttachment(FRules->Field<TBlankMemo>(QStringLiteral("mmGeneralAttachment")).Text(), false);
}

void TDphBlank::BeforeVerifyData(TBlankReportList& reports)
{
    // Both branches set the mode, because the form type may have changed since the last check. A
    // return of type "D" must have a date in edtDZjist, one of type "B" must leave it empty.
    if (IsSupplementary())
        FRules->SetFilling({QStringLiteral("edtDZjist")}, TFillingMode::fmMandatory);
    else
        FRules->SetFilling({QStringLiteral("edtDZjist")}, TFillingMode::fmEmpty,
                           QStringLiteral("Položka %s se vyplňuje jen u dodatečného přiznání."));
    FRules->ApplyFillingModes();
    if (IsShown(GeneralAttachmentPage))
        FRules->SetFilling({QStringLiteral("mmGeneralAttachment")}, TFillingMode::fmMandatory,
                           QStringLiteral("%s není vyplněna (pokud přílohu nechcete použít odstraňte ji z podání)."));
    FRules->CheckPeriod(reports);
}

void TDphBlank::CheckNoDataForPage2(TBlankReportList& reports, const QString& message)
{
    CheckNoData(reports, Page2Sections(), message);
}

// Does nothing unless mrkTrans is checked. It then walks the members of each named section: an
// amount of 150 is reported, 0 is not, and neither is an empty field. With firstOnly the return
// leaves both loops after one warning.
void TDphBlank::CheckNoData(TBlankReportList& reports, const QStringList& sections, const QString& message,
                            const QStringList& except, bool firstOnly)
{
    if (!FRules->Field<TBlankMark>(QStringLiteral("mrkTrans")).Checked())
        return;
    for (const QString& name : sections) {
        for (TBlankItem* member : FRules->Field<TBlankSection>(name).GetMembers().Items()) {
            auto* field = dynamic_cast<TBlankNumberEdit*>(member);
            // The null test must come first, as the others use the field, and IsFilledAndValid()
            // stands before GetAsExtended() so that only a valid number is compared with zero.
            // Locked() counts only for a field that has Locking() set.
            if (!field || except.contains(field->objectName()) || (field->Locking() && field->Locked()) ||
                !field->IsFilledAndValid())
                continue;
            if (field->GetAsExtended().IsZero())
                continue;
            reports.AddWarningFmt(message, {field->FriendlyName()}, field);
            if (firstOnly)
                return;
        }
    }
}

// Only posts the command for the current location; the page and the document are not changed here.
void TDphBlank::DeleteGeneralAttachment()
{
    if (YLocation* location = CurrentLocation())
        PostToolsCommand(RemoveTextAttachmentCommand, location);
}
