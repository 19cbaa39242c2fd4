/*
 * Renders the pages that explain a rejected ČSSZ filing and compares the HTML with expected pieces
 * of text. A case pairs a filing's forms with an answer body; the page classes for the 2005 and
 * the 2009 answers turn them into a general list of errors and, where needed, a table with links
 * to the forms. The last test clicks such links through a recording browser. The test kind is
 * shared between tests, so its switches are set before a page is written and put back in TearDown.
 */
#include "channels/RegisterChannels.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/cssz/TCsszOutcomePage2005.h"
#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszResponse2005.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "filing/cssz/TCsszDocument.h"
#include "filing/cssz/TCsszKind.h"
#include "filing/cssz/TCsszOffice.h"
#include "foundation/object/Pure.h"
#include "store/TPvsSubmission.h"
#include "tests/channels/CsszOutcomeTestKind.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/TestCsszGateway.h"
#include "tests/support/kinds/RecordingBrowser.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The pages' results alone, as the outcome frame has them written for a
// rejected filing.
template <class TPage>
class TResultsOf : public TPage
{
public:
    // Takes the steps in the order the page needs: the filing and its document first, then the
    // folder and the file, then the results. The return value is the page's text, read back from
    // disk.
    QString Write(const PureRef<TPvsSubmission>& filing)
    {
        this->Submission = filing;
        this->Document = PureRef<YDocument>(filing->GetDocument())->template AsObject<TDocument>();
        this->OpenInSystemTemp();
        this->CreateFile(QStringLiteral("Main.htm"));
        this->WriteResults(nullptr);
        // The file is closed before it is read, so that everything written is on disk.
        this->Close();
        QFile file(this->Folder() + this->FileName());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The page is not written in UTF-8, so its bytes have to be decoded before they are
        // compared with the expected Czech texts.
        return AnsiDecode(file.readAll());
    }
};

// An error of a 2009 answer, tied to a form by its sequence number. An empty number makes it an
// error of the whole filing.
TTestResultItem Item(const QString& sqnr, const QString& errNum, const QString& errMsg)
{
    return {sqnr, QStringLiteral("ERROR"), errNum, errMsg, QString()};
}

// A record of a 2005 protocol, which has no sequence number. The first column carries the birth
// number, and the page finds the forms by it.
TTestResultItem Record(const QString& col1, const QString& result, const QString& errNum, const QString& errMsg)
{
    return {QString(), result, errNum, errMsg, col1};
}

// The application's error of a 2005 protocol raised by the ČSSZ itself, so
// that the records are shown.
QByteArray ProtocolBody(const QList<TTestResultItem>& records)
{
    // The ready-made body names AAS as the source of the error. Only that element is exchanged,
    // and the records stay as they were given.
    return TestCsszErrorResponseBody(records, 2, QStringLiteral("Chyby v údajích"))
        .replace("<RaisedBy>AAS</RaisedBy>", "<RaisedBy>CSSZ</RaisedBy>");
}

// Goes into a filing as its GovTalk errors, separate from the answer's body.
const QString FatalError = QStringLiteral("<Error><RaisedBy>Gateway</RaisedBy><Number>1001</Number><Type>fatal</Type>"
                                          "<Text>Schema</Text></Error>");

class CsszOutcomePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterCsszOutcomeTestKind();
        RegisterChannels(FData.Path());
    }
    // The services are emptied, and the two switches go back to their defaults because the kind
    // outlives the fixture. A test that sets Format2005 would otherwise change the tests that run
    // after it.
    void TearDown() override
    {
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        GovTalkCommunicatorService.Set({});
        CsszOfficeSetupService.Set({});
        MissingFormWarningService.Set({});
        FilingServices.Set({});
        Kind().Format2005 = false;
        Kind().ReportsErrorCode = true;
    }

    // Returns the shared kind itself, not a copy, so an assignment through it affects the pages
    // written afterwards.
    static TOutcomeTestKind& Kind() { return *GetOrCreateKind<TOutcomeTestKind>(); }
    static PureRef<TPvsSubmission> Filing(const QList<QStringList>& forms, const QByteArray& body,
                                          const QString& govTalkErrors = QString())
    {
        return RejectedCsszFiling(forms, body, govTalkErrors);
    }

    TestFolder FData;
    TestAppPaths Paths;
};

