#include "kinds/tax/dph/TDphBlank2025.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "formengine/validators/TEmailValidator.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "kinds/tax/dph/DphHeaderTable.h"
#include "kinds/tax/dph/TDphDocument2025.h"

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

// Rows 14 and 48: corrections that only a supplementary return reports.
const QStringList& SupplementaryOnlyRows()
{
    static const QStringList rows{QStringLiteral("edtOprDaneZd"), QStringLiteral("edtOprDaneDan"),
                                  QStringLiteral("edtKorOdpZd"), QStringLiteral("edtKorOdpPlne"),
                                  QStringLiteral("edtKorOdpKrac")};
    return rows;
}

const QStringList& Page2Sections()
{
    static const QStringList sections{QStringLiteral("SectionI"),  QStringLiteral("SectionII"),
                                      QStringLiteral("SectionIII"), QStringLiteral("SectionIV"),
                                      QStringLiteral("SectionV"),  QStringLiteral("SectionVI")};
    return sections;
}

} // namespace

TDphBlank2025::TDphBlank2025()
{
    FRules = std::make_unique<TTaxHeaderRules>(Box(), DphHeaderTable());
    SetDictionary(MfdsDictionary());
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtPsc"))
        .SetValidator(new TCzechPostCodeValidator(&Box(), TCzechPostCodeValidator::IgnoreBlanks));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtZastIc")).SetValidator(new TCzechCompanyIdValidator(&Box()));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtDic"))
        .SetValidator(new TEuroVatIdValidator(QStringLiteral("CZ"), &Box()));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtEmail")).SetValidator(new TEmailValidator(&Box()));
    FComputation = std::make_unique<TDphComputation>(Box());
    FAttachments = PureNew<TMfdsFileAttachmentController>(
        &FRules->Field<TBlankPage>(QStringLiteral("PageFileAttachments")));
}

TDphBlank2025::~TDphBlank2025() = default;

void TDphBlank2025::SetDictionary(const TXmlDictionary& dictionary)
{
    for (const QString& combo : DictionaryCombos())
        FRules->Field<TBlankDictionaryCombo>(combo).SetDictionary(&dictionary);
}

TDphDocument2025* TDphBlank2025::GetDocument() const
{
    YLocation* location = CurrentLocation();
    return location ? dynamic_cast<TDphDocument2025*>(location->GetDocument()) : nullptr;
}

bool TDphBlank2025::IsSupplementary() const
{
    return TDphDocument2025::IsSupplementary(FRules->Field<TBlankDictionaryCombo>(FormType).GetKey());
}

TBlankItem& TDphBlank2025::Item(const QString& name) const
{
    return FRules->Field<TBlankItem>(name);
}

bool TDphBlank2025::IsShown(const QString& page) const
{
    return Item(page).IsVisible();
}

void TDphBlank2025::AddHandlers(TBlankHandlers& handlers)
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

void TDphBlank2025::Compute()
{
    FComputation->Run(IsSupplementary());
}

void TDphBlank2025::FormTypeCompute()
{
    Item(AppendixReasonsPage).SetVisible(IsSupplementary());
    Compute();
}

void TDphBlank2025::BeforeLoadData()
{
    TDphDocument2025* document = GetDocument();
    const QString kind = document ? document->Kind()->Id() : QString();
    FRules->Field<TBlankDictionaryCombo>(QStringLiteral("cbxCOkec"))
        .SetDictionaryGroup(kind == u"MFDS_DPH_2025" ? QStringLiteral("nace2009") : QStringLiteral("nace2025"));
    // Both ways: the editor may show another kind's return on the same page.
    FRules->Field<TBlankLabel>(QStringLiteral("lblTypPlatceN"))
        .SetCaption(kind == u"MFDS_DPH_2026B" ? QStringLiteral("Neplátce § 19b nebo § 19c nebo § 108")
                                              : QStringLiteral("Neplátce daně § 19 nebo § 108"));
}

void TDphBlank2025::AfterLoadData()
{
    TDphDocument2025* document = GetDocument();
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
    FAttachments->ShowAttachments(document->GetFileAttachmentManager().get());
}

void TDphBlank2025::AfterSaveData()
{
    TDphDocument2025* document = GetDocument();
    if (!document)
        return;
    const bool reasons = IsShown(AppendixReasonsPage);
    document->WriteTextAttachment(
        AppendixReasonsSection,
        reasons ? FRules->Field<TBlankMemo>(QStringLiteral("mmAppendixReasons")).Text() : QString(), true);
    if (IsShown(GeneralAttachmentPage))
        document->SetTextAttachment(FRules->Field<TBlankMemo>(QStringLiteral("mmGeneralAttachment")).Text(), false);
    FAttachments->SaveAttachments(document->GetFileAttachmentManager().get());
}

void TDphBlank2025::BeforeVerifyData(TBlankReportList& reports)
{
    const bool supplementary = IsSupplementary();
    if (supplementary)
        FRules->SetFilling({QStringLiteral("edtDZjist")}, TFillingMode::fmMandatory);
    else
        FRules->SetFilling({QStringLiteral("edtDZjist")}, TFillingMode::fmEmpty,
                           QStringLiteral("Položka %s se vyplňuje jen u dodatečného přiznání."));
    FRules->ApplyFillingModes();
    if (IsShown(GeneralAttachmentPage))
        FRules->SetFilling({QStringLiteral("mmGeneralAttachment")}, TFillingMode::fmMandatory,
                           QStringLiteral("%s není vyplněna (pokud přílohu nechcete použít odstraňte ji z podání)."));
    FRules->CheckPeriod(reports);
    if (supplementary)
        FRules->SetFilling(SupplementaryOnlyRows(), TFillingMode::fmOptionally);
    else
        FRules->SetFilling(SupplementaryOnlyRows(), TFillingMode::fmEmpty,
                           QStringLiteral("Položku %s je možné vyplnit jen v dodatečném přiznání jinak musí být "
                                          "prázdná (nesmí obsahovat ani nulu)."));
}

void TDphBlank2025::AfterVerifyData(TBlankReportList& reports)
{
    FRules->CheckCancelledWorkplace(reports);
    FRules->CheckDicVariant(reports);
    FRules->CheckMonthOrQuarter(reports);
    if (TDphDocument2025* document = GetDocument())
        FRules->CheckFillingDate(reports, document->GetPeriodEnd());
    CheckNoDataForPage2(reports);
    FRules->CheckSigningCode(reports);
}

void TDphBlank2025::CheckNoDataForPage2(TBlankReportList& reports)
{
    if (!FRules->Field<TBlankMark>(QStringLiteral("mrkTrans")).Checked())
        return;
    for (const QString& name : Page2Sections()) {
        for (TBlankItem* member : FRules->Field<TBlankSection>(name).GetMembers().Items()) {
            auto* field = dynamic_cast<TBlankNumberEdit*>(member);
            if (!field || (field->Locking() && field->Locked()) || !field->IsFilledAndValid())
                continue;
            if (!field->GetAsExtended().IsZero())
                reports.AddWarningFmt(QStringLiteral("Položka %s musí být prázdná, pokud je zaškrtnuto, že "
                                                     "neexistují údaje pro 2. stranu formuláře."),
                                      {field->FriendlyName()}, field);
        }
    }
}

void TDphBlank2025::DeleteGeneralAttachment()
{
    if (YLocation* location = CurrentLocation())
        PostToolsCommand(RemoveTextAttachmentCommand, location);
}
