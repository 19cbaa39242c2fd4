/*
 * Describes the header page's fields in rule tables, one per period, and leaves the work on them
 * to TTaxHeaderRules. MakeTable joins the field rules shared by the periods with the years and
 * texts of one of them. The rules objects are made on first use, and the handlers ask Rules() for
 * the one that fits the document now shown, so one page object can serve documents of different
 * kinds. Loading sets the office list and the workplace controls. Filling modes are applied before
 * verification; the month or quarter, the signing code and the period are checked after it.
 */
#include "kinds/tax/evd/TEvdHeaderBlank.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TDocument.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/TBlankBox.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "kinds/tax/common/TTaxHeaderRules.h"
#include "kinds/tax/common/TaxHeaderConditions.h"
#include "kinds/tax/evd/EvdKinds.h"

namespace {

constexpr TFillingMode Mandatory = TFillingMode::fmMandatory;
constexpr TFillingMode Optional = TFillingMode::fmOptionally;
constexpr TFillingMode Empty = TFillingMode::fmEmpty;

// Serves as a condition in the filling table. Both marks must be set: a natural person who signs
// for another natural person leaves it false.
bool RepresentativeSignsForLegalPerson(const TTaxHeaderMarks& marks)
{
    return marks.LegalPerson && marks.SignerNaturalPerson;
}

// The texts that name the signer: "zástupce" before 2015, "podepisující
// osoba" from 2015.
struct TSignerTexts
{
    // The texts are formats, and both sets must keep the same number of %s places: two in
    // DateOrNumber, four in SigningCode, one in the others.
    QString OnlyLegalSigner;
    QString OnlyNaturalSigner;
    QString DateOrNumber;
    QString NoAuthorised;
    QString SigningCode;
};

// Only the signer texts, the years and the period message differ between the periods. A change to
// a field rule here reaches the tables of 2011, 2012 to 2014 and 2015 alike.
TTaxHeaderTable MakeTable(const TSignerTexts& texts, int firstYear, int lastYear, const QString& periodMessage)
{
    const QString onlyLegal = QStringLiteral("Položka %s se vyplňuje jen pro právnickou osobu.");
    const QString onlyNatural = QStringLiteral("Položka %s se vyplňuje jen pro fyzickou osobu.");
    const QStringList authorised{QStringLiteral("edtOprPrijmeni"), QStringLiteral("edtOprJmeno"),
                                 QStringLiteral("edtOprPostaveni")};
    TTaxHeaderTable table;
    table.Office = QStringLiteral("cbxCUfo");
    table.Workplace = QStringLiteral("cbxCPracufo");
    // The 2013 groups stand in every table, that of 2011 included. For kinds without a workplace
    // PageBeforeLoadData puts the older group on the combo, and the two handlers of cbxCUfo do not
    // call the rules.
    table.OfficeGroup = QStringLiteral("ufo2013");
    table.WorkplaceGroup = QStringLiteral("pracUfo2013");
    table.LegalPersonMark = QStringLiteral("mrkTypDsP");
    table.NaturalPersonMark = QStringLiteral("mrkTypDsF");
    table.SignerLegalPersonMark = QStringLiteral("mrkZastTypP");
    table.SignerNaturalPersonMark = QStringLiteral("mrkZastTypF");
    // A field may stand in several rows, and more than one condition can hold at once. When a
    // natural person represents a legal person, the authorised fields meet both the Mandatory row
    // and the Empty row after it. Keep the Empty rows behind the general ones when adding to the
    // table.
    table.Filling = {
        {{QStringLiteral("edtZkrobchjm")}, LegalPerson, Mandatory, Optional, QString()},
        {{QStringLiteral("edtZkrobchjm")}, NaturalPerson, Empty, std::nullopt, onlyLegal},
        {{QStringLiteral("edtPrijmeni"), QStringLiteral("edtJmeno")}, NaturalPerson, Mandatory, Optional, QString()},
        {{QStringLiteral("edtTitul")}, NaturalPerson, Optional, Optional, QString()},
        {{QStringLiteral("edtPrijmeni"), QStringLiteral("edtJmeno"), QStringLiteral("edtTitul")}, LegalPerson, Empty,
         std::nullopt, onlyNatural},
        {{QStringLiteral("edtZastNazev"), QStringLiteral("edtZastIc")}, SignerLegalPerson, Mandatory, Empty,
         texts.OnlyLegalSigner},
        {{QStringLiteral("edtZastPrijmeni"), QStringLiteral("edtZastJmeno")}, SignerNaturalPerson, Mandatory, Empty,
         texts.OnlyNaturalSigner},
        {{QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}, SignerNaturalPerson, Optional, Empty,
         texts.OnlyNaturalSigner},
        {authorised, LegalPerson, Mandatory, Optional, QString()},
        {authorised, RepresentativeSignsForLegalPerson, Empty, std::nullopt, texts.NoAuthorised},
    };
    // Each of these two fields is only optional by the rows above; this entry is what asks a
    // natural person who signs to fill in one or the other.
    table.Sections = {{QStringLiteral("secZastDatNarEvCislo"), SignerNaturalPerson, texts.DateOrNumber,
                       {QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}}};
    table.SigningCode = QStringLiteral("cbxZastKod");
    table.SigningCodeMessage = texts.SigningCode;
    table.SigningCodes = SignerTypeCodeRules();
    table.Year = QStringLiteral("edtRok");
    // Both years belong to the period: 2012 and 2014 describe a form good from 1.1.2012 to
    // 31.12.2014, and equal years describe a single one.
    table.FirstYear = firstYear;
    table.LastYear = lastYear;
    table.PeriodMessage = periodMessage;
    table.Month = QStringLiteral("edtMesic");
    table.Quarter = QStringLiteral("edtCtvrt");
    table.MonthOrQuarterSection = QStringLiteral("secMesicCtvrt");
    table.MonthAndQuarterMessage = QStringLiteral("Vyplněna může být pouze jedna z položek %s nebo %s.");
    return table;
}

// The strings go to the members by position and share one type, so two swapped lines would still
// compile and show the wrong message.
const TSignerTexts Representative{
    QStringLiteral("Položka %s se vyplňuje pouze pokud je zástupce právnická osoba."),
    QStringLiteral("Položka %s se vyplňuje pouze pokud je zástupce fyzická osoba."),
    QStringLiteral("Pokud je zástupce fyzická osoba musí být vyplněna položka %s nebo %s."),
    QStringLiteral("Je-li zástupcem fyzická osoba, tak se položka %s nevyplňuje."),
    QStringLiteral("Zástupce nemůže být %s pokud je vybrán %s %s: %s."),
};

const TSignerTexts Signer{
    QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou právnická osoba."),
    QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou fyzická osoba."),
    QStringLiteral("Pokud je podepisující osobou fyzická osoba musí být vyplněna položka %s nebo %s."),
    QStringLiteral("Je-li podepisující osobou fyzická osoba, tak se položka %s nevyplňuje."),
    QStringLiteral("Podepisující osoba nemůže být %s pokud je vybrán %s %s: %s."),
};

// Built on the first call and kept until the program ends, so the reference can be handed to the
// rules of many pages.
const TTaxHeaderTable& Table2011()
{
    static const TTaxHeaderTable table =
        MakeTable(Representative, 2011, 2011,
                  QStringLiteral("Tento formulář lze použít pouze pro rok 2011 (pro jiné období zvolte odpovídající "
                                 "formulář)."));
    return table;
}

// Serves every kind shown on the page before 2015 except Evd2011, Evd2012B included.
const TTaxHeaderTable& Table2012()
{
    static const TTaxHeaderTable table =
        MakeTable(Representative, 2012, 2014,
                  QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2012 do 31.12.2014 (pro jiné "
                                 "období zvolte odpovídající formulář)."));
    return table;
}

const TTaxHeaderTable& Table2015()
{
    static const TTaxHeaderTable table =
        MakeTable(Signer, 2015, 2015,
                  QStringLiteral("Tento formulář lze použít pouze pro rok 2015 (od 1.1.2016 je formulář nahrazen "
                                 "Kontrolním hlášením)."));
    return table;
}

} // namespace