// A row holds the name, the birth number and the sequence number. The first and third forms share
// a birth number, so a 2005 record for it fits both. The second name has angle brackets, which
// must come out escaped in the HTML.
const QList<QStringList> ThreeForms = {{QStringLiteral("Adam"), QStringLiteral("8001011234"), QStringLiteral("1")},
                                       {QStringLiteral("Dvořák <ml.>"), QStringLiteral("7552301234"), QStringLiteral("2")},
                                       {QStringLiteral("Nováková"), QStringLiteral("8001011234"), QStringLiteral("3")}};
const QList<QStringList> OneForm = {{QStringLiteral("Adam"), QStringLiteral("8001011234"), QStringLiteral("1")}};

} // namespace

// The wanted texts prove what the page says. The unwanted ones prove that parts which do not
// belong to the case, such as the table or the experts' section, are left out.
TEST_F(CsszOutcomePageTest, AnswersOf2009)
{
    struct TCase
    {
        const char* Name;
        bool ReportsErrorCode;
        QList<QStringList> Forms;
        QByteArray Body;
        QString GovTalkErrors;
        QStringList Present;
        QStringList Absent;
    };
    // In the case with several forms, the item without a number goes to the general list. Items 2
    // and 3 become table rows with the links location:0 and location:1, so the links count the
    // rows that found a form and not the sequence numbers. Item 9 fits no form and is shown with
    // "--" and no link. A filing with one form gets its error in the list and no table.
    const TCase cases[] = {
        {"rejected without any GovTalk error", false, OneForm, TestCsszResultBody({Item({}, {}, QStringLiteral("Chyba"))}),
         {},
         {QStringLiteral("<h1>Při zpracování podání došlo k chybě</h1>"), QStringLiteral("<h2>Chyba při zpracování podání</h2>")},
         {QStringLiteral("ExpertsDetails"), QStringLiteral("Podrobnosti pro odborníky"), QStringLiteral("<table>")}},
        {"the gateway's fatal error", false, OneForm, TestCsszResultBody({}), FatalError,
         {QStringLiteral("<h2>Chyba při GovTalk komunikaci.</h2>"), QStringLiteral("Podrobnosti pro odborníky"),
          QStringLiteral("Schema")},
         {}},
        {"a duplicate", true, OneForm, TestCsszResultBody({}, nullptr, {}, {}, 300, QStringLiteral("Duplicita <podání>.")),
         {},
         {QStringLiteral("<h2>Duplicitní podání - naprosto stejné podání bylo již dříve odesláno<span "
                         "class=\"ExpertsDetails\" style=\"font-weight:normal\">(kód chyby 300)</span></h2>"),
          QStringLiteral("musíte změnit některou položku formuláře"),
          QStringLiteral("<h2>Podrobnosti pro odborníky</h2>\r\nDuplicita &lt;podání&gt;.")},
         {}},
        {"the encryption certificate", true, OneForm,
         TestCsszResultBody({}, nullptr, {}, {}, 17810, QStringLiteral("Nelze dešifrovat...")), {},
         {QStringLiteral("<h2>Nelze dešifrovat<span"), QStringLiteral("\"CsszEncrypt.cer\""),
          QStringLiteral("<font color=\"#007000\">Vystaven pro</font>")},
         {QStringLiteral("Podrobnosti pro odborníky")}},
        {"an unknown general error", true, OneForm,
         TestCsszResultBody({}, nullptr, {}, {}, 5, QStringLiteral("Chybný <údaj> 'Jméno'")), {},
         {QStringLiteral("<ul>\r\n<li>Chybný &lt;údaj&gt; <span class=\"Name\">Jméno</span>"),
          QStringLiteral("<li>Podání nebylo přijato, opravte chyby a odešlete dokument znovu.</li>")},
         {QStringLiteral("<h2>")}},
        {"errors of several forms", true, ThreeForms,
         TestCsszResultBody({Item({}, {}, QStringLiteral("Obecná výtka")), Item(QStringLiteral("2"), {}, QStringLiteral("Chybí datum")),
                             Item(QStringLiteral("3"), {}, QStringLiteral("Chybí adresa;Chybí obec")),
                             Item(QStringLiteral("9"), {}, QStringLiteral("Neznámý"))}),
         {},
         {QStringLiteral("<ul>\r\n<li>Obecná výtka"),
          QStringLiteral("<li>Některé formuláře obsahují chyby v udájích (viz. následující seznam chybných formulářů).</li>"),
          QStringLiteral("<li>Podání nebylo přijato, opravte chyby v údajích a odešlete celé podání znovu.</li>\r\n</ul>"),
          QStringLiteral("<th nowrap>Formulář&nbsp;&nbsp;&nbsp;</th>"),
          QStringLiteral("<td><a href=\"location:0\">Dvořák &lt;ml.&gt;</a>&nbsp;&nbsp;&nbsp;</td>\r\n<td>Chybí datum"),
          QStringLiteral("<td><a href=\"location:1\">Nováková</a>&nbsp;&nbsp;&nbsp;</td>"),
          QStringLiteral("<td>--&nbsp;&nbsp;&nbsp;</td>\r\n<td>Neznámý")},
         {}},
        {"the one form of a filing", true, OneForm,
         TestCsszResultBody({Item(QStringLiteral("1"), {}, QStringLiteral("Chybí datum"))}), {},
         {QStringLiteral("<li>Chybí datum"), QStringLiteral("celé podání znovu.</li>\r\n</ul>")},
         {QStringLiteral("<table>"), QStringLiteral("Některé formuláře")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set in every pass, since the value of the previous case would stay in the shared kind.
        // With the switch on, the code in the answer selects the explanation, as 300 does for a
        // duplicate.
        Kind().ReportsErrorCode = c.ReportsErrorCode;
        // A new page for each case, so that nothing is left over from the one before.
        TResultsOf<TCsszOutcomePage2009> page;
        const QString html = page.Write(Filing(c.Forms, c.Body, c.GovTalkErrors));
        for (const QString& text : c.Present)
            EXPECT_TRUE(html.contains(text)) << text.toStdString() << "\n" << html.toStdString();
        for (const QString& text : c.Absent)
            EXPECT_FALSE(html.contains(text)) << text.toStdString() << "\n" << html.toStdString();
    }
}

TEST_F(CsszOutcomePageTest, AnswersOf2005)
{
    // The switch holds for the whole test, and TearDown turns it off again.
    Kind().Format2005 = true;
    struct TCase
    {
        const char* Name;
        QList<QStringList> Forms;
        QByteArray Body;
        QStringList Present;
        QStringList Absent;
    };
    // A message is split at semicolons: "PVPOJ - x; RELDP - Chybné datum; PRIHL - Chybí adresa;"
    // gives three list items, and the prefixes RELDP and PRIHL are dropped while PVPOJ stays.
    // Birth number 8001011234 fits two forms, so one row links both, numbered (1) and (2) although
    // Nováková's form is the third. A record with the result OK is not shown, one without a birth
    // number joins the general list, and one without a message gets a text made from its error
    // number.
    const TCase cases[] = {
        {"rejected without any error", OneForm, QByteArray(),
         {QStringLiteral("<h2>Chyba při zpracování podání</h2>")},
         {QStringLiteral("Podrobnosti pro odborníky")}},
        {"the application's error", OneForm,
         TestCsszErrorResponseBody({}, 52, QStringLiteral(";Chybný certifikát;")),
         {QStringLiteral("<h1>Při zpracování podání na Správě sociálního zabezpečení došlo k chybě</h1>"),
          QStringLiteral("<h2>Chybný certifikát &nbsp;<span style=\"font-weight:normal\">(kód chyby: 52)</span></h2>"),
          QStringLiteral("vyberte <i>CsszEncrypt.cer</i>")},
         {}},
        {"the application's own explanation", OneForm,
         TestCsszErrorResponseBody({}, 1, QStringLiteral("Chyba {Duplicitní <podání>}")),
         {QStringLiteral("(kód chyby: 1)</span></h2>\r\nDuplicitní &lt;podání&gt;\r\n")},
         {QStringLiteral("Naprosto stejné")}},
        {"the one form of a filing", OneForm,
         ProtocolBody({Record(QStringLiteral("8001011234"), QStringLiteral("ERROR"), {},
                              QStringLiteral("PVPOJ - x; RELDP - Chybné datum; PRIHL - Chybí adresa;"))}),
         {QStringLiteral("<li>PVPOJ - x</li>\r\n<li>Chybné datum</li>\r\n<li>Chybí adresa</li>"),
          QStringLiteral("<li>Podání nebylo přijato, opravte chyby v údajích a odešlete celý dokument znovu.</li>")},
         {QStringLiteral("<table>")}},
        {"one birth number on two forms", ThreeForms,
         ProtocolBody({Record(QStringLiteral("8001011234"), QStringLiteral("ERROR"), {}, QStringLiteral("Chybné datum")),
                       Record(QStringLiteral("7552301234"), QStringLiteral("OK"), {}, {}),
                       Record(QStringLiteral("1111111111"), QStringLiteral("ERROR"), QStringLiteral("17"), {}),
                       Record({}, QStringLiteral("ERROR"), QStringLiteral("5"), {})}),
         {QStringLiteral("<li>Chyba číslo 5 (server úřadu nevrátil podrobnější popis)</li>"),
          QStringLiteral("<li>Některé formuláře obsahují chyby v udájích (viz. seznam chybných formulářů).</li>"),
          QStringLiteral("<td nowrap><a href=\"location:0\">Adam</a> (1)&nbsp;&nbsp;&nbsp;<br><a "
                         "href=\"location:1\">Nováková</a> (2)&nbsp;&nbsp;&nbsp;</td>\r\n<td>8001011234</td>\r\n"
                         "<td>Chybné datum</td>"),
          QStringLiteral("<td nowrap>--</td>\r\n<td>1111111111</td>\r\n<td>Chyba číslo 17 (server úřadu nevrátil "
                         "podrobnější popis)</td>")},
         {QStringLiteral("7552301234")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TResultsOf<TCsszOutcomePage2005> page;
        const QString html = page.Write(Filing(c.Forms, c.Body));
        for (const QString& text : c.Present)
            EXPECT_TRUE(html.contains(text)) << text.toStdString() << "\n" << html.toStdString();
        for (const QString& text : c.Absent)
            EXPECT_FALSE(html.contains(text)) << text.toStdString() << "\n" << html.toStdString();
    }
}

// Links are resolved when they are clicked, not when the page is written, so a form may have been
// deleted in the meantime.
TEST_F(CsszOutcomePageTest, ALinkMovesToItsFormOrWarnsThatTheFormIsGone)
{
    QStringList warnings;
    // Takes the place of the real warning and records the caption of the form that is gone.
    MissingFormWarningService.Set([&warnings](const QString& caption) { warnings << caption; });
    // Only forms 1 and 3 have errors, so location:0 is Adam and location:1 is Nováková.
    const PureRef<TPvsSubmission> filing =
        Filing(ThreeForms, TestCsszResultBody({Item(QStringLiteral("1"), {}, QStringLiteral("a")),
                                               Item(QStringLiteral("3"), {}, QStringLiteral("b"))}));
    TResultsOf<TCsszOutcomePage2009> page;
    page.Write(filing);
    QStringList moves;
    page.OnLocation = [&moves](TActivePage*, YLocation* location) { moves << location->GetCaption(); };
    TRecordingBrowser browser;
    page.AttachBrowser(&browser);

    // The page handles its own links itself, so the browser must not navigate to them.
    EXPECT_EQ(browser.Click(QStringLiteral("location:1")), QStringLiteral("cancelled"));
    EXPECT_EQ(moves, QStringList{QStringLiteral("Nováková")});

    TDocument* document = PureRef<YDocument>(filing->GetDocument())->AsObject<TDocument>();
    TXmlNode root = document->Xml().DocumentElement();
    // Deletes the form behind location:1 from the document while the page keeps its link.
    root.RemoveChild(root.SelectSingleNode(QStringLiteral("Form[@sqnr='3']")));
    EXPECT_EQ(browser.Click(QStringLiteral("location:1")), QStringLiteral("cancelled"));
    // The same link now leads to a warning with the form's name, and no second move is reported.
    EXPECT_EQ(moves.size(), 1);
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Nováková")});

    // The page has two locations, so the index 7 is out of range. The click is still cancelled,
    // and the last check shows that it moved nowhere.
    EXPECT_EQ(browser.Click(QStringLiteral("location:7")), QStringLiteral("cancelled"));
    // An address that does not begin with location: is not cancelled and reaches the browser
    // unchanged.
    EXPECT_EQ(browser.Click(QStringLiteral("show:CsszCert")), QStringLiteral("show:CsszCert"));
    // The browser is declared after the page and so is destroyed first. Detaching it here keeps
    // the page from holding on to a browser that no longer exists.
    page.DetachBrowser();
    EXPECT_EQ(moves.size(), 1);
}
