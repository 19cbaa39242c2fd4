/*
 * Checks the rules of the first page without widgets. Statement builds the records as text from a
 * base that yields no reports, so a case names just what it changes; TKohlaHeaderPage loads and
 * shows them with the fixture's code lists, and the tests then read fields, reports or saved
 * values. The last test creates the page directly, and so sees the dictionary the page brings with
 * it.
 */
#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "kinds/tax/kohla/KohlaKinds.h"
#include "tests/kinds/tax/kohla/KohlaHeaderPage.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using TAttributes = std::map<QString, QString>;

// A legal person's monthly statement that the page finds nothing wrong with;
// a change gives an attribute another value, "-" removes it.
QString Statement(const TAttributes& header, const TAttributes& subject)
{
    // The period is January 2024 and the preparation date lies after its end. A case that moves
    // the month, quarter or year forward must move d_poddp too, as the quarter cases do with
    // 15.07.2024.
    TAttributes d{{"d_poddp", "15.02.2024"}, {"khdph_forma", "B"}, {"mesic", "1"}, {"rok", "2024"}};
    // The office and the workplace must stay a pair from FixtureDictionary: 2001 has the foreign
    // key 451.
    TAttributes p{{"c_ufo", "451"},         {"c_pracufo", "2001"},     {"dic", "25596641"},
                  {"typ_ds", "P"},          {"zkrobchjm", "Firma"},   {"opr_prijmeni", "Novák"},
                  {"opr_jmeno", "Jan"},     {"opr_postaveni", "jednatel"}};
    const auto apply = [](TAttributes& into, const TAttributes& changes) {
        for (const auto& [name, value] : changes)
            if (value == u"-")
                into.erase(name);
            else
                into[name] = value;
    };
    apply(d, header);
    apply(p, subject);
    const auto record = [](const QString& name, const TAttributes& attributes) -> QString {
        QString text = u'<' + name;
        // The map yields the attributes sorted by name, whatever order a case lists them in.
        // Values are inserted without escaping, so they must not contain a double quote, an
        // ampersand or a less-than sign.
        for (const auto& [attribute, value] : attributes)
            text += QStringLiteral(" %1=\"%2\"").arg(attribute, value);
        return text + QStringLiteral("/>");
    };
    return record("VetaD", d) + record("VetaP", p);
}

// Changes for the subject record that turn the base company into a natural person: a ten-digit
// DIČ, a surname and first name, and the removal of the company name and the three opr_ attributes
// that the base would otherwise leave in place.
const TAttributes NaturalPerson{{"typ_ds", "F"},        {"dic", "7103192745"}, {"zkrobchjm", "-"},
                                {"prijmeni", "Nováková"}, {"jmeno", "Jana"},     {"opr_prijmeni", "-"},
                                {"opr_jmeno", "-"},       {"opr_postaveni", "-"}};

// Works on its own copy, so NaturalPerson stays as it is. A "-" is stored here like any other
// value and takes effect when Statement applies the changes; a later value for the same name
// replaces it.
TAttributes With(TAttributes attributes, const TAttributes& more)
{
    for (const auto& [name, value] : more)
        attributes[name] = value;
    return attributes;
}

} // namespace

TEST(TKohlaHeaderBlank2016, AWorkplaceSetsItsOfficeAndAnotherOfficeClearsIt)
{
    // Both attributes are removed, so the office key expected below can come from nowhere but the
    // chosen workplace.
    TKohlaHeaderPage page(Statement({}, {{"c_ufo", "-"}, {"c_pracufo", "-"}}));
    auto& office = page.Field<TBlankDictionaryCombo>("cbxCUfo");
    auto& workplace = page.Field<TBlankDictionaryCombo>("cbxCPracufo");

    workplace.SelectKey("2108", true);
    // In the fixture, workplace 2108 carries the foreign key 452, and that key becomes the office.
    EXPECT_EQ(office.GetKey(), "452");
    // The part after the bar is the office key, which narrows the workplace list to that office.
    EXPECT_EQ(workplace.DictionaryGroup(), "pracUfo2013|452");

    // Workplace 2108 belongs to 452, so it cannot stay selected under 451. Two workplaces then
    // remain on offer, 2001 and 2002.
    office.SelectKey("451", true);
    EXPECT_EQ(workplace.GetKey(), "");
    EXPECT_EQ(workplace.DictionaryGroup(), "pracUfo2013|451");
    EXPECT_EQ(workplace.GetCount(), 2);

    // Selecting the office that is already set must leave the workplace alone; 2002 belongs to 451
    // and so stays valid.
    workplace.SelectKey("2002", true);
    office.SelectKey("451", true);
    EXPECT_EQ(workplace.GetKey(), "2002");
}

