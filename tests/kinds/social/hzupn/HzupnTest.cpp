/*
 * Drives the 2021 HZUPN kind through its document and page classes: creating, loading, editing,
 * checking, saving and sending. Most tests start from one employer's report in XML, change a few
 * controls and look at the reports or at the nodes that SaveData wrote. Where a test opens a
 * second page over the same document, the first has already saved and gone out of scope, so the
 * second shows what the XML holds and not what the controls remembered. The rest cover copying to
 * a new form, the limit on table rows and a complete filing.
 */
#include "foundation/xml/MsXml.h"
#include "store/FilingServices.h"
#include "kinds/social/hzupn/HzupnKinds.h"
#include "kinds/social/hzupn/THzupnBlank2021.h"
#include "kinds/social/hzupn/THzupnDocument2021.h"
#include "tests/kinds/social/TemplateFormsTest.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using THzupnPage = TFormsTestPage<THzupnDocument2021, THzupnBlank2021>;

// Has a decision number, 4 hours worked out of 8 and a return date of 20 November 2026. The tests
// below rely on these values when they change only one side of a rule.
const QString Employer = QStringLiteral(
    "<FormularHZUPN><dokument><hlasZamest>A</hlasZamest><hlasOsoby>N</hlasOsoby>"
    "<cisloPotvrzeni>EA123456</cisloPotvrzeni><kodOSSZ>220</kodOSSZ><datumVystaveni>2026-12-01</datumVystaveni>"
    "</dokument><pojistenec><jmeno>Jan</jmeno><prijmeni>Novák</prijmeni><datumNar>1980-05-04</datumNar></pojistenec>"
    "<zamestnani><nazevZamestnavatel>ACME s.r.o.</nazevZamestnavatel><variabilniSymbol>1234567890</variabilniSymbol>"
    "</zamestnani><potvrzeniZamestnavatele><navratDoPrace>A</navratDoPrace>"
    "<datumNavratDoPrace>2026-11-20</datumNavratDoPrace><pocetOdpracHodinPoslDenPD>4</pocetOdpracHodinPoslDenPD>"
    "<pracovniDobaPoslDenPD>8</pracovniDobaPoslDenPD></potvrzeniZamestnavatele></FormularHZUPN>");

// Several forms can be passed one after another; they become siblings under the same root.
PureRef<THzupnDocument2021> Load(const QString& forms)
{
    return LoadFormsDocument<THzupnDocument2021>(
        HzupnKind2021Id,
        QStringLiteral("<PodaniHZUPN xmlns=\"http://schemas.cssz.cz/nem/HZUPN20\" version=\"1.1\">%1</PodaniHZUPN>")
            .arg(forms));
}

