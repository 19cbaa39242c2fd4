#include "kinds/tax/dph/TDphBlank.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/editor/attachments/TMfdsAttachmentTools.h"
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

TDphBlank::TDphBlank(const TPureObjectClass* pageClass, const TTaxHeaderTable& header, bool zerosAreDefault)
    : FLayoutName(pageClass->Name())
{
    FRules = std::make_unique<TTaxHeaderRules>(Box(), header);
    SetDictionary(MfdsDictionary());
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtPsc"))
        .SetValidator(new TCzechPostCodeValidator(&Box(), TCzechPostCodeValidator::IgnoreBlanks));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtZastIc")).SetValidator(new TCzechCompanyIdValidator(&Box()));
    FComputation = std::make_unique<TDphComputation>(Box(), zerosAreDefault);
}

TDphBlank::~TDphBlank() = default;

void TDphBlank::SetDictionary(const TXmlDictionary& dictionary)
{
    for (const QString& combo : DictionaryCombos())
        FRules->Field<TBlankDictionaryCombo>(combo).SetDictionary(&dictionary);
}

TDphDocument* TDphBlank::GetDocument() const
{
    YLocation* location = CurrentLocation();
    return location ? dynamic_cast<TDphDocument*>(location->GetDocument()) : nullptr;
}

bool TDphBlank::IsSupplementary() const
{
    return TDphDocument::IsSupplementaryForm(FRules->Field<TBlankDictionaryCombo>(FormType).GetKey());
}

TBlankItem& TDphBlank::Item(const QString& name) const
{
    return FRules->Field<TBlankItem>(name);
}

bool TDphBlank::IsShown(const QString& page) const
{
    return Item(page).IsVisible();
}

void TDphBlank::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("Compute", TNotifyEvent([this](QObject*) { Compute(); }));
    handlers.Add("cbxDapDphFormaCompute", TNotifyEvent([this](QObject*) { FormTypeCompute(); }));
    handlers.Add("cbxCUfoDataChange", TNotifyEvent([this](QObject*) { FRules->OfficeDataChange(); }));
    handlers.Add("cbxCUfoCompute", TNotifyEvent([this](QObject*) { FRules->OfficeCompute(); }));
    handlers.Add("cbxCPracufoCompute", TNotifyEvent([this](QObject*) { FRules->WorkplaceCompute(); }));
    handlers.Add("BlankBoxBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode&, bool&, TXmlNode&) { BeforeLoadData(); }));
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
    FComputation->Run(IsSupplementary());
}

void TDphBlank::FormTypeCompute()
{
    Item(AppendixReasonsPage).SetVisible(IsSupplementary());
    Compute();
}

void TDphBlank::AfterLoadData()
{
    TDphDocument* document = GetDocument();
    if (!document)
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
    if (!document)
        return;
    const bool reasons = IsShown(AppendixReasonsPage);
    document->WriteTextAttachment(
        AppendixReasonsSection,
        reasons ? FRules->Field<TBlankMemo>(QStringLiteral("mmAppendixReasons")).Text() : QString(), true);
    if (IsShown(GeneralAttachmentPage))
        document->SetTextAttachment(FRules->Field<TBlankMemo>(QStringLiteral("mmGeneralAttachment")).Text(), false);
}

void TDphBlank::BeforeVerifyData(TBlankReportList& reports)
{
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
    if (!FRules->Field<TBlankMark>(QStringLiteral("mrkTrans")).Checked())
        return;
    for (const QString& name : Page2Sections()) {
        for (TBlankItem* member : FRules->Field<TBlankSection>(name).GetMembers().Items()) {
            auto* field = dynamic_cast<TBlankNumberEdit*>(member);
            if (!field || (field->Locking() && field->Locked()) || !field->IsFilledAndValid())
                continue;
            if (!field->GetAsExtended().IsZero())
                reports.AddWarningFmt(message, {field->FriendlyName()}, field);
        }
    }
}

void TDphBlank::DeleteGeneralAttachment()
{
    if (YLocation* location = CurrentLocation())
        PostToolsCommand(RemoveTextAttachmentCommand, location);
}