TEvdHeaderBlank2011x2012::TEvdHeaderBlank2011x2012() : TEvdHeaderBlank2011x2012(false) {}

TEvdHeaderBlank2011x2012::TEvdHeaderBlank2011x2012(bool from2015) : F2015(from2015) {}

// Made on first use, not in the constructor: the box is built from the
// layout of the page's own class, which a base constructor cannot name.
void TEvdHeaderBlank2011x2012::MakeRules()
{
    // FRules2012 is filled on every variant of the page, so it alone tells whether the set-up has
    // run. On the 2015 page it holds the rules of 2015 in spite of its name, and FRules2011 stays
    // null.
    if (FRules2012)
        return;
    FRules2012 = std::make_unique<TTaxHeaderRules>(Box(), F2015 ? Table2015() : Table2012());
    if (!F2015)
        FRules2011 = std::make_unique<TTaxHeaderRules>(Box(), Table2011());
    // Both rules objects are built on the same box, so setting the controls up through one of them
    // is enough.
    for (const char* combo : {"cbxCUfo", "cbxCPracufo", "cbxZastKod", "cbxStat"})
        FRules2012->Field<TBlankDictionaryCombo>(QLatin1String(combo)).SetDictionary(&MfdsDictionary());
    // The 2015 page drops blanks from a typed post code before checking it.
    FRules2012->Field<TBlankValidatedEdit>(QStringLiteral("edtPsc"))
        .SetValidator(new TCzechPostCodeValidator(&Box(), F2015 ? 1 : 0));
    FRules2012->Field<TBlankValidatedEdit>(QStringLiteral("edtZastIc")).SetValidator(new TCzechCompanyIdValidator(&Box()));
}

