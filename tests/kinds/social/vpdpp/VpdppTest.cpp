/*
 * Runs gtest cases on filings written as XML strings. Form makes one form, Load wraps a run of
 * such forms in the filing's root element, and TVpdppPage shows the result so that a test can type
 * into fields, store them and read the reports. Other cases skip the page and ask the document
 * itself for new forms, captions and its check across forms. The tests build their own documents,
 * so they share no state and can run in any order, provided the kind has been registered by the
 * test environment first.
 */
#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/FormPages.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/vpdpp/TVpdppBlank2024.h"
#include "kinds/social/vpdpp/TVpdppDocument2024.h"
#include "kinds/social/vpdpp/VpdppKinds.h"
#include "tests/kinds/social/TemplateFormsTest.h"

#include <gtest/gtest.h>

namespace {

using TVpdppPage = TFormsTestPage<TVpdppDocument2024, TVpdppBlank2024>;

// The vykaz fragment lands before the fixed zamestnaniOd and kodDpp, and the zamestnanec fragment
// after the names. With both empty the form still has its header, employer and names, so a case
// states just what it is about.
QString Form(const QString& vykaz, const QString& zamestnanec = QString(),
             const QString& vs = QStringLiteral("1234567890"))
{
    // The placeholders are numbered by argument, not by position: %3 comes first in the text. The
    // three-argument arg fills them in one pass, so a percent sign inside a fragment is not taken
    // for a placeholder.
    return QStringLiteral("<formularVpdpp><hlavicka><obdobiMesic>03</obdobiMesic><obdobiRok>2026</obdobiRok>"
                          "<kodOssz>220</kodOssz></hlavicka><zamestnavatel><nazev>ACME s.r.o.</nazev>"
                          "<ico>25596641</ico><vs>%3</vs></zamestnavatel><zamestnanec><prijmeni>Černý</prijmeni>"
                          "<jmeno>Josef</jmeno>%2</zamestnanec><vykazPrijmu>%1<zamestnaniOd>2026-01-05</zamestnaniOd>"
                          "<kodDpp>T</kodDpp></vykazPrijmu></formularVpdpp>")
        .arg(vykaz, zamestnanec, vs);
}

// Takes one form or several joined by plain concatenation. The default namespace on the root
// covers the forms too, which is why Form writes no prefix or xmlns of its own.
PureRef<TVpdppDocument2024> Load(const QString& forms)
{
    return LoadFormsDocument<TVpdppDocument2024>(
        VpdppKind2024Id, QStringLiteral("<podaniVpdpp xmlns=\"%1\">%2</podaniVpdpp>").arg(VpdppTestNamespace, forms));
}

// Skips text and comments, so indentation does not affect a comparison. The names keep document
// order, and the tests compare that order as well.
QStringList ChildNames(const TXmlNode& node)
{
    QStringList names;
    for (TXmlNode child = node.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            names << child.LocalName();
    return names;
}

} // namespace

// The whole report list is compared, so an unexpected extra report fails a case just as a missing
// one does.
TEST(Vpdpp2024, TheActionAndTheCitizenshipDecideWhatMustBeFilled)
{
    // The reports of one rule differ in the item's name alone, so the cases fill it in through
    // arg.
    const QString mandatoryWithoutNumber = QStringLiteral("Pokud není vyplněno Rodné číslo je položka %1 povinná");
    const QString storno = QStringLiteral("Položka %1 nesmí být pro akci Storno vyplněna");
    struct TCase
    {
        const char* Name;
        QString Vykaz;
        QString Zamestnanec;
        // The order counts, and an empty list means that the page must give no report.
        QStringList Expected;
    };
    // The first three cases share the same action and income and differ in the person. SK without
    // a birth number asks for four birth details, SK with those details gives no report, and CZ
    // asks for the birth number itself. The other cases carry a birth number, which keeps those
    // reports out of their lists.
    const TCase cases[] = {
        {"a foreigner starting without a birth number", QStringLiteral("<akce>2</akce><prijmyZuctovane>4000</prijmyZuctovane>"),
         QStringLiteral("<statniObcanstvi>SK</statniObcanstvi>"),
         {mandatoryWithoutNumber.arg(QStringLiteral("Datum narození")),
          mandatoryWithoutNumber.arg(QStringLiteral("Místo narození")),
          mandatoryWithoutNumber.arg(QStringLiteral("Pohlaví")),
          mandatoryWithoutNumber.arg(QStringLiteral("Rodné příjmení"))}},
        {"a foreigner starting with his birth details",
         QStringLiteral("<akce>2</akce><prijmyZuctovane>4000</prijmyZuctovane>"),
         QStringLiteral("<datumNarozeni>1990-04-01</datumNarozeni><mistoNarozeni>Žilina</mistoNarozeni>"
                        "<pohlavi>M</pohlavi><rodnePrijmeni>Čierny</rodnePrijmeni><statniObcanstvi>SK</statniObcanstvi>"),
         {}},
        {"a Czech starting without a birth number", QStringLiteral("<akce>2</akce><prijmyZuctovane>4000</prijmyZuctovane>"),
         QStringLiteral("<statniObcanstvi>CZ</statniObcanstvi>"),
         {QStringLiteral("Povinná položka Rodné číslo není vyplněna.")}},
        {"a monthly report without its income", QStringLiteral("<akce>1</akce>"),
         QStringLiteral("<rodneCislo>9004011236</rodneCislo>"),
         {QStringLiteral("Povinná položka Příjmy zúčtované zaměstnavatelem zaměstnanci není vyplněna.")}},
        {"a cancellation with an income", QStringLiteral("<akce>5</akce><prijmyZuctovane>4000</prijmyZuctovane>"),
         QStringLiteral("<rodneCislo>9004011236</rodneCislo>"),
         {storno.arg(QStringLiteral("Příjmy zúčtované zaměstnavatelem zaměstnanci"))}},
        {"a cancellation with the income after the end marked",
         QStringLiteral("<akce>5</akce><prijemPoSkonceni>false</prijemPoSkonceni>"),
         QStringLiteral("<rodneCislo>9004011236</rodneCislo>"),
         {storno.arg(QStringLiteral("Příjem po skončení zaměstnání"))}},
        {"a correction with an income after the end, without the end",
         QStringLiteral("<akce>4</akce><prijmyZuctovane>100</prijmyZuctovane><prijemPoSkonceni>1</prijemPoSkonceni>"),
         QStringLiteral("<rodneCislo>9004011236</rodneCislo>"),
         {QStringLiteral("Pro akce Výkaz příjmů a Oprava musí být položka Datum skončení zaměstnání vyplněna pokud je "
                         "zaškrtnuto Příjem po skončení zaměstnání - Ano")}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // A new document and page for each case, so nothing typed or loaded earlier can reach the
        // next one.
        TVpdppPage page(Load(Form(test.Vykaz, test.Zamestnanec)));
        EXPECT_EQ(page.Reports(), test.Expected);
    }
}

TEST(Vpdpp2024, TheMonthIsWrittenWithTwoDigitsAndTheYearIsBounded)
{
    const PureRef<TVpdppDocument2024> document = Load(Form(QStringLiteral("<akce>1</akce><prijmyZuctovane>1</prijmyZuctovane>"),
                                                           QStringLiteral("<rodneCislo>9004011236</rodneCislo>")));
    TVpdppPage page(document);
    page.Type(QStringLiteral("edtObdobiMesic"), QStringLiteral("3"));
    // Value looks at the stored form, so the typed 3 has to be saved before it can be compared as
    // 03.
    page.Page->SaveData();
    EXPECT_EQ(page.Value(QStringLiteral("hlavicka/obdobiMesic")), u"03");
    // The years just outside the range, 1999 and 2051. The test looks for the item's name among
    // the reports and leaves the rest of the wording open.
    for (const char* year : {"1999", "2051"}) {
        page.Type(QStringLiteral("edtObdobiRok"), QLatin1String(year));
        const QStringList reports = page.Reports();
        EXPECT_TRUE(std::any_of(reports.begin(), reports.end(),
                                [](const QString& text) { return text.contains(u"Období - rok"); }))
            << year << ": " << reports.join(u'\n').toStdString();
    }
    // 2050 is still accepted, and the empty list shows that the rest of the form is valid, so the
    // earlier reports came from the year.
    page.Type(QStringLiteral("edtObdobiRok"), QStringLiteral("2050"));
    EXPECT_EQ(page.Reports(), QStringList());
}

TEST(Vpdpp2024, ANewFilingHoldsTheMandatoryElementsAndASavedFormLosesTheEmptyOptionalOnes)
{
    const PureRef<TVpdppDocument2024> document = NewTemplateDocument<TVpdppDocument2024>(VpdppKind2024Id);
    const std::vector<PureRef<YLocation>> forms = FormLocations(*document);
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms.front()->GetCaption(), u"Prázdný formulář");
    const TXmlNode form = forms.front()->GetNode();
    EXPECT_EQ(ChildNames(form.SelectSingleNode(QStringLiteral("zamestnanec"))),
              (QStringList{QStringLiteral("prijmeni"), QStringLiteral("jmeno")}));
    EXPECT_EQ(ChildNames(form.SelectSingleNode(QStringLiteral("vykazPrijmu"))),
              (QStringList{QStringLiteral("akce"), QStringLiteral("zamestnaniOd"), QStringLiteral("kodDpp")}));

    TVpdppPage page(document);
    page.Type(QStringLiteral("edtPrijmeni"), QStringLiteral("černý"));
    page.Type(QStringLiteral("edtPrijmyZuctovane"), QStringLiteral("9500"));
    page.Page->SaveData();
    const TXmlNode saved = page.Location->GetNode();
    // The typed income now has an element, placed after kodDpp. Optional fields left empty gained
    // none.
    EXPECT_EQ(ChildNames(saved.SelectSingleNode(QStringLiteral("vykazPrijmu"))),
              (QStringList{QStringLiteral("akce"), QStringLiteral("zamestnaniOd"), QStringLiteral("kodDpp"),
                           QStringLiteral("prijmyZuctovane")}));
    // jmeno was not typed, yet it stays: a mandatory element is kept even when empty.
    EXPECT_EQ(ChildNames(saved.SelectSingleNode(QStringLiteral("zamestnanec"))),
              (QStringList{QStringLiteral("prijmeni"), QStringLiteral("jmeno")}));
    // The locations are collected again after saving. The caption has changed from the placeholder
    // to the surname, which was typed in lower case and comes back capitalised.
    EXPECT_EQ(FormLocations(*document).front()->GetCaption(), u"Černý");
}

TEST(Vpdpp2024, ASecondFormTakesTheEmployerAndTheFormsMustAgreeOnIt)
{
    const QString vykaz = QStringLiteral("<akce>1</akce><prijmyZuctovane>1</prijmyZuctovane>");
    const QString person = QStringLiteral("<rodneCislo>9004011236</rodneCislo>");
    const PureRef<TVpdppDocument2024> document = Load(Form(vykaz, person));
    // The first form's location is the pattern for the new one. The office code and the employer
    // are carried over, while the month is left for the user.
    const PureRef<YLocation> added = document->NewForm(FormLocations(*document).front().get());
    const TXmlNode form = added->GetNode();
    EXPECT_EQ(XmlGetText(form, QStringLiteral("hlavicka/kodOssz")), u"220");
    EXPECT_EQ(XmlGetText(form, QStringLiteral("zamestnavatel/nazev")), u"ACME s.r.o.");
    EXPECT_EQ(XmlGetText(form, QStringLiteral("zamestnavatel/ico")), u"25596641");
    EXPECT_EQ(XmlGetText(form, QStringLiteral("zamestnavatel/vs")), u"1234567890");
    EXPECT_TRUE(XmlGetText(form, QStringLiteral("hlavicka/obdobiMesic")).isEmpty());

    // Passes an empty page list and an empty location, so what comes back is the document's own
    // check rather than a page's.
    const auto check = [](TVpdppDocument2024& filing) {
        TFormPageList pages;
        TDocumentReportList reports;
        filing.VerifyDocument(EmptyLocation().get(), pages, reports);
        return ReportTexts(reports);
    };
    // The two forms differ in the employer's vs alone, so exactly one report is expected.
    const PureRef<TVpdppDocument2024> differing =
        Load(Form(vykaz, person) + Form(vykaz, person, QStringLiteral("9999999999")));
    const QStringList reports = check(*differing);
    ASSERT_EQ(reports.size(), 1) << reports.join(u'\n').toStdString();
    EXPECT_TRUE(reports.front().contains(u"Variabilní symbol")) << reports.front().toStdString();
    // Over the authority's limit of forms the base check reports alone.
    const PureRef<TVpdppDocument2024> tooMany =
        Load(Form(vykaz, person).repeated(TCsszMultiDocument::MaxFormCount) +
             Form(vykaz, person, QStringLiteral("9999999999")));
    // MaxFormCount equal forms plus one with another vs: one form too many and a disagreement at
    // once. The single report must not be the one about the vs.
    const QStringList limitReports = check(*tooMany);
    ASSERT_EQ(limitReports.size(), 1) << limitReports.join(u'\n').toStdString();
    EXPECT_FALSE(limitReports.front().contains(u"Variabilní symbol")) << limitReports.front().toStdString();
}

TEST(Vpdpp2024, AFilingOfTwoFormsSavesBackUnchanged)
{
    ExpectTemplateFormsSavedBack<TVpdppDocument2024, TVpdppBlank2024>(VpdppKind2024Id, QStringLiteral("vpdpp"),
                                                                      QStringLiteral("CSSZ_VPDPP_2024-two"));
}
