/*
 * Checks and prepares the first page of the VAT control statement. The constructor builds the
 * shared header rules in FRules from the box and the column table, and the other methods reach the
 * page's fields through FRules by control name. AddHandlers ties page events to methods: before
 * loading, the data-box field is shown or hidden; before saving, a stored identifier is cleared;
 * and verification runs in two halves, one before and one after the fields themselves are
 * verified. The checks add warnings to the report list and change no field values themselves.
 */
#include "kinds/tax/kohla/TKohlaHeaderBlank2016.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "formengine/validators/TEmailValidator.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "kinds/tax/kohla/KohlaHeaderTable.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"

#include <QRegularExpression>

namespace {

// Names of the combos that SetDictionary supplies with code lists. A combo added to the page that
// takes its list from the same dictionary has to be named here too.
const QStringList& DictionaryCombos()
{
    static const QStringList combos{QStringLiteral("cbxCUfo"),       QStringLiteral("cbxCPracufo"),
                                    QStringLiteral("cbxKhDphForma"), QStringLiteral("cbxVyzvaOdp"),
                                    QStringLiteral("cbxStat"),       QStringLiteral("cbxZastKod")};
    return combos;
}

constexpr int DataBoxIdLength = 7;
// A login name is one character shorter than a data-box identifier.
constexpr int LoginNameLength = 6;

} // namespace

TKohlaHeaderBlank2016::TKohlaHeaderBlank2016()
{
    // FRules must exist before the next line, because SetDictionary and the validator calls below
    // find their fields through it.
    FRules = std::make_unique<TTaxHeaderRules>(Box(), KohlaHeaderTable());
    SetDictionary(MfdsDictionary());
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtDic"))
        .SetValidator(new TEuroVatIdValidator(QStringLiteral("CZ"), &Box()));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtPsc"))
        .SetValidator(new TCzechPostCodeValidator(&Box(), TCzechPostCodeValidator::IgnoreBlanks));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtEmail")).SetValidator(new TEmailValidator(&Box()));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtZastIc")).SetValidator(new TCzechCompanyIdValidator(&Box()));
}

TKohlaHeaderBlank2016::~TKohlaHeaderBlank2016() = default;

// The combos receive the address of the dictionary, not a copy made here, so the caller should
// pass an object that outlives the page.
void TKohlaHeaderBlank2016::SetDictionary(const TXmlDictionary& dictionary)
{
    for (const QString& combo : DictionaryCombos())
        FRules->Field<TBlankDictionaryCombo>(combo).SetDictionary(&dictionary);
}

// The cast gives null when the current location belongs to a document of another type, so callers
// test the result. The location itself is not tested: the page must have one when this is called.
TKohlaDocument2016* TKohlaHeaderBlank2016::GetDocument() const
{
    return dynamic_cast<TKohlaDocument2016*>(CurrentLocation()->GetDocument());
}

// The lambdas capture this, so the handlers must not be called after the page is gone. Office and
// workplace events go straight to FRules, the page events to the private methods below. The bool
// reference that the before-events pass is left as it came.
void TKohlaHeaderBlank2016::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("cbxCUfoDataChange", TNotifyEvent([this](QObject*) { FRules->OfficeDataChange(); }));
    handlers.Add("cbxCUfoCompute", TNotifyEvent([this](QObject*) { FRules->OfficeCompute(); }));
    handlers.Add("cbxCPracufoCompute", TNotifyEvent([this](QObject*) { FRules->WorkplaceCompute(); }));
    handlers.Add("PageBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode&, bool&, TXmlNode&) { PageBeforeLoadData(); }));
    handlers.Add("PageBeforeSaveData", TBeforeStoreDataEvent([this](QObject*, const TXmlNode& node, bool&, TXmlNode&) {
                     PageBeforeSaveData(node);
                 }));
    handlers.Add("PageBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     PageBeforeVerifyData(reports);
                 }));
    handlers.Add("PageAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { PageAfterVerifyData(reports); }));
}

