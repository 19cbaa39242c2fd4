/*
 * Checks the 2020 HZUPN kind, which pairs the document class of 2021 with a page class of its own.
 * Tests load a document from XML, open a page over it, type into controls by name and then read
 * the reports or the saved XML. The cases concentrate on what differs from 2021, above all the
 * missing foreign mark and its effect on the decision number, and then confirm that other checks
 * and the saving of a whole filing still work.
 */
#include "foundation/xml/MsXml.h"
#include "kinds/social/hzupn/HzupnKinds.h"
#include "kinds/social/hzupn/THzupnBlank2020.h"
#include "kinds/social/hzupn/THzupnDocument2021.h"
#include "tests/kinds/social/TemplateFormsTest.h"

#include <gtest/gtest.h>

namespace {

using THzupnPage2020 = TFormsTestPage<THzupnDocument2021, THzupnBlank2020>;

// There is no cisloPotvrzeni here, so the decision number starts empty and each test that needs
// one types it.
const QString Employer = QStringLiteral(
    "<FormularHZUPN><dokument><hlasZamest>A</hlasZamest><hlasOsoby>N</hlasOsoby>"
    "<kodOSSZ>220</kodOSSZ><datumVystaveni>2020-12-01</datumVystaveni>"
    "</dokument><pojistenec><jmeno>Jan</jmeno><prijmeni>Novák</prijmeni><datumNar>1980-05-04</datumNar></pojistenec>"
    "<zamestnani><nazevZamestnavatel>ACME s.r.o.</nazevZamestnavatel><variabilniSymbol>1234567890</variabilniSymbol>"
    "</zamestnani><potvrzeniZamestnavatele><navratDoPrace>A</navratDoPrace>"
    "<datumNavratDoPrace>2020-11-20</datumNavratDoPrace><pocetOdpracHodinPoslDenPD>4</pocetOdpracHodinPoslDenPD>"
    "<pracovniDobaPoslDenPD>8</pracovniDobaPoslDenPD></potvrzeniZamestnavatele></FormularHZUPN>");

// Takes one or more FormularHZUPN elements as text and puts them under a root with the namespace
// and version of this kind.
PureRef<THzupnDocument2021> Load(const QString& forms)
{
    return LoadFormsDocument<THzupnDocument2021>(
        HzupnKind2020Id,
        QStringLiteral("<PodaniHZUPN xmlns=\"http://schemas.cssz.cz/nem/HZUPN20\" version=\"2020.0\">%1</PodaniHZUPN>")
            .arg(forms));
}

} // namespace

TEST(Hzupn2020, ANewDocumentHasTheVersionOfItsTemplateAndNoForeignMark)
{
    const PureRef<THzupnDocument2021> document = NewTemplateDocument<THzupnDocument2021>(HzupnKind2020Id);
    EXPECT_EQ(document->Xml().DocumentElement().GetAttribute(QStringLiteral("version")), QStringLiteral("2020.0"));
    EXPECT_EQ(HzupnTemplateVersion(HzupnTemplate2020), QStringLiteral("2020.0"));
    THzupnPage2020 page(document);
    // The 2021 page has a control of this name, so the null result shows that the 2020 page really
    // leaves it out.
    EXPECT_EQ(page.Page->Box().findChild<TBlankMark*>(QStringLiteral("mrkZahranicni")), nullptr);
    page.Page->SaveData();
    // Saving must not create the element either, although the document class is shared with the
    // kind that has the mark.
    EXPECT_FALSE(page.Location->GetNode().SelectSingleNode(QStringLiteral("dokument/zahranicni")));
}

// Without the foreign mark nothing relaxes the decision number: it is
// mandatory, of digits and capitals, and at least 7 characters long.
TEST(Hzupn2020, TheDecisionNumberIsAlwaysMandatoryAndAtLeastSevenLong)
{
    struct TCase
    {
        const char* Typed;
        const char* Stored;
        bool Reported;
    };
    // "ab123" has 5 characters and is too short, while "ab12345" has exactly the 7 required. The
    // 18 characters with "č" show that accented letters are raised to capitals and accepted. "ab
    // 12345" is long enough at 8, but its space is refused.
    const TCase cases[] = {
        {"", "", true},
        {"ab123", "AB123", true},
        {"ab12345", "AB12345", false},
        {"čx1234567890123456", "ČX1234567890123456", false},
        {"ab 12345", "AB 12345", true},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Typed);
        // A fresh document and page for each case keep one typed number from affecting the next.
        THzupnPage2020 page(Load(Employer));
        page.Type(QStringLiteral("edtCisloPotvrzeni"), QString::fromUtf8(test.Typed));
        EXPECT_EQ(page.Field<TBlankCustomEdit>(QStringLiteral("edtCisloPotvrzeni")).GetValue(),
                  QString::fromUtf8(test.Stored));
        const QStringList reports = page.Reports();
        // Looks only for the name of the item, so reports about other fields don't decide the
        // result.
        const bool reported = std::any_of(reports.begin(), reports.end(), [](const QString& text) {
            return text.contains(u"Číslo rozhodnutí o dočasné pracovní neschopnosti");
        });
        EXPECT_EQ(reported, test.Reported) << reports.join(u'\n').toStdString();
    }
}

// The checks of 11.2021 after the decision number hold unchanged.
TEST(Hzupn2020, TheOtherChecksAreThoseOfTheNextPeriod)
{
    THzupnPage2020 page(Load(Employer));
    page.Type(QStringLiteral("edtCisloPotvrzeni"), QStringLiteral("EA12345"));
    // The loaded form has a working time of 8 hours, so zero hours worked leaves one of the pair
    // zero and the other not.
    page.Type(QStringLiteral("edtPocetOdpracHodinPoslDenPD"), QStringLiteral("0"));
    // The row starts on 5 November and ends on the 4th, which breaks the order of the dates.
    page.Type(QStringLiteral("edtPracovalOd_0"), QStringLiteral("5.11.2020"));
    page.Type(QStringLiteral("edtPracovalDo_0"), QStringLiteral("4.11.2020"));
    const QStringList reports = page.Reports();
    const auto has = [&reports](const char* text) {
        return std::any_of(reports.begin(), reports.end(),
                           [text](const QString& report) { return report.contains(QString::fromUtf8(text)); });
    };
    EXPECT_TRUE(has("musí být obě nulové nebo obě nenulové")) << reports.join(u'\n').toStdString();
    EXPECT_TRUE(has("Položky Pracoval od-do jsou vyplněny chybně")) << reports.join(u'\n').toStdString();
}

TEST(Hzupn2020, AFilingOfTwoFormsSavesBackUnchanged)
{
    ExpectTemplateFormsSavedBack<THzupnDocument2021, THzupnBlank2020>(HzupnKind2020Id, QStringLiteral("hzupn"),
                                                                      QStringLiteral("CSSZ_HZUPN_2020-two"));
}
