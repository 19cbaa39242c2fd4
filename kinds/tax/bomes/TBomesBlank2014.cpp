/*
 * Runs the page of the tax-bonus application: its validators, computed amount, attachments and
 * transfer blocks. The page shows a fixed number of transfers (elements VetaS), while a file may
 * hold more; the surplus is counted, kept and reported. On saving, BlankBoxAfterPlaceData removes
 * the transfers the page shows and BlankBoxAfterSaveData writes them anew, so the two depend on
 * running in that order. The checks themselves lie in the header rules and the bonus rules, which
 * Setup creates and the event handlers call.
 */
#include "kinds/tax/bomes/TBomesBlank2014.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/numbers/TBlankExpression.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "formengine/TBlankSection.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/bomes/TBomesDocument2014.h"

namespace {

const QString AttachmentPage = QStringLiteral("PageGeneralAttachment");
const QString Memo = QStringLiteral("mmGeneralAttachment");
const QString Transfer = QStringLiteral("VetaS");
// The same years stand in the 2014 row of BomesKindRows, which recognises files by them; change
// both together.
constexpr int FirstYear = 2012;
constexpr int LastYear = 2014;

const TTaxHeaderTable& HeaderTable()
{
    static const TTaxHeaderTable table =
        MakePayerHeaderTable(QStringLiteral("Pokud je zástupce fyzická osoba musí být vyplněna položka Zástupce - "
                                            "Datum narození nebo Zástupce - Evid. číslo daňového poradce."));
    return table;
}

// Searches the box anew on each call and throws EPureError when no control has both this name and
// this type, so callers need no null check.
template <class T>
T& Named(TBlankItem& box, const QString& name)
{
    T* item = box.findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The application's page has no ") + name);
    return *item;
}

} // namespace

TBomesBlank2014::TBomesBlank2014()
{
    // Only header, signer texts and period are given; the remaining options of the setup keep
    // their defaults.
    Setup({HeaderTable(), RepresentativeTexts(),
           TBomesPeriodRules{FirstYear, LastYear,
                             QStringLiteral("Tento formulář lze použít pouze pro období od roku 2012 do roku 2014 (pro "
                                            "jiné období zvolte odpovídající formulář)."),
                             false}});
}

void TBomesBlank2014::Setup(const TBomesPageSetup& setup)
{
    // The rules are made from the page's own copy and not from the argument, which may be a
    // temporary, as it is in the constructor.
    FSetup = std::make_unique<TBomesPageSetup>(setup);
    FHeaderRules = std::make_unique<TPayerHeaderRules>(Box(), FSetup->Header, FSetup->Signer);
    FRules = std::make_unique<TBomesRules>(Box(), FSetup->Period);
    SetDictionary(MfdsDictionary());
    Named<TBlankValidatedEdit>(Box(), QStringLiteral("edtPsc"))
        .SetValidator(new TCzechPostCodeValidator(&Box(), FSetup->PostCodeOptions));
    Named<TBlankValidatedEdit>(Box(), QStringLiteral("edtVrPSC")).SetValidator(new TCzechPostCodeValidator(&Box()));
    Named<TBlankValidatedEdit>(Box(), QStringLiteral("edtZastIc")).SetValidator(new TCzechCompanyIdValidator(&Box()));
    // Only a setup with VatIds checks these two fields as Czech VAT numbers;
    // BlankBoxAfterVerifyData adds further checks under the same option.
    if (FSetup->VatIds)
        for (const char* name : {"edtDic", "edtJDic"})
            Named<TBlankValidatedEdit>(Box(), QLatin1String(name))
                .SetValidator(new TEuroVatIdValidator(QStringLiteral("CZ"), &Box()));
    // Without this option FAttachments stays null, which is why loading and placing test it first.
    if (FSetup->FileAttachments)
        FAttachments = PureNew<TMfdsFileAttachmentController>(
            &Named<TBlankPage>(Box(), QStringLiteral("PageFileAttachments")));
}

TBomesBlank2014::~TBomesBlank2014() = default;

void TBomesBlank2014::SetDictionary(const TXmlDictionary& dictionary)
{
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&dictionary);
}

// Gives null when the page has no current location or shows a document of another class; callers
// must test for it.
TBomesDocument2014* TBomesBlank2014::GetDocument() const
{
    return CurrentLocation() ? dynamic_cast<TBomesDocument2014*>(CurrentLocation()->GetDocument()) : nullptr;
}

