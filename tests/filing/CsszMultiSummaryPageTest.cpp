/*
 * Checks the HTML summary that TCsszMultiSummaryPage writes for a filing of several forms. Filing
 * builds the input XML with two gaps for the street and the company number; the fixture's Write
 * loads it, sets up the page, lets it write its file and returns the decoded text. The tests look
 * for exact pieces of HTML, line ends included, and for pieces that must be absent when the filing
 * lacks the data.
 */
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "foundation/object/Pure.h"
#include "foundation/xml/MsXml.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/filing/TestPvsSubmission.h"
#include "tests/store/TestAppPaths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A PVPOJ-like document: a VENDOR and SENDER before the employer's data and
// the given number of forms, each a page with its caption.
QString Filing(int forms)
{
    // %1 and %2 stay open here; the tests fill them with the street and the company number.
    QString xml = QStringLiteral("<PVPOJ><VENDOR productName=\"Dokalis\"/><SENDER ISDSreport=\"3\"/>"
                                 "<zamestnavatel vs=\"1234567890\"><nazev>Pekárna &lt;Čížek&gt;</nazev>"
                                 "<ulice>%1</ulice><cp>12</cp><obec>Praha 1</obec><psc>11000</psc><ic>%2</ic>"
                                 "</zamestnavatel>");
    // The number fills both gaps of a form: form 2 becomes Novák 2 with rc 800102. The piece is
    // filled before it is appended, so the open gaps of the header are not touched.
    for (int i = 1; i <= forms; ++i)
        xml += QStringLiteral("<pojistenec page=\"TPvpojPage\" caption=\"Novák %1\" rc=\"80010%1\" kod=\"A\"/>").arg(i);
    return xml + QStringLiteral("</PVPOJ>");
}

class CsszMultiSummaryPageTest : public ::testing::Test
{
protected:
    QString Write(const QString& xml, bool columns, bool address)
    {
        const PureRef<TKindFactory> kind = SupportKind(QStringLiteral("CSSZ_PVPOJ_2025"));
        const PureRef<TTestFilingDocument> document(
            PureRef<YDocument>(kind->CreateDocument())->AsObject<TTestFilingDocument>());
        TXmlDocument dom = GlobalMsXml().CreateDocument();
        EXPECT_TRUE(dom.LoadXml(xml));
        document->LoadXml(dom);
        const PureRef<TTestPvsSubmission> submission = PureNew<TTestPvsSubmission>(kind, document);
        submission->Description = QStringLiteral("Březen");
        TCsszMultiSummaryPage page;
        page.Document = document.get();
        page.Submission = submission;
        // "nazev" names a child element and "@vs" an attribute; both are found on the employer's
        // element, not on the root.
        page.NamePath = QStringLiteral("nazev");
        page.VariableSymbolPath = QStringLiteral("@vs");
        page.CompanyIdPath = QStringLiteral("ic");
        if (address) {
            page.StreetPath = QStringLiteral("ulice");
            page.HouseNumberPath = QStringLiteral("cp");
            page.TownPath = QStringLiteral("obec");
            page.PostCodePath = QStringLiteral("psc");
        }
        if (columns) {
            // A column is written as heading|path, and the second one has a third part. Its cell
            // is expected to be empty although the forms carry kod="A": the raw value does not
            // reach the page.
            page.Column1 = QStringLiteral("Rodné číslo|@rc");
            page.Column2 = QStringLiteral("Kód|@kod|Pvpoj2025_Neznama");
        }
        page.WriteContent();
        QFile file(page.Folder() + page.FileName());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The file is in the ANSI code page, so its bytes must be decoded before Czech text can be
        // compared.
        return AnsiDecode(file.readAll());
    }

    TestAppPaths Paths;
};

} // namespace

TEST_F(CsszMultiSummaryPageTest, WritesTheSubjectAndTheTableOfForms)
{
    const QString page = Write(Filing(2).arg(QStringLiteral("Dlouhá"), QStringLiteral("12345678")), true, true);
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Přehled o výši pojistného - souhrn</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>Přehled o výši pojistného</h1>")));
    // The name has to be escaped again for HTML after the XML was parsed; a bare < would start a
    // tag.
    EXPECT_TRUE(page.contains(QStringLiteral("<p>\r\n<b>Pekárna &lt;Čížek&gt;</b><br>\r\nDlouhá 12, Praha 1, 11000<br>\r\n"
                                             "IČ: 12345678, Variabilní symbol: 1234567890\r\n</p>")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Březen")));
    EXPECT_TRUE(page.contains(QStringLiteral("<th>Jméno</th>\r\n<th style=\"padding-right: 20px\">Rodné číslo</th>\r\n"
                                             "<th>Kód</th>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<tr>\r\n<td>Novák 2&nbsp;&nbsp;&nbsp;</td>\r\n<td>800102</td>\r\n"
                                             "<td></td>\r\n</tr>")))
        << page.toStdString();
}

TEST_F(CsszMultiSummaryPageTest, AddressAndStatisticsAppearAsTheFilingHasThem)
{
    struct TCase
    {
        const char* Name;
        int Forms;
        QString Street;
        QString CompanyId;
        bool Address;
        QString Expected;
        bool Statistics;
    };
    // Empty parts go together with their labels: without a street the house number gets "č.p.",
    // and without a company number "IČ:" and its comma are gone. Five and six forms lie on the two
    // sides of the point where the statistics start.
    const TCase cases[] = {
        {"five forms, no street", 5, QString(), QString(), true,
         QStringLiteral("č.p. 12, Praha 1, 11000<br>\r\nVariabilní symbol: 1234567890"), false},
        {"six forms, no address", 6, QStringLiteral("Dlouhá"), QStringLiteral("1"), false,
         QStringLiteral("<br>\r\nIČ: 1, Variabilní symbol"), true},
        {"no forms", 0, QString(), QString(), false, QStringLiteral("<br>\r\nVariabilní symbol"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString page = Write(Filing(c.Forms).arg(c.Street, c.CompanyId), false, c.Address);
        EXPECT_TRUE(page.contains(c.Expected)) << page.toStdString();
        EXPECT_EQ(page.contains(QStringLiteral("<h2>Statistika</h2>\r\n<p>\r\nCelkový počet formulářů: 6\r\n</p>")),
                  c.Statistics);
        EXPECT_EQ(page.contains(QStringLiteral("Přehled formulářů")), c.Forms > 0);
        EXPECT_FALSE(page.contains(QStringLiteral("Rodné číslo")));
        EXPECT_TRUE(page.endsWith(QStringLiteral("</body>\r\n</html>\r\n")));
    }
}