TEST(TKohlaHeaderBlank2016, FillingModesFollowTheTaxpayerAndTheSigningPerson)
{
    constexpr TFillingMode M = TFillingMode::fmMandatory;
    constexpr TFillingMode O = TFillingMode::fmOptionally;
    constexpr TFillingMode E = TFillingMode::fmEmpty;
    // The position of a name here is the position of its mode in each case below, so a field added
    // or moved needs the same change in all the Modes lists.
    const QStringList fields{"edtZdobdOd", "edtZkrobchjm", "edtPrijmeni",    "edtTitul",
                             "edtZastNazev", "edtZastPrijmeni", "edtZastDatNar", "edtOprPrijmeni"};
    struct TCase
    {
        QString TypDs;
        QString ZastTyp;
        QList<TFillingMode> Modes;
        bool BirthOrNumberRequired;
    };
    // Each case gives the taxpayer's kind, the signing person's kind and the eight modes. For P
    // with F, the company name and the signing person's surname are mandatory, the birth date is
    // optional and edtOprPrijmeni must stay empty; for P with P, edtZastNazev and edtOprPrijmeni
    // are mandatory instead.
    const QList<TCase> cases = {
        {"P", "-", {E, M, E, E, E, E, E, M}, false}, {"F", "-", {O, E, M, O, E, E, E, E}, false},
        {"P", "P", {E, M, E, E, M, E, E, M}, false}, {"P", "F", {E, M, E, E, E, M, O, E}, true},
        {"F", "F", {O, E, M, O, E, M, O, E}, true},  {"-", "P", {O, E, E, E, M, E, E, M}, false},
        {"-", "-", {O, E, E, E, E, E, E, E}, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QString(test.TypDs + u'/' + test.ZastTyp).toStdString());
        TKohlaHeaderPage page(Statement({}, {{"typ_ds", test.TypDs}, {"zast_typ", test.ZastTyp}}));
        // The returned texts are not used. The call verifies the page, so the modes and the
        // section's error are read in the state that verification leaves.
        page.Reports();
        for (int i = 0; i < fields.size(); ++i)
            EXPECT_EQ(page.Field<TBlankCustomEdit>(fields[i]).FillingMode(), test.Modes[i]) << fields[i].toStdString();
        // The birth date is merely optional as a field. The requirement sits on the section around
        // it, because either the birth date or the adviser's number is enough.
        EXPECT_EQ(!page.Field<TBlankSection>("secZastDatNarEvCislo").EmptyError().isEmpty(),
                  test.BirthOrNumberRequired);
    }
}