// Gathers the controls of one transfer from its two sections, which for request 0 are
// "secZadost_0" and "secTypSpravce_0". The list is built from the page on each call and serves
// loading, clearing and saving alike.
TBlankControlList TBomesBlank2014::GetTransferBlock(int request)
{
    TBlankControlList controls;
    for (const QString& section : {QStringLiteral("secZadost_%1"), QStringLiteral("secTypSpravce_%1")})
        for (TBlankItem* member : Named<TBlankSection>(Box(), section.arg(request)).GetMembers().Items())
            if (!dynamic_cast<TBlankSection*>(member))
                controls.Add(member);
    return controls;
}

// The handlers reach the rules through the page when an event fires, so they use whatever objects
// Setup has created by then.
void TBomesBlank2014::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("cbxCUfoCilDataChange", TNotifyEvent([this](QObject*) { FHeaderRules->OfficeDataChange(); }));
    handlers.Add("cbxCUfoCilCompute", TNotifyEvent([this](QObject*) { FHeaderRules->OfficeCompute(); }));
    handlers.Add("cbxCPracufoCompute", TNotifyEvent([this](QObject*) { FHeaderRules->WorkplaceCompute(); }));
    handlers.Add("ComputeKcBonusVl", TNotifyEvent([this](QObject*) { ComputeKcBonusVl(); }));
    // The button only posts a command for the selected location; the document is not changed here.
    handlers.Add("btnDeleteGeneralAttachmentClick", TNotifyEvent([this](QObject*) {
                     PostToolsCommand(RemoveTextAttachmentCommand, SelectedLocation());
                 }));
    handlers.Add("BlankBoxAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { BlankBoxAfterLoadData(); }));
    handlers.Add("BlankBoxAfterPlaceData", TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode& form) {
                     BlankBoxAfterPlaceData(form);
                 }));
    handlers.Add("BlankBoxAfterSaveData", TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode& form) {
                     BlankBoxAfterSaveData(form);
                 }));
    handlers.Add("BlankBoxBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     BlankBoxBeforeVerifyData(reports);
                 }));
    handlers.Add("BlankBoxAfterVerifyData", TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) {
                     BlankBoxAfterVerifyData(reports);
                 }));
}

// The visibility of the attachment page doubles as the record of whether there is a text
// attachment. Loading sets it; saving and verification go by it.
bool TBomesBlank2014::AttachmentShown()
{
    return Named<TBlankItem>(Box(), AttachmentPage).IsVisible();
}

void TBomesBlank2014::BlankBoxAfterLoadData()
{
    TBomesDocument2014* document = GetDocument();
    if (!document)
        return;
    const bool attachment = document->HasTextAttachment();
    // Set in both directions, since the page may have shown another form before.
    Named<TBlankItem>(Box(), AttachmentPage).SetVisible(attachment);
    // The memo keeps its lines joined by a line feed.
    Named<TBlankMemo>(Box(), Memo)
        .SetText(attachment ? document->GetTextAttachment().replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            : QString());
    const QList<TXmlNode> transfers = document->GetFormElement().SelectNodes(Transfer);
    // With two transfers more than the page has blocks this gives 2; with fewer transfers than
    // blocks it gives 0 and not a negative number.
    FExtraTransfers = std::max(0, static_cast<int>(transfers.size()) - Requests);
    for (int request = 0; request < Requests; ++request) {
        const TBlankControlList controls = GetTransferBlock(request);
        // Blocks without a transfer are cleared, otherwise they would still show the data of the
        // form loaded before.
        if (request < transfers.size())
            controls.LoadData(transfers[request], true);
        else
            controls.ClearData();
    }
    if (FAttachments)
        FAttachments->ShowAttachments(document->GetFileAttachmentManager().get());
}

// Prepares the form for BlankBoxAfterSaveData: once the shown transfers are gone, the VetaS
// elements left are exactly the surplus ones.
void TBomesBlank2014::BlankBoxAfterPlaceData(const TXmlNode& form)
{
    RemoveNode(form, QStringLiteral("VetaP/@c_obce"));
    RemoveNode(form, QStringLiteral("VetaP/@vr_c_obce"));
    // The blocks are written anew; transfers beyond them (a file of another
    // program) stay where they are.
    TXmlNode parent = form;
    const QList<TXmlNode> transfers = form.SelectNodes(Transfer);
    // The minimum is needed because first() must not be asked for more items than the list has.
    for (const TXmlNode& transfer : transfers.first(std::min<qsizetype>(Requests, transfers.size())))
        parent.RemoveChild(transfer);
    if (FAttachments)
        if (TBomesDocument2014* document = GetDocument())
            FAttachments->SaveAttachments(document->GetFileAttachmentManager().get());
}