// Decides visibility from the form version before the values are loaded. Versions 0 and 1 show the
// identifier and its label, version 2 and later hide both, and a page without a control statement
// shows them. CheckDataBox and the saving of the identifier depend on this choice.
void TKohlaHeaderBlank2016::PageBeforeLoadData()
{
    TKohlaDocument2016* document = GetDocument();
    const bool dataBox = !document || document->GetFormVersion() < 2;
    FRules->Field<TBlankItem>(QStringLiteral("edtIdDats")).SetVisible(dataBox);
    FRules->Field<TBlankItem>(QStringLiteral("lblIdDats")).SetVisible(dataBox);
}

// Has to run before the fields are written: done afterwards, it would delete the identifier a
// visible field had just stored. Without a VetaP element there is nothing to clear.
void TKohlaHeaderBlank2016::PageBeforeSaveData(const TXmlNode& node)
{
    // The field writes the identifier again only while it shows, so a
    // statement of the 2024 kind never carries one.
    if (const TXmlNode subject = node.SelectSingleNode(QStringLiteral("VetaP")))
        TXmlNode(subject).RemoveAttribute(QStringLiteral("id_dats"));
}

void TKohlaHeaderBlank2016::PageBeforeVerifyData(TBlankReportList& reports)
{
    auto& month = FRules->Field<TBlankCustomEdit>(QStringLiteral("edtMesic"));
    auto& quarter = FRules->Field<TBlankCustomEdit>(QStringLiteral("edtCtvrt"));
    auto& period = FRules->Field<TBlankSection>(QStringLiteral("secMesicCtvrt"));
    // This test needs a filled month and the next one an empty month, so at most one of the two
    // warnings is given. Both point at the section that holds the two fields, since neither field
    // alone is at fault.
    if (month.IsFilledAndValid() && quarter.IsFilledAndValid())
        reports.AddWarning(QStringLiteral("Položky Měsíc a Čtvrtletí nemohou být vyplněny obě současně."), &period);
    if (FRules->Marks().LegalPerson && month.IsEmpty() && quarter.IsFilledAndValid())
        reports.AddWarning(QStringLiteral("Kontrolní hlášení za právnickou osobu je vždy podáváno měsičně."), &period);
    // Comes last, so the two tests above read the fields as they were before the filling modes
    // were applied.
    FRules->ApplyFillingModes();
}

// The order of the calls is the order in which the warnings join the list. The filling date is
// compared with the end of the period, which comes from the document, so that one check is skipped
// when there is no control statement.
void TKohlaHeaderBlank2016::PageAfterVerifyData(TBlankReportList& reports)
{
    FRules->CheckCancelledWorkplace(reports);
    FRules->CheckDicVariant(reports);
    if (TKohlaDocument2016* document = GetDocument())
        FRules->CheckFillingDate(reports, document->GetPeriodEnd());
    CheckKindOfStatement(reports);
    CheckReferenceNumber(reports);
    CheckRapidAnswer(reports);
    CheckDataBox(reports);
    FRules->CheckSigningCode(reports);
    FRules->CheckPeriod(reports);
}