TEST(TKohlaHeaderBlank2016, ReportsTheCrossFieldWarnings)
{
    // This reference has 29 characters. The malformed one below, with one digit between the
    // slashes and seven at the end, has 29 as well, so it is refused for its shape and not for its
    // length.
    const QString reference = "12345678/12/1234-12345-123456";
    const QString found = "Důvody pro podání následného kontrolního hlášení zjištěny dne";
    struct TCase
    {
        const char* Name;
        TAttributes Header;
        TAttributes Subject;
        QStringList Expected;
    };
    // Expected is the complete set of reports, so an empty list demands silence, and "E: " marks
    // an error as Reports writes it. Several cases sit on a boundary: 31.01.2024 is still too
    // early for January, 2015 is refused while 2016 passes, and identifiers of 6 and 8 characters
    // are reported while 7 pass. Cases with a natural person signing also remove the opr_
    // attributes, which must be empty then.
    const QList<TCase> cases = {
        {"a complete statement", {}, {}, {}},
        {"the office and the DIČ are errors", {}, {{"c_ufo", "-"}, {"c_pracufo", "-"}, {"dic", "-"}},
         {"E: Povinná položka Finančnímu úřadu není vyplněna.", "Povinná položka Územní pracoviště není vyplněna.",
          "E: Povinná položka Daňové identifikační číslo není vyplněna."}},
        {"a cancelled workplace", {}, {{"c_ufo", "452"}, {"c_pracufo", "2107"}},
         {"Uzemní pracoviště finančního úřadu v Českém Brodě bylo zrušeno, zvolte pracoviště pod které daňový "
          "subjekt nově spadá"}},
        {"a natural person's DIČ for a legal person", {}, {{"dic", "7103192745"}},
         {"Daňové identifikační číslo neodpovídá druhu daňového subjektu (DIČ právnické osoby musí být IČ "
          "organizace nebo vlastní číslo plátce)."}},
        {"a company's DIČ for a natural person", {}, With(NaturalPerson, {{"dic", "25596641"}}),
         {"Daňové identifikační číslo neodpovídá druhu daňového subjektu (DIČ fyzické osoby musí být rodné číslo "
          "nebo vlastní číslo plátce)."}},
        {"a natural person with a birth number", {}, NaturalPerson, {}},
        {"prepared before the period ended", {{"d_poddp", "31.01.2024"}}, {},
         {"Datum vyhotovení je před uplynutím zdaňovacího období."}},
        {"a corrective statement with the date of finding", {{"khdph_forma", "O"}, {"d_zjist", "01.02.2024"}}, {},
         {"V řádném kontrolním hlášení se položka " + found + " nevyplňuje."}},
        {"a regular statement answering a request", {{"c_jed_vyzvy", reference}}, {},
         {"V případě odpovědi na výzvu (je vyplněna položka \"Číslo jednací výzvy\") ověřte zda by druh kontrolního "
          "hlášení neměl být \"následné\"."}},
        {"a subsequent statement without date or reference", {{"khdph_forma", "N"}}, {},
         {"V následném kontrolním hlášení musí být vyplněna položka " + found + " nebo Číslo jednací výzvy."}},
        {"a subsequent statement with a reference of 29 characters",
         {{"khdph_forma", "N"}, {"c_jed_vyzvy", reference}}, {}, {}},
        {"a reference with one digit between the slashes",
         {{"khdph_forma", "E"}, {"c_jed_vyzvy", "12345678/1/1234-12345-1234567"}}, {},
         {"Položka Číslo jednací výzvy není vyplněna správně (přepište číslo jednací přesně tak jak je uvedeno ve "
          "výzvě)."}},
        {"a rapid answer without a reference", {{"vyzva_odp", "B"}}, {},
         {"Je vyplněna Rychlá odpověď na výzvu, ale není vyplněno Číslo jednací výzvy."}},
        {"a data-box identifier of 6 characters", {}, {{"id_dats", "abc123"}},
         {"Položka ID datové schránky musí mít délku 7 znaků (ověřte zda není chybně, místo ID datové schránky, "
          "vyplněno uživatelské jméno pro přihlášování do datové schránky)."}},
        {"a data-box identifier of 8 characters", {}, {{"id_dats", "abcd1234"}},
         {"Položka ID datové schránky musí mít délku 7 znaků."}},
        {"a data-box identifier of 7 characters", {}, {{"id_dats", "abcd123"}}, {}},
        {"a natural person signing with the code of a company", {},
         {{"zast_kod", "4c"}, {"zast_typ", "F"}, {"zast_prijmeni", "Dvořák"}, {"zast_jmeno", "Petr"},
          {"zast_dat_nar", "01.01.1970"}, {"opr_prijmeni", "-"}, {"opr_jmeno", "-"}, {"opr_postaveni", "-"}},
         {"Podepisující osobou nemůže být Fyzická osoba pokud je vybrán Kód podepisující osoby 4c: právnická osoba "
          "vykonávající daňové poradenství."}},
        {"a company signing with code 4b", {},
         {{"zast_kod", "4b"}, {"zast_typ", "P"}, {"zast_nazev", "Poradci"}, {"zast_ic", "25596641"}},
         {"Podepisující osobou nemůže být Právnická osoba pokud je vybrán Kód podepisující osoby 4b: fyzická osoba "
          "daňový poradce nebo advokát."}},
        {"a natural person signing without birth date or adviser number", {},
         {{"zast_typ", "F"}, {"zast_prijmeni", "Dvořák"}, {"zast_jmeno", "Petr"}, {"opr_prijmeni", "-"},
          {"opr_jmeno", "-"}, {"opr_postaveni", "-"}},
         {"Pokud je podepisující osobou fyzická osoba musí být vyplněno Datum narození nebo Evidenční číslo daňového "
          "poradce."}},
        {"year 2015", {{"rok", "2015"}}, {},
         {"Tento formulář lze použít pouze pro období od 1.1.2016 (za předchozí období se podává Výpis z evidence "
          "pro daňové účely)."}},
        {"year 2016", {{"rok", "2016"}}, {}, {}},
        {"month and quarter", {{"ctvrt", "1"}}, {}, {"Položky Měsíc a Čtvrtletí nemohou být vyplněny obě současně."}},
        {"a legal person's quarter", {{"mesic", "-"}, {"ctvrt", "2"}, {"d_poddp", "15.07.2024"}}, {},
         {"Kontrolní hlášení za právnickou osobu je vždy podáváno měsičně."}},
        {"a natural person's quarter", {{"mesic", "-"}, {"ctvrt", "2"}, {"d_poddp", "15.07.2024"}}, NaturalPerson,
         {}},
        {"a legal person's period dates", {{"zdobd_od", "01.01.2024"}}, {},
         {"Položka Období - od se pro právnickou osobu nevyplňuje (právnická osoba podává vždy za celý měsíc)."}},
        {"no kind of taxpayer", {}, {{"typ_ds", "-"}, {"zkrobchjm", "-"}, {"opr_prijmeni", "-"}, {"opr_jmeno", "-"},
                                    {"opr_postaveni", "-"}},
         {"Není označen typ daňového subjektu."}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // No kind is passed, so the page is built for Kohla2016. The data-box cases depend on
        // this, since the 2024 page gives no report on that identifier.
        TKohlaHeaderPage page(Statement(test.Header, test.Subject));
        QStringList reports = page.Reports();
        QStringList expected = test.Expected;
        // Sorting both lists makes the order of the reports irrelevant, while a missing, extra or
        // repeated report still fails.
        reports.sort();
        expected.sort();
        EXPECT_EQ(reports, expected);
    }
}

TEST(TKohlaHeaderBlank2016, TheDataBoxIdentifierIsOnlyOnStatementsBefore2024)
{
    // Six characters are one too few, which the 2016 page reports. The value is wrong on purpose:
    // the empty report list of the 2024 page then shows that its hidden field is not verified.
    const QString records = Statement({}, {{"id_dats", "abc123"}});
    TKohlaHeaderPage earlier(records, Kohla2016);
    EXPECT_TRUE(earlier.Field<TBlankCustomEdit>("edtIdDats").IsVisible());
    earlier.Page->SaveData();
    // Saving keeps the identifier although its length is wrong; a report does not hold the value
    // back.
    EXPECT_EQ(FormValue(*earlier.Document, "VetaP/@id_dats"), "abc123");

    TKohlaHeaderPage later(records, Kohla2024);
    EXPECT_FALSE(later.Field<TBlankCustomEdit>("edtIdDats").IsVisible());
    EXPECT_FALSE(later.Field<TBlankItem>("lblIdDats").IsVisible());
    EXPECT_EQ(later.Reports(), QStringList());
    later.Page->SaveData();
    // The loaded abc123 does not come back under the 2024 kind, so a value the user cannot see is
    // not carried along.
    EXPECT_EQ(FormValue(*later.Document, "VetaP/@id_dats"), "(none)");
}

TEST(TKohlaHeaderBlank2016, TheTaxDictionaryCarriesTheCodeListsOfThePage)
{
    // Needed here because the page is not made through TKohlaHeaderPage, whose constructor
    // registers the kinds but also puts the fixture in place of the page's own dictionary.
    RegisterKohlaKinds();
    const PureRef<TKohlaHeaderBlank2016> page = PureNew<TKohlaHeaderBlank2016>();
    const struct
    {
        const char* Combo;
        // Zero means that the exact size is left open and more than ten entries are enough; any
        // other number must match exactly.
        int Count;
    } combos[] = {{"cbxKhDphForma", 4}, {"cbxVyzvaOdp", 2}, {"cbxZastKod", 12}, {"cbxCUfo", 0},
                  {"cbxCPracufo", 0},   {"cbxStat", 0}};
    for (const auto& combo : combos) {
        const auto* field = page->Box().findChild<TBlankDictionaryCombo*>(QString::fromLatin1(combo.Combo));
        // The pointer is dereferenced on the next line, so a missing combo has to end the test
        // here.
        ASSERT_TRUE(field) << combo.Combo;
        const TXmlDictionary& dictionary = *field->Dictionary();
        EXPECT_FALSE(dictionary.IsPlaceholder(field->DictionaryGroup())) << combo.Combo;
        if (combo.Count > 0)
            EXPECT_EQ(dictionary.GetCount(field->DictionaryGroup()), combo.Count) << combo.Combo;
        else
            EXPECT_GT(dictionary.GetCount(field->DictionaryGroup()), 10) << combo.Combo;
    }
    const TXmlDictionary& dictionary = MfdsDictionary();
    // FixtureDictionary repeats these facts, workplace 2107 being cancelled and belonging to 452,
    // so the tests built on it rest on the same data as the real list.
    EXPECT_TRUE(dictionary.GetEntry("pracUfo2013", "2107").Canceled);
    EXPECT_EQ(dictionary.GetEntry("pracUfo2013", "2107").ForeignKey, "452");
    EXPECT_EQ(dictionary.GetEntry("KohlaDruh", "E").Value, "následné / opravné");
}