void TBomesBlank2014::BlankBoxAfterSaveData(const TXmlNode& form)
{
    TBomesDocument2014* document = GetDocument();
    if (!document)
        return;
    // A hidden attachment page leaves the document's text attachment untouched.
    if (AttachmentShown())
        document->SetTextAttachment(Named<TBlankMemo>(Box(), Memo).Text(), false);
    // Must be read before the loop below creates new elements of the same name, or the page's own
    // transfers would count as surplus.
    const QList<TXmlNode> extras = form.SelectNodes(Transfer);
    FExtraTransfers = static_cast<int>(extras.size());
    for (int request = 0; request < Requests; ++request) {
        const TBlankControlList controls = GetTransferBlock(request);
        // An empty block writes no element, so gaps close up: if block 0 is empty and a later one
        // is filled, the next load shows that transfer in block 0.
        if (controls.IsEmpty())
            continue;
        const TXmlNode transfer = XmlCreateElement(form, Transfer, true);
        controls.PlaceData(transfer, true);
        controls.SaveData(transfer, true);
    }
    // The surplus goes behind the newly written transfers. Left in front, it would be loaded into
    // the page's blocks next time, in place of what the user entered there.
    TXmlNode parent = form;
    for (const TXmlNode& extra : extras)
        parent.AppendChild(extra);
}

// Sets the filling modes before the engine checks the fields, then runs the checks of the bonus
// rules that need no finished field check.
void TBomesBlank2014::BlankBoxBeforeVerifyData(TBlankReportList& reports)
{
    FHeaderRules->ApplyFillingModes();
    // The text is required only while its page is shown; the message tells the user to remove the
    // attachment instead of leaving it blank.
    if (AttachmentShown())
        Named<TBlankMemo>(Box(), Memo)
            .SetFilling(TFillingMode::fmMandatory,
                        QStringLiteral("%s není vyplněna (pokud přílohu nechcete použít odstraňte ji z podání)."));
    FRules->CheckRefund(reports);
    for (int request = 0; request < Requests; ++request)
        FRules->CheckRequest(reports, request);
    FRules->CheckOtherTaxpayer(reports);
    FRules->CheckKept(reports);
    FRules->CheckPeriod(reports);
    // Only a warning, since the surplus transfers survive saving. The count is that of the last
    // load or save.
    if (FExtraTransfers > 0)
        reports.AddWarning(QStringLiteral("Žádost obsahuje více převodů, než kolik jich formulář zobrazí (%1 navíc). "
                                          "Převody navíc zůstávají v žádosti beze změny.")
                               .arg(FExtraTransfers),
                           &Named<TBlankSection>(Box(), QStringLiteral("secPrevedeni")));
}

// Holds the checks that follow the field checks. The workplace and DIČ checks belong to setups
// with VatIds; the signing code and the amounts are checked for every period.
void TBomesBlank2014::BlankBoxAfterVerifyData(TBlankReportList& reports)
{
    if (FSetup->VatIds) {
        FHeaderRules->CheckCancelledWorkplace(reports);
        FHeaderRules->CheckDicVariant(reports);
    }
    FHeaderRules->CheckSigningCode(reports);
    FRules->CheckAmounts(reports);
}

void TBomesBlank2014::ComputeKcBonusVl()
{
    const TBlankNumberRef total =
        BlankNumberOfEdit(Named<TBlankNumberEdit>(Box(), QStringLiteral("edtKcBonusCelk")), QStringLiteral("ř.1"));
    const TBlankNumberRef advances =
        BlankNumberOfEdit(Named<TBlankNumberEdit>(Box(), QStringLiteral("edtKcZalohy")), QStringLiteral("ř.2"));
    Named<TBlankNumberEdit>(Box(), QStringLiteral("edtKcBonusVl"))
        .SetComputed(total->Minus(advances, QStringLiteral("ř.3")));
}