// Defined here because the header only declares TTaxHeaderRules, and std::unique_ptr needs the
// complete type to delete it.
TEvdHeaderBlank2011x2012::~TEvdHeaderBlank2011x2012() = default;

// The 2015 page answers without looking at the document. Otherwise only Evd2012B gives true; with
// no location, document or kind the page acts as one without a workplace.
bool TEvdHeaderBlank2011x2012::FilesWithWorkplace() const
{
    if (F2015)
        return true;
    YLocation* location = CurrentLocation();
    const TDocument* document = location ? location->GetDocument() : nullptr;
    return document && document->Kind() && document->Kind()->Id() == Evd2012B;
}

TTaxHeaderRules& TEvdHeaderBlank2011x2012::Rules()
{
    MakeRules();
    YLocation* location = CurrentLocation();
    const TDocument* document = location ? location->GetDocument() : nullptr;
    // The 2011 rules need both their object and a document of that kind. In all other cases, also
    // when no document is shown, the caller gets FRules2012, so the result can be used without a
    // test.
    if (FRules2011 && document && document->Kind() && document->Kind()->Id() == Evd2011)
        return *FRules2011;
    return *FRules2012;
}

void TEvdHeaderBlank2011x2012::AddHandlers(TBlankHandlers& handlers)
{
    // The kind is asked for when the event comes, not when the handler is added, because the page
    // may show another document by then.
    handlers.Add("cbxCUfoDataChange", TNotifyEvent([this](QObject*) {
                     if (FilesWithWorkplace())
                         Rules().OfficeDataChange();
                 }));
    handlers.Add("cbxCUfoCompute", TNotifyEvent([this](QObject*) {
                     if (FilesWithWorkplace())
                         Rules().OfficeCompute();
                 }));
    handlers.Add("cbxCPracufoCompute", TNotifyEvent([this](QObject*) { Rules().WorkplaceCompute(); }));
    handlers.Add("PageBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode&, bool&, TXmlNode&) { PageBeforeLoadData(); }));
    handlers.Add("BlankBoxBeforeVerifyData",
                 TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList&) { BlankBoxBeforeVerifyData(); }));
    handlers.Add("BlankBoxAfterVerifyData", TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) {
                     BlankBoxAfterVerifyData(reports);
                 }));
}

// Sets the group and the visibility in both directions on each load, since the document shown
// before may have been of another kind. It runs before the data is loaded, so the stored office
// meets the list of its own time.
void TEvdHeaderBlank2011x2012::PageBeforeLoadData()
{
    const bool workplace = FilesWithWorkplace();
    TTaxHeaderRules& rules = Rules();
    rules.Field<TBlankDictionaryCombo>(QStringLiteral("cbxCUfo"))
        .SetDictionaryGroup(workplace ? QStringLiteral("ufo2013") : QStringLiteral("ufo2009"));
    rules.Field<TBlankDictionaryCombo>(QStringLiteral("cbxCPracufo")).SetVisible(workplace);
    rules.Field<TBlankLabel>(QStringLiteral("lblCPracufo")).SetVisible(workplace);
    rules.Field<TBlankLabel>(QStringLiteral("lblPracufoSep")).SetVisible(workplace);
}

// The modes depend on the person and signer marks, which may have changed since the last
// verification, so they are applied anew each time.
void TEvdHeaderBlank2011x2012::BlankBoxBeforeVerifyData()
{
    Rules().ApplyFillingModes();
}

// The rules are fetched once, so the three checks use the same period. A year of 2013, for
// example, lies within the table of 2012 to 2014 but outside that of 2011.
void TEvdHeaderBlank2011x2012::BlankBoxAfterVerifyData(TBlankReportList& reports)
{
    TTaxHeaderRules& rules = Rules();
    rules.CheckMonthOrQuarter(reports);
    rules.CheckSigningCode(reports);
    rules.CheckPeriod(reports);
}
