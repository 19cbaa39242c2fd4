/*
 * Sets up the payer header page of the report and leaves most of its behaviour to a shared rules
 * object, which is given a table, texts and the page's box. The constructor creates that object
 * first, then attaches dictionaries and validators through it, and AddHandlers routes the page's
 * events to it. Checking runs in two steps: filling modes and the year before the fields are
 * verified, the signing code afterwards. The 2015 page differs in its table, texts and layout name
 * and in how it checks the year.
 */
#include "kinds/tax/duhla/TDuhlaHeaderBlank2013.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "kinds/tax/common/TPayerHeaderRules.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"

namespace {

const TTaxHeaderTable& HeaderTable2013()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every page that uses it.
    static const TTaxHeaderTable table =
        MakePayerHeaderTable(QStringLiteral("Pokud je zástupce fyzická osoba musí být vyplněna položka Zástupce: "
                                            "Datum narození nebo Zástupce: Evid. číslo daňového poradce."));
    return table;
}

// The report of 2015 words the signing code's warning in its own way.
const TPayerSignerTexts& SignerTexts2015()
{
    static const TPayerSignerTexts texts = [] {
        // Changes a copy, so other users of SigningPersonTexts keep the common wording.
        TPayerSignerTexts made = SigningPersonTexts();
        made.SigningCodeMessage = QStringLiteral("Podepisující osobou nemůže být %s pokud je vybrán %s %s: %s.");
        return made;
    }();
    return texts;
}

const TTaxHeaderTable& HeaderTable2015()
{
    static const TTaxHeaderTable table = [] {
        TTaxHeaderTable made =
            MakePayerHeaderTable(QStringLiteral("Pokud je podepisující osobou fyzická osoba musí být vyplněna položka "
                                                "%s nebo %s."),
                                 SignerTexts2015());
        // The year field, first year and message belong to the period check that the 2015 page
        // runs through CheckPeriod; the 2013 table doesn't set them here, as that page compares
        // the year itself.
        made.Year = QStringLiteral("edtRok");
        made.FirstYear = 2015;
        made.PeriodMessage = QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2015 (pro jiné období "
                                            "zvolte odpovídající formulář).");
        return made;
    }();
    return table;
}

} // namespace

TDuhlaHeaderBlank2013::TDuhlaHeaderBlank2013()
    : TDuhlaHeaderBlank2013(HeaderTable2013(), RepresentativeTexts(), QStringLiteral("TDuhlaHeaderBlank2013"))
{
}

TDuhlaHeaderBlank2013::TDuhlaHeaderBlank2013(const TTaxHeaderTable& table, const TPayerSignerTexts& texts,
                                             QString layoutName)
    : FLayoutName(std::move(layoutName))
{
    // Has to come first: SetDictionary and the two validator lines below reach their fields
    // through FRules.
    FRules = std::make_unique<TPayerHeaderRules>(Box(), table, texts);
    SetDictionary(MfdsDictionary());
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtPsc")).SetValidator(new TCzechPostCodeValidator(&Box()));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtZastIc")).SetValidator(new TCzechCompanyIdValidator(&Box()));
}

// Defined here, where TPayerHeaderRules is a complete type, as the smart pointer needs that to
// delete it.
TDuhlaHeaderBlank2013::~TDuhlaHeaderBlank2013() = default;

// The four combos receive the address of the dictionary, so it must outlive the page.
void TDuhlaHeaderBlank2013::SetDictionary(const TXmlDictionary& dictionary)
{
    for (const char* combo : {"cbxCUfoCil", "cbxCPracufo", "cbxMesic", "cbxZastKod"})
        FRules->Field<TBlankDictionaryCombo>(QLatin1String(combo)).SetDictionary(&dictionary);
}

// Gives null both without a current location and when the document is of another type, so callers
// have to check.
TDuhlaDocument2013* TDuhlaHeaderBlank2013::GetDocument() const
{
    return CurrentLocation() ? dynamic_cast<TDuhlaDocument2013*>(CurrentLocation()->GetDocument()) : nullptr;
}

// The handlers capture this and must not be called once the page is gone.
void TDuhlaHeaderBlank2013::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("cbxCUfoCilDataChange", TNotifyEvent([this](QObject*) { FRules->OfficeDataChange(); }));
    handlers.Add("cbxCUfoCilCompute", TNotifyEvent([this](QObject*) { FRules->OfficeCompute(); }));
    handlers.Add("cbxCPracufoCompute", TNotifyEvent([this](QObject*) { FRules->WorkplaceCompute(); }));
    // The unnamed bool is left as it came in, so this handler has no say in whether the
    // verification goes on.
    handlers.Add("BlankBoxBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     BlankBoxBeforeVerifyData(reports);
                 }));
    handlers.Add("BlankBoxAfterVerifyData", TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) {
                     FRules->CheckSigningCode(reports);
                 }));
}

// Runs ahead of the field checks so that the filling modes are up to date when the fields are
// verified.
void TDuhlaHeaderBlank2013::BlankBoxBeforeVerifyData(TBlankReportList& reports)
{
    FRules->ApplyFillingModes();
    CheckYear(reports);
}

// Gives only a warning, tied to the year field. An empty, invalid or non-numeric year is passed
// over here; for a period of 2013, an entry of 2014 draws the warning and 2013 does not.
void TDuhlaHeaderBlank2013::CheckYear(TBlankReportList& reports)
{
    const TDuhlaDocument2013* document = GetDocument();
    if (!document)
        return;
    const int kindYear = document->Period().Year;
    auto& year = FRules->Field<TBlankCustomEdit>(QStringLiteral("edtRok"));
    if (!year.IsFilledAndValid())
        return;
    bool isNumber = false;
    const int value = year.GetValue().toInt(&isNumber);
    if (isNumber && value != kindYear)
        reports.AddWarning(QStringLiteral("Tento formulář lze použít pouze pro rok %1 (pro jiné období zvolte "
                                          "odpovídající formulář).")
                               .arg(kindYear),
                           &year);
}

TDuhlaHeaderBlank2015::TDuhlaHeaderBlank2015()
    : TDuhlaHeaderBlank2013(HeaderTable2015(), SignerTexts2015(), QStringLiteral("TDuhlaHeaderBlank2015"))
{
}

// Uses the year settings of the 2015 table instead of the year of the document's period, so it
// needs no document.
void TDuhlaHeaderBlank2015::CheckYear(TBlankReportList& reports)
{
    Rules().CheckPeriod(reports);
}