// Tests the statement kind against the two fields that belong to a follow-up statement. Kinds B
// and O warn if either is filled; kinds N and E warn only if both are empty. A filled but invalid
// value causes neither warning, as it is not valid for the first test and not empty for the
// second. Other keys, or no key, are not tested.
void TKohlaHeaderBlank2016::CheckKindOfStatement(TBlankReportList& reports)
{
    auto& kind = FRules->Field<TBlankDictionaryCombo>(QStringLiteral("cbxKhDphForma"));
    auto& found = FRules->Field<TBlankCustomEdit>(QStringLiteral("edtDZjist"));
    auto& reference = FRules->Field<TBlankCustomEdit>(QStringLiteral("edtCJedVyzvy"));
    const QString key = kind.GetKey();
    if (key == u"B" || key == u"O") {
        if (found.IsFilledAndValid())
            reports.AddWarningFmt(QStringLiteral("V řádném kontrolním hlášení se položka %s nevyplňuje."),
                                  {found.FriendlyName()}, &found);
        // The warning is attached to the kind, not to the reference number, because the message
        // asks the user to reconsider the kind.
        if (reference.IsFilledAndValid())
            reports.AddWarningFmt(QStringLiteral("V případě odpovědi na výzvu (je vyplněna položka \"%s\") ověřte zda "
                                                 "by druh kontrolního hlášení neměl být \"následné\"."),
                                  {reference.FriendlyName()}, &kind);
    } else if ((key == u"N" || key == u"E") && found.IsEmpty() && reference.IsEmpty()) {
        reports.AddWarningFmt(QStringLiteral("V následném kontrolním hlášení musí být vyplněna položka %s nebo %s."),
                              {found.FriendlyName(), reference.FriendlyName()}, &found);
    }
}

void TKohlaHeaderBlank2016::CheckReferenceNumber(TBlankReportList& reports)
{
    // One to eight digits, a slash, two digits, a slash, then groups of four, five and six digits
    // joined by hyphens, such as 12345/16/2001-52100-100200. The expression is static, so it is
    // built once and shared by later calls.
    static const QRegularExpression format(QStringLiteral("^[0-9]{1,8}/[0-9]{2}/[0-9]{4}-[0-9]{5}-[0-9]{6}"));
    auto& reference = FRules->Field<TBlankCustomEdit>(QStringLiteral("edtCJedVyzvy"));
    if (reference.IsFilledAndValid() && !format.match(reference.GetValue()).hasMatch())
        reports.AddWarningFmt(QStringLiteral("Položka %s není vyplněna správně (přepište číslo jednací přesně tak jak "
                                             "je uvedeno ve výzvě)."),
                              {reference.FriendlyName()}, &reference);
}

// Works in one direction: an answer without a reference number is reported, a reference number
// without an answer is not.
void TKohlaHeaderBlank2016::CheckRapidAnswer(TBlankReportList& reports)
{
    auto& answer = FRules->Field<TBlankCustomEdit>(QStringLiteral("cbxVyzvaOdp"));
    auto& reference = FRules->Field<TBlankCustomEdit>(QStringLiteral("edtCJedVyzvy"));
    if (answer.IsFilledAndValid() && reference.IsEmpty())
        reports.AddWarningFmt(QStringLiteral("Je vyplněna %s, ale není vyplněno %s."),
                              {answer.FriendlyName(), reference.FriendlyName()},
                              &FRules->Field<TBlankSection>(QStringLiteral("secOdpovedNaVyzvu")));
}

void TKohlaHeaderBlank2016::CheckDataBox(TBlankReportList& reports)
{
    auto& dataBox = FRules->Field<TBlankCustomEdit>(QStringLiteral("edtIdDats"));
    // A hidden field is passed over, so a statement of form version 2 or later gets no warning
    // about a value the user cannot see.
    if (!dataBox.IsVisible() || !dataBox.IsFilledAndValid())
        return;
    const qsizetype length = dataBox.GetValue().size();
    if (length == DataBoxIdLength)
        return;
    // The text has no closing full stop because both branches below extend it. With 6 characters a
    // hint about the login name follows in brackets; with 5 or 8, for example, only the full stop
    // is added.
    const QString message = QStringLiteral("Položka %s musí mít délku 7 znaků");
    if (length == LoginNameLength)
        reports.AddWarningFmt(message + QStringLiteral(" (%s)."),
                              {dataBox.FriendlyName(),
                               QStringLiteral("ověřte zda není chybně, místo ID datové schránky, vyplněno uživatelské "
                                              "jméno pro přihlášování do datové schránky")},
                              &dataBox);
    else
        reports.AddWarningFmt(message + u'.', {dataBox.FriendlyName()}, &dataBox);
}