// Gives the element children in document order, without text or comments. A null node gives an
// empty list, so a missing element shows up as a failed comparison.
QStringList ChildNames(const TXmlNode& node)
{
    QStringList names;
    for (TXmlNode child = node ? node.FirstChild() : TXmlNode(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            names << child.LocalName();
    return names;
}

} // namespace

TEST(Hzupn2021, ANewDocumentIsOneEmptyFormIssuedToday)
{
    const PureRef<THzupnDocument2021> document = NewTemplateDocument<THzupnDocument2021>(HzupnKind2021Id);
    const std::vector<PureRef<YLocation>> forms = FormLocations(*document);
    ASSERT_EQ(forms.size(), 1u);
    // With no insured person filled in yet, the caption falls back to the text for an empty form.
    EXPECT_EQ(forms.front()->GetCaption(), QStringLiteral("Prázdný formulář"));
    const TXmlNode form = forms.front()->GetNode();
    EXPECT_EQ(XmlGetText(form, QStringLiteral("dokument/datumVystaveni")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // A new form has no zamestnani element, unlike the loaded employer's report.
    EXPECT_EQ(ChildNames(form), (QStringList{QStringLiteral("dokument"), QStringLiteral("pojistenec"),
                                             QStringLiteral("potvrzeniZamestnavatele")}));
    EXPECT_EQ(document->Xml().DocumentElement().GetAttribute(QStringLiteral("version")), QStringLiteral("1.1"));
}

TEST(Hzupn2021, AnEmptyRowBetweenFilledOnesKeepsItsPlaceAndIsNotSent)
{
    // Must outlive the GetSentence call below, which is expected to put the namespace from this
    // table on the root.
    const TCarriedNamespaces namespaces;
    const PureRef<THzupnDocument2021> document = Load(Employer);
    {
        THzupnPage page(document);
        // Rows 0 and 2 are filled and row 1 is skipped. The gap is saved as meta_empty_interval,
        // while the unused rows after the last filled one leave nothing behind, so there are
        // exactly three children.
        page.Type(QStringLiteral("edtPracovalOd_0"), QStringLiteral("2.11.2026"));
        page.Type(QStringLiteral("edtPracovalDo_0"), QStringLiteral("3.11.2026"));
        page.Type(QStringLiteral("edtPracovalOd_2"), QStringLiteral("9.11.2026"));
        page.Type(QStringLiteral("edtPracovalDo_2"), QStringLiteral("9.11.2026"));
        page.Page->SaveData();
        EXPECT_EQ(ChildNames(page.Location->GetNode().SelectSingleNode(QStringLiteral("praceVeDnech"))),
                  (QStringList{QStringLiteral("interval"), QStringLiteral("meta_empty_interval"),
                               QStringLiteral("interval")}));
    }
    // Without the placeholder the second interval would come back in row 1. Dates typed as
    // 2.11.2026 are held as 2026-11-02.
    THzupnPage reloaded(document);
    EXPECT_EQ(reloaded.Field<TBlankCustomEdit>(QStringLiteral("edtPracovalOd_0")).GetValue(), u"2026-11-02");
    EXPECT_TRUE(reloaded.Field<TBlankCustomEdit>(QStringLiteral("edtPracovalOd_1")).IsEmpty());
    EXPECT_TRUE(reloaded.Field<TBlankCustomEdit>(QStringLiteral("edtPracovalDo_1")).IsEmpty());
    EXPECT_EQ(reloaded.Field<TBlankCustomEdit>(QStringLiteral("edtPracovalOd_2")).GetValue(), u"2026-11-09");
    EXPECT_TRUE(reloaded.Field<TBlankCustomEdit>(QStringLiteral("edtPracovalOd_3")).IsEmpty());

    const TXmlDocument sentence = document->GetSentence();
    EXPECT_EQ(sentence.DocumentElement().NamespaceUri(), QStringLiteral("http://schemas.cssz.cz/nem/HZUPN20"));
    const QByteArray sent = sentence.SaveToBytes();
    // The placeholder exists only in the working document: the sentence keeps the two real
    // intervals and drops everything named meta_.
    EXPECT_EQ(sent.count("<interval>"), 2) << sent.constData();
    EXPECT_FALSE(sent.contains("meta_")) << sent.constData();
}

TEST(Hzupn2021, TheReturnDateFollowsTheKindOfReport)
{
    const PureRef<THzupnDocument2021> document = Load(Employer);
    {
        THzupnPage page(document);
        // One XML element serves two controls. The kind of report decides which of them shows it,
        // so here the employer's control has the date and the insured person's is empty.
        EXPECT_EQ(page.Field<TBlankCustomEdit>(QStringLiteral("edtZamestnanecDatumNavratDoPrace")).GetValue(),
                  u"2026-11-20");
        EXPECT_TRUE(page.Field<TBlankCustomEdit>(QStringLiteral("edtOsobaDatumNavratDoPrace")).IsEmpty());
        page.Field<TBlankMark>(QStringLiteral("mrkHlasOsoby")).SetChecked(true);
        page.Type(QStringLiteral("edtOsobaDatumNavratDoPrace"), QStringLiteral("25.11.2026"));
        page.Page->SaveData();
        // The element held 20 November when loaded and now holds the date from the insured
        // person's control.
        EXPECT_EQ(page.Value(QStringLiteral("potvrzeniZamestnavatele/datumNavratDoPrace")), u"2026-11-25");
    }
    THzupnPage reloaded(document);
    EXPECT_TRUE(reloaded.Field<TBlankMark>(QStringLiteral("mrkHlasOsoby")).Checked());
    // Only mrkHlasOsoby was set, so the two marks exclude each other and the loaded employer's
    // mark has been cleared.
    EXPECT_FALSE(reloaded.Field<TBlankMark>(QStringLiteral("mrkHlasZamest")).Checked());
    EXPECT_EQ(reloaded.Field<TBlankCustomEdit>(QStringLiteral("edtOsobaDatumNavratDoPrace")).GetValue(),
              u"2026-11-25");
    // The employer's copy stays in its own attribute and is not the date sent.
    EXPECT_EQ(reloaded.Value(QStringLiteral("potvrzeniZamestnavatele/datumNavratDoPrace/@meta_zamestnanec")),
              u"2026-11-20");
}

TEST(Hzupn2021, HoursOfTheLastDayMustBeZeroOrNotTogether)
{
    // Reported when the employee returned to work: both numbers must then be zero or both nonzero.
    const QString zeroWarning = QStringLiteral(
        "Položky Počet odpracovaných hodin poslední den DPN a Pracovní doba poslední den DPN musí být obě nulové nebo "
        "obě nenulové.");
    // Reported when the employee didn't return. An empty field then counts the same as zero.
    const QString emptyWarning = QStringLiteral(
        "Položky Počet odpracovaných hodin poslední den DPN a Pracovní doba poslední den DPN musí být obě prázdné "
        "(případně nulové) nebo obě nenulové.");
    struct TCase
    {
        const char* Mark;
        const char* Hours;
        const char* Shift;
        QString Expected;
    };
    // With a return, 0 against 8 is reported, while 0 with 0 and 7,5 with 8 pass; the decimal sign
    // is a comma. Without a return, 0 against an empty field passes, but an empty field against 8
    // is reported with the other text.
    const TCase cases[] = {
        {"mrkNavratDoPraceA", "0", "8", zeroWarning},
        {"mrkNavratDoPraceA", "0", "0", QString()},
        {"mrkNavratDoPraceA", "7,5", "8", QString()},
        {"mrkNavratDoPraceN", "", "", QString()},
        {"mrkNavratDoPraceN", "0", "", QString()},
        {"mrkNavratDoPraceN", "", "8", emptyWarning},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2/%3").arg(QLatin1String(test.Mark), QLatin1String(test.Hours),
                                                     QLatin1String(test.Shift))
                         .toStdString());
        THzupnPage page(Load(Employer));
        page.Field<TBlankMark>(QLatin1String(test.Mark)).SetChecked(true);
        page.Type(QStringLiteral("edtPocetOdpracHodinPoslDenPD"), QLatin1String(test.Hours));
        page.Type(QStringLiteral("edtPracovniDobaPoslDenPD"), QLatin1String(test.Shift));
        // The loaded form carries a return date. For a report without a return the date is cleared
        // and a reason is given instead.
        if (QLatin1String(test.Mark) == u"mrkNavratDoPraceN") {
            page.Type(QStringLiteral("edtZamestnanecDatumNavratDoPrace"), QString());
            page.Type(QStringLiteral("edtDuvodNavratDoPrace"), QStringLiteral("dovolená"));
        }
        const QStringList reports = page.Reports();
        // When nothing is expected, neither warning may appear. When one is expected, this line
        // accepts either of them and the next check makes sure that it is the right one.
        EXPECT_EQ(reports.contains(zeroWarning) || reports.contains(emptyWarning), !test.Expected.isEmpty())
            << reports.join(u'\n').toStdString();
        if (!test.Expected.isEmpty()) {
            EXPECT_TRUE(reports.contains(test.Expected));
        }
    }
}

TEST(Hzupn2021, TheDecisionNumberIsShortOnlyAbroad)
{
    for (const bool abroad : {false, true}) {
        SCOPED_TRACE(abroad ? "abroad" : "home");
        THzupnPage page(Load(Employer));
        page.Field<TBlankMark>(QStringLiteral("mrkZahranicni")).SetChecked(abroad);
        // Five characters are below the minimum of seven, so the number is reported at home and
        // accepted when the foreign mark is set. It is raised to capitals in both cases.
        page.Type(QStringLiteral("edtCisloPotvrzeni"), QStringLiteral("ab123"));
        EXPECT_EQ(page.Field<TBlankCustomEdit>(QStringLiteral("edtCisloPotvrzeni")).GetValue(), u"AB123");
        const QStringList reports = page.Reports();
        const bool tooShort = std::any_of(reports.begin(), reports.end(), [](const QString& text) {
            return text.contains(u"Číslo rozhodnutí o dočasné pracovní neschopnosti");
        });
        EXPECT_EQ(tooShort, !abroad) << reports.join(u'\n').toStdString();
    }
}

TEST(Hzupn2021, AnInsuredPersonsReportLosesTheEmployerAndItsConfirmation)
{
    const PureRef<THzupnDocument2021> document = NewTemplateDocument<THzupnDocument2021>(HzupnKind2021Id);
    THzupnPage page(document);
    page.Field<TBlankMark>(QStringLiteral("mrkHlasOsoby")).SetChecked(true);
    page.Type(QStringLiteral("edtPrijmeni"), QStringLiteral("svobodová"));
    page.Type(QStringLiteral("edtJmeno"), QStringLiteral("Eva"));
    page.Type(QStringLiteral("edtOsobaDatumNavratDoPrace"), QStringLiteral("1.12.2026"));
    page.Page->SaveData();
    const TXmlNode form = page.Location->GetNode();
    // The form has no zamestnani element, because an insured person's report names no employer.
    EXPECT_EQ(ChildNames(form), (QStringList{QStringLiteral("dokument"), QStringLiteral("pojistenec"),
                                             QStringLiteral("potvrzeniZamestnavatele")}));
    // The surname was typed in lower case and is saved with its first letter raised.
    EXPECT_EQ(XmlGetText(form, QStringLiteral("pojistenec/prijmeni")), u"Svobodová");
    // Of the whole confirmation only the return date is left.
    EXPECT_EQ(ChildNames(form.SelectSingleNode(QStringLiteral("potvrzeniZamestnavatele"))),
              QStringList{QStringLiteral("datumNavratDoPrace")});
    // The employer's fields are no business of this report.
    page.Type(QStringLiteral("edtPocetOdpracHodinPoslDenPD"), QStringLiteral("4"));
    // The field still accepts typing; it is the check that objects to an employer's value in this
    // kind of report.
    EXPECT_TRUE(page.Reports().contains(
        QStringLiteral("Položka Počet odpracovaných hodin poslední den DPN se vyplňuje jen v hlášení zaměstnavatele.")));
}

TEST(Hzupn2021, WorkRowsNeedBothDatesInOrder)
{
    THzupnPage page(Load(Employer));
    // Row 0 has no end date and gives the first report. Row 1 runs from the 9th to the 8th and
    // gives the second. Row 2 begins and ends on the same day, which is allowed.
    page.Type(QStringLiteral("edtPracovalOd_0"), QStringLiteral("5.11.2026"));
    page.Type(QStringLiteral("edtPracovalOd_1"), QStringLiteral("9.11.2026"));
    page.Type(QStringLiteral("edtPracovalDo_1"), QStringLiteral("8.11.2026"));
    page.Type(QStringLiteral("edtPracovalOd_2"), QStringLiteral("9.11.2026"));
    page.Type(QStringLiteral("edtPracovalDo_2"), QStringLiteral("9.11.2026"));
    // The whole list is compared, so the test also fails on an additional report or on a different
    // order.
    EXPECT_EQ(page.Reports(),
              (QStringList{QStringLiteral("Musí být vyplněny obě položky Pracoval od a Pracoval do nebo žádná z nich."),
                           QStringLiteral("Položky Pracoval od-do jsou vyplněny chybně (Pracoval od má pozdější datum "
                                          "než Pracoval do).")}));
}

TEST(Hzupn2021, NewFormsCopyTheEmployerAndOneCorrectedFormIsSubtitled)
{
    const PureRef<THzupnDocument2021> document = Load(Employer);
    // The form passed in is the one copied from. The office, the kind of report and the employer
    // carry over, but the insured person does not.
    const PureRef<YLocation> added = document->NewForm(FormLocations(*document).front().get());
    const TXmlNode form = added->GetNode();
    EXPECT_EQ(XmlGetText(form, QStringLiteral("dokument/kodOSSZ")), u"220");
    EXPECT_EQ(XmlGetText(form, QStringLiteral("dokument/hlasZamest")), u"A");
    EXPECT_EQ(XmlGetText(form, QStringLiteral("zamestnani/variabilniSymbol")), u"1234567890");
    EXPECT_TRUE(XmlGetText(form, QStringLiteral("pojistenec/prijmeni")).isEmpty());

    // replace changes the string in place, so it works on a copy of the constant.
    const PureRef<THzupnDocument2021> corrected =
        Load(QString(Employer).replace(QStringLiteral("</dokument>"),
                                       QStringLiteral("<opravnePodani>A</opravnePodani></dokument>")));
    EXPECT_TRUE(corrected->GetSubtitle().endsWith(QStringLiteral(" - opravné"))) << corrected->GetSubtitle().toStdString();
    EXPECT_FALSE(document->GetSubtitle().contains(u"opravné"));
    EXPECT_EQ(corrected->GetSubjectName(), u"ACME s.r.o.");
    // The XML holds only the office code 220, so the name is found from the code.
    EXPECT_EQ(corrected->GetOfficeName(), u"OSSZ Benešov");
}

TEST(Hzupn2021, AFormWithMoreWorkRowsThanThePageShowsIsRefusedWhole)
{
    const QString row = QStringLiteral("<interval><pracovalOd>2026-11-02</pracovalOd><pracovalDo>2026-11-02</pracovalDo>"
                                       "</interval>");
    // Nine filled rows and one placeholder make ten, which is the most the page shows. The
    // placeholder counts as a row because it takes up a place on the page.
    const QString ten = QString(Employer).replace(QStringLiteral("</FormularHZUPN>"),
                                                  QStringLiteral("<praceVeDnech>") + row.repeated(9) +
                                                      QStringLiteral("<meta_empty_interval/></praceVeDnech></FormularHZUPN>"));
    EXPECT_EQ(FormLocations(*Load(ten)).size(), 1u);
    // One more row after the placeholder makes eleven.
    const QString eleven = QString(ten).replace(QStringLiteral("<meta_empty_interval/>"),
                                                QStringLiteral("<meta_empty_interval/>") + row);
    try {
        // The first form is within the limit and the second is not, hence form 2 in the message.
        // The exception ends the whole load, so the good form isn't opened on its own.
        Load(Employer + eleven);
        ADD_FAILURE() << "loaded";
    } catch (const EDocumentLimitsExceeded& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tabulka \"Práce ve dnech\" na formuláři 2 má více řádků (11) než je "
                                              "podporováno programem (10)."));
    }
}

TEST(Hzupn2021, AFilingOfTwoFormsSavesBackUnchanged)
{
    // The last argument is the common stem of the golden files: the filing as received, as saved
    // and as sent.
    ExpectTemplateFormsSavedBack<THzupnDocument2021, THzupnBlank2021>(HzupnKind2021Id, QStringLiteral("hzupn"),
                                                                      QStringLiteral("CSSZ_HZUPN_2021-two"));
}
