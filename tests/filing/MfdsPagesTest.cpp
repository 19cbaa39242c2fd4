#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/mfds/MfdsAnswer.h"
#include "filing/mfds/TMfdsDocument.h"
#include "filing/pages/TMfdsOutcomePage.h"
#include "filing/pages/TMfdsReceiptPage.h"
#include "foundation/object/Pure.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/filing/TestPageBrowser.h"
#include "tests/filing/TestPvsSubmission.h"
#include "tests/store/TestAppPaths.h"

#include <gtest/gtest.h>

namespace {

// A document with no locations of its own. The tests use it only for the records that SetRecords
// loads into it.
class TPagesMfdsDocument : public TMfdsDocument
{
    PURE_CLASS(TPagesMfdsDocument, TMfdsDocument)
public:
    using TMfdsDocument::TMfdsDocument;

    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
};

// A stored request that says what it was sent with.
class TSentTestRequest : public TTestRequest, public virtual YSentRequest
{
    PURE_CLASS(TSentTestRequest, TTestRequest, YSentRequest)
public:
    PureRef<YPureVersion> GetSenderVersion() override { return SenderVersion; }
    std::optional<TPageCertificate> GetSenderCertificate() override { return SenderCertificate; }
    TIsdsParties GetIsdsParties() override { return Parties; }

    // Empty until a test fills them. The getters return the present values, so a field set after
    // the request was handed to the submission still counts.
    PureRef<YPureVersion> SenderVersion;
    std::optional<TPageCertificate> SenderCertificate;
    TIsdsParties Parties;
};

// The public fields are the answer: changing one between two writes changes the next page, with no
// need to link the answer to the submission again.
class TTestMfdsAnswer : public TTestResponse, public virtual YMfdsAnswer
{
    PURE_CLASS(TTestMfdsAnswer, TTestResponse, YMfdsAnswer)
public:
    std::optional<TMfdsReceiptValues> GetReceiptValues() override { return Receipt; }
    std::optional<TMfdsHandOver> GetHandOver() override { return HandOver; }
    QStringList GetFormErrorTexts() override { return FormErrors; }
    std::vector<TAuthorityError> GetDetailedErrors() override { return DetailedErrors; }
    std::vector<TAuthorityError> GetGeneralErrors() override { return GeneralErrors; }

    std::optional<TMfdsReceiptValues> Receipt;
    std::optional<TMfdsHandOver> HandOver;
    QStringList FormErrors;
    std::vector<TAuthorityError> DetailedErrors;
    std::vector<TAuthorityError> GeneralErrors;
};

// Remembers which certificate was shown over which window.
TPageCertificate Certificate(const QString& holder, QStringList& shown)
{
    // The function copies the holder but keeps a reference to the list, so the list must live as
    // long as the certificate may be shown. Without a window it notes "EPO podatelna", with one
    // "EPO podatelna@window". The issuer carries <CA> so that a missing escape would show on the
    // page.
    return {holder, QStringLiteral("Certifikační autorita <CA>"), QStringLiteral("0A1B"),
            [holder, &shown](QWidget* control) { shown << holder + (control ? QStringLiteral("@window") : QString()); }};
}

class MfdsPages : public testing::Test
{
protected:
    // Runs once for the suite, before its first test, and puts the test dictionary in place of the
    // usual one.
    static void SetUpTestSuite()
    {
        MfdsDictionary().LoadFromResource(QStringLiteral("DictionaryFixture"), QStringLiteral("tests"));
    }
    // The dictionary outlives the suite, so the other content is loaded again; otherwise later
    // suites in the same run would read the test entries.
    static void TearDownTestSuite()
    {
        MfdsDictionary().LoadFromResource(QStringLiteral("MfdsDictionaryXml"), QStringLiteral("FILE"));
    }

    MfdsPages()
    {
        // The name is escaped for the XML parser, so the document holds real <i> tags and the page
        // has to escape them again. rok 2025 with ctvrt 2 is the source of the period II/2025.
        SetRecords(QStringLiteral("<VetaD rok=\"2025\" ctvrt=\"2\"/><VetaP c_ufo=\"451\" dic=\"12345678\" typ_ds=\"P\" "
                                  "zkrobchjm=\"Pekárna &lt;i&gt;Čížek&lt;/i&gt;\" ulice=\"Dlouhá\" c_pop=\"12\" "
                                  "naz_obce=\"Praha\" psc=\"11000\"/>"));
        Submission->MasterTime = EncodeDateTime(2025, 7, 20, 10, 0, 0);
        Submission->Phase = TSubmissionPhase::Finished;
        Submission->State = {QStringLiteral("přijato"), TSubmissionStateClass::Accepted};
        // Submission and fixture share one answer object. The tests count on it when they change
        // Answer and write the page again.
        Submission->Response = Answer;
        // The password looks like a tag, which checks its escaping in the receipt. The certificate
        // notes its showing in Shown, which already exists here because members are built before
        // the constructor's body runs.
        Answer->Receipt = TMfdsReceiptValues{QStringLiteral("12345/2025"), QStringLiteral("<heslo>"),
                                             EncodeDateTime(2025, 7, 20, 10, 0, 5), QStringLiteral("Formular.xml"),
                                             QStringLiteral("KC-1"), Certificate(QStringLiteral("EPO podatelna"), Shown)};
    }

    // Takes the records as raw XML, so special characters must come escaped. Returns void because
    // ASSERT_TRUE needs that; a failed parse leaves only this method, before the document is
    // touched.
    void SetRecords(const QString& records)
    {
        TXmlDocument xml = TXmlDocument::Create();
        const QString text = QStringLiteral("<Pisemnost><DPHDP3>") + records + QStringLiteral("</DPHDP3></Pisemnost>");
        ASSERT_TRUE(xml.LoadXml(text)) << text.toStdString();
        Document->LoadXml(xml);
    }

    // Each call makes a new page and drops the one before it. The page stays in Receipt so that a
    // test can attach a browser to it afterwards, and the text returned is what was really written
    // to the file.
    QString WriteReceipt(TReceiptMode mode)
    {
        Receipt = Kind->CreateReceiptPage();
        Receipt->Mode = mode;
        Receipt->Submission = Submission;
        Receipt->WriteContent();
        return AnsiDecode(ReadBytes(Receipt->Folder() + Receipt->FileName()));
    }

    // Replaces the accepted state set by the constructor, and the submission keeps the rejected
    // one for the rest of the test.
    QString WriteOutcome()
    {
        Submission->State = {QStringLiteral("odmítnuto"), TSubmissionStateClass::Rejected};
        Outcome = Kind->CreateOutcomePage();
        Outcome->Submission = Submission;
        Outcome->WriteContent(nullptr);
        return AnsiDecode(ReadBytes(Outcome->Folder() + Outcome->FileName()));
    }

    // The order of these members matters: the document is built from the kind, and the submission
    // from both. Paths comes first, so it is there before them and goes after them.
    TestAppPaths Paths;
    const PureRef<TKindFactory> Kind = SupportKind(QStringLiteral("MFDS_DPH_2025"));
    const PureRef<TPagesMfdsDocument> Document = PureNew<TPagesMfdsDocument>(Kind.get());
    const PureRef<TTestPvsSubmission> Submission = PureNew<TTestPvsSubmission>(Kind, Document);
    const PureRef<TTestMfdsAnswer> Answer = PureNew<TTestMfdsAnswer>();
    std::unique_ptr<TReceiptPage> Receipt;
    std::unique_ptr<TOutcomePage> Outcome;
    TRecordingBrowser Browser;
    QStringList Shown;
};

} // namespace

TEST_F(MfdsPages, TheReceiptCopiesTheConfirmationAfterTheFilingsSections)
{
    const QString page = WriteReceipt(TReceiptMode::Screen);
    // Listed in the order they must have on the page. Some values differ from the records: c_ufo
    // 451 appears as an office name, dic 12345678 gets the prefix CZ, and ulice and c_pop share a
    // row. The last entry is the end of the page, so the certificate closes the section.
    const QStringList rows = {
        QStringLiteral("<div class=\"SectionTitle\">Opis elektronického potvrzení podání</div>"),
        QStringLiteral("<tr><td nowrap>Písemnost: &nbsp;</td> <td><b>Přiznání k DPH</b></td></tr>"),
        QStringLiteral("<tr><td nowrap>Období: &nbsp;</td> <td><b>II/2025</b></td></tr>"),
        QStringLiteral("<tr><td nowrap>Podáno úřadu: &nbsp;</td> <td><b>FÚ pro Prahu</b><br><br></td></tr>"),
        QStringLiteral("<tr><td nowrap>Název daňového subjektu: &nbsp;</td> <td><b>Pekárna &lt;i&gt;Čížek&lt;/i&gt;</b>"
                       "</td></tr>"),
        QStringLiteral("<tr><td nowrap>Ulice a číslo: &nbsp;</td> <td><b>Dlouhá  12</b></td></tr>"),
        QStringLiteral("<tr><td nowrap>Obec: &nbsp;</td> <td><b>Praha</b></td></tr>"),
        QStringLiteral("<tr><td nowrap>PSČ: &nbsp;</td> <td><b>11000</b></td></tr>"),
        QStringLiteral("<tr><td nowrap>DIČ: &nbsp;</td> <td><b>CZ12345678</b><br><br></td></tr>"),
        QStringLiteral("<tr><td nowrap>Podací číslo:</td> <td><b>12345/2025</b></td></tr>"),
        QStringLiteral("<tr><td nowrap>Heslo:</td> <td><b>&lt;heslo&gt;</b><br><br></td></tr>"),
        QStringLiteral("<tr><td nowrap>Identifikace zařízení:</td> <td><b>EPO podatelna</b></td></tr>"),
        QStringLiteral("<tr><td nowrap>Čas přijetí podání:</td> <td><b>20.07.2025 10:00:05</b></td></tr>"),
        QStringLiteral("<tr><td nowrap>Název souboru:</td> <td><b>Formular.xml</b></td></tr>"),
        QStringLiteral("<tr><td nowrap>Kontrolní číslo:</td> <td><b>KC-1</b><br><br></td></tr>"),
        QStringLiteral("<a href=\"show:MfdsCert\" title=\"Zobrazit certifikát\">Podpisový certifikát</a>: &nbsp;"),
        QStringLiteral("<td nowrap>Vystavitel: &nbsp;</td> <td><b>Certifikační autorita &lt;CA&gt;</b></td>"),
        QStringLiteral("</table>\r\n</div>\r\n</div>\r\n</body>\r\n</html>\r\n"),
    };
    // The search starts at this heading, so equal text further up cannot be taken for one of the
    // rows.
    qsizetype at = page.indexOf(QStringLiteral("Elektronické podání"));
    ASSERT_GE(at, 0) << qPrintable(page);
    for (const QString& row : rows) {
        // Looking from the last match onwards is what checks the order. A missing row gives -1 and
        // fails the comparison, while max keeps the old position, so the rows after it are still
        // looked for from the right place.
        const qsizetype found = page.indexOf(row, at);
        EXPECT_GT(found, at) << "in order: " << qPrintable(row) << "\n" << qPrintable(page);
        at = std::max(at, found);
    }
    // Paper cannot be clicked, so the printed receipt has no link elements.
    const QStringList printed = TagsAndAttributes(WriteReceipt(TReceiptMode::Print));
    EXPECT_FALSE(printed.contains(QStringLiteral("a")));
}

TEST_F(MfdsPages, TheReceiptLeavesOutWhatTheDocumentLacks)
{
    // Both records are there but without attributes. A row without a value has to go with its
    // caption, while the name of the form stays, as it does not come from these records.
    SetRecords(QStringLiteral("<VetaD/><VetaP/>"));
    const QString page = WriteReceipt(TReceiptMode::Export);
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><td nowrap>Písemnost: &nbsp;</td> <td><b>Přiznání k DPH</b></td></tr>")));
    for (const char* caption :
         {"Období", "Podáno úřadu", "Název daňového subjektu", "Ulice a číslo", "Obec", "PSČ", "DIČ"})
        EXPECT_FALSE(page.contains(QString::fromUtf8(caption) + QStringLiteral(": &nbsp;"))) << caption;
    // These rows come from the answer, not from the document, so the empty records do not affect
    // them.
    for (const char* caption : {"Podací číslo", "Heslo", "Identifikace zařízení", "Čas přijetí podání", "Název souboru",
                                "Kontrolní číslo"})
        EXPECT_TRUE(page.contains(QStringLiteral("<tr><td nowrap>") + QString::fromUtf8(caption) + u':')) << caption;

    // Without receipt values the whole section goes, not just its rows.
    Answer->Receipt.reset();
    EXPECT_FALSE(WriteReceipt(TReceiptMode::Screen).contains(QStringLiteral("Opis elektronického potvrzení")));
}

TEST_F(MfdsPages, AFilingTakenForLaterProcessingShowsItsHandOver)
{
    Answer->Receipt.reset();
    Answer->HandOver = TMfdsHandOver{QStringLiteral("EPO-2025-000123"), QStringLiteral("x<7>")};
    const QString page = WriteReceipt(TReceiptMode::Screen);
    EXPECT_FALSE(page.contains(QStringLiteral("Opis elektronického potvrzení")));
    for (const QString& part :
         {QStringLiteral("<div class=\"SectionTitle\">Podání převzato ke zpracování</div>"),
          QStringLiteral("Potvrzení o podání s podacím číslem vydá po zpracování."),
          QStringLiteral("<tr><td nowrap>Identifikace předání:</td> <td><b>EPO-2025-000123</b></td></tr>"),
          QStringLiteral("<tr><td nowrap>Heslo:</td> <td><b>x&lt;7&gt;</b></td></tr>")})
        EXPECT_TRUE(page.contains(part)) << qPrintable(part) << "\n" << qPrintable(page);

    // A receipt, once there, is what the page shows.
    Answer->Receipt = TMfdsReceiptValues{QStringLiteral("12345/2025"), QStringLiteral("h"), 0, QString(), QString(),
                                         std::nullopt};
    // HandOver is still set from above, so its section disappears only because a receipt is
    // present, even one with a zero time and empty texts.
    EXPECT_FALSE(WriteReceipt(TReceiptMode::Screen).contains(QStringLiteral("Podání převzato ke zpracování")));
}

TEST_F(MfdsPages, TheReceiptNamesTheProgramTheSenderAndTheDataBoxes)
{
    const PureRef<TSentTestRequest> request = PureNew<TSentTestRequest>();
    // The page shows only the first three parts, 6.11.201; the fourth, 7, is left out.
    request->SenderVersion = PureNew<TPureVersion>(6, 11, 201, 7);
    request->SenderCertificate = Certificate(QStringLiteral("Jan Novák"), Shown);
    // The sender's box and name come first, then the recipient's. The sender's name has tags in it
    // to check the escaping.
    request->Parties = {QStringLiteral("abc1234"), QStringLiteral("Pekárna <b>Čížek</b>"), QStringLiteral("pndaab6"),
                        QStringLiteral("Finanční úřad")};
    Submission->Request = request;
    Submission->IsdsMessageId = QStringLiteral("m-77");

    // The request has its version and certificate already but is not marked as assigned, so the
    // page must treat it as absent.
    const QString unsent = WriteReceipt(TReceiptMode::Screen);
    for (const char* absent : {"Komunikátor", "<div class=\"SectionTitle\">Odesilatel</div>"})
        EXPECT_FALSE(unsent.contains(QString::fromUtf8(absent))) << "a request without content: " << absent;

    request->MarkAssigned();
    const QString page = WriteReceipt(TReceiptMode::Screen);
    for (const char* expected : {
             "<tr><td nowrap>Komunikátor: &nbsp;</td> <td><b>Dokalis</b> verze <b>6.11.201</b></td></tr>",
             "<div class=\"SectionTitle\">Odesilatel</div>",
             "<a href=\"show:SenderCert\" title=\"Zobrazit certifikát\">Podpisový certifikát</a>: &nbsp;",
             "<td nowrap>Vystaven pro: &nbsp;</td> <td><b>Jan Novák</b></td>",
             "<td nowrap>Seriové číslo: &nbsp;</td> <td><b>0A1B</b></td>",
             "<tr><td nowrap>Odesilatel:</td> <td><b>Pekárna &lt;b&gt;Čížek&lt;/b&gt;</b> (schránka: abc1234)</td></tr>",
             "<tr><td nowrap>Příjemce:</td> <td><b>Finanční úřad</b> (schránka: pndaab6)</td></tr>",
             "<tr><td nowrap>Identifikátor zprávy:</td> <td><b>m-77</b></td></tr>",
         })
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(page);
    // The program stands above the state of the filing, then come the sender's certificate, the
    // data boxes and the copied confirmation.
    EXPECT_LT(page.indexOf(QStringLiteral("Komunikátor")), page.indexOf(QStringLiteral("Stav podání")));
    EXPECT_LT(page.indexOf(QStringLiteral("SenderCert")), page.indexOf(QStringLiteral("Systém datových schránek")));
    EXPECT_LT(page.indexOf(QStringLiteral("Systém datových schránek")), page.indexOf(QStringLiteral("Opis elektronického")));

    // Has to follow the last WriteReceipt, since each call replaces the page and a browser
    // attached earlier would belong to the old one.
    Receipt->AttachBrowser(&Browser);
    // "cancelled" means that the page dealt with the link itself and stopped the navigation.
    for (const char* link : {"show:SenderCert", "show:MfdsCert"})
        EXPECT_EQ(Browser.Click(QString::fromLatin1(link)), QStringLiteral("cancelled")) << link;
    // One entry for each click, in order, and without "@window", as no window was passed to the
    // certificates.
    EXPECT_EQ(Shown, (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("EPO podatelna")}));
    // This page has no such certificate, so the link comes back unchanged instead of being
    // cancelled.
    EXPECT_EQ(Browser.Click(QStringLiteral("show:CsszCert")), QStringLiteral("show:CsszCert"));

    // An exported receipt keeps the caption of the certificate but as plain text, with no link
    // around it.
    const QString exported = WriteReceipt(TReceiptMode::Export);
    EXPECT_TRUE(exported.contains(QStringLiteral("Podpisový certifikát: &nbsp;")));
    EXPECT_FALSE(TagsAndAttributes(exported).contains(QStringLiteral("a")));
}

TEST_F(MfdsPages, TheOutcomeListsTheAuthoritysErrorsByKind)
{
    // Title and details contain markup that the page is expected to pass through as it is, unlike
    // the texts of form errors and detailed errors.
    const TAuthorityError fatal{7, QStringLiteral("fatal"), QStringLiteral("Chyba <7>"), QStringLiteral("<b>Nadpis</b>"),
                                QStringLiteral("Rada"), QStringLiteral("<table><tr><td>7</td></tr></table>")};
    // Differs from the fatal error in its type alone, so the type decides between the first and
    // the third case.
    TAuthorityError business = fatal;
    business.Type = QStringLiteral("business");
    // The cases show which errors win. A fatal general error is shown although a detailed one
    // exists, but errors in the form's data come before a fatal one. With a business error the
    // detailed ones are listed: code 12 adds "(kód chyby: 12)", code 0 adds nothing. With no
    // errors the list starts with the sentence that the filing was not accepted.
    const struct
    {
        const char* Name;
        QStringList FormErrors;
        std::vector<TAuthorityError> Detailed;
        std::vector<TAuthorityError> General;
        QStringList Expected;
    } cases[] = {
        {"an error of the envelope",
         {},
         {{12, {}, QStringLiteral("podrobná"), {}, {}, {}}},
         {fatal},
         {QStringLiteral("<h1>Při zpracování podání došlo k chybě</h1>\r\n<h2><b>Nadpis</b></h2>\r\nRada\r\n"
                         "<div class=\"ExpertsDetails\">\r\n<h2>Podrobnosti pro odborníky</h2>\r\n"
                         "<table><tr><td>7</td></tr></table>\r\n</div>")}},
        {"errors in the form's data",
         {QStringLiteral("Chybné <a href=\"copy:CorrelationId\">DIČ</a>"), QStringLiteral("Chybné datum")},
         {},
         {fatal},
         {QStringLiteral("<h1>Při zpracování podání na Daňové správě byly nalezeny chyby v údajích formuláře</h1>\r\n"
                         "<ul>\r\n<li>Chybné &lt;a href=&quot;copy:CorrelationId&quot;&gt;DIČ&lt;/a&gt;</li>\r\n"
                         "<li>Chybné datum</li>\r\n<li>Podání nebylo přijato, opravte chyby v údajích a odešlete "
                         "formulář znovu.</li>\r\n</ul>\r\n</body>")}},
        {"detailed errors",
         {},
         {{0, {}, QStringLiteral("Bez kódu <x>"), {}, {}, {}}, {12, {}, QStringLiteral("S kódem"), {}, {}, {}}},
         {business},
         {QStringLiteral("<h1>Při zpracování podání na Daňové správě došlo k chybě</h1>\r\n<ul style=\"text-align: "
                         "left\">\r\n<li>Bez kódu &lt;x&gt;</li>\r\n<li>S kódem (kód chyby: 12)</li>\r\n</ul>")}},
        {"an answer without errors", {}, {}, {}, {QStringLiteral("<ul>\r\n<li>Podání nebylo přijato")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All three lists are set each time, so no errors of the case before are left in the
        // shared answer.
        Answer->FormErrors = c.FormErrors;
        Answer->DetailedErrors = c.Detailed;
        Answer->GeneralErrors = c.General;
        const QString page = WriteOutcome();
        for (const QString& expected : c.Expected)
            EXPECT_TRUE(page.contains(expected)) << qPrintable(page);
        // One form error contains the text of a link. It must stay text and not become an element
        // that can be clicked.
        EXPECT_FALSE(TagsAndAttributes(page).contains(QStringLiteral("a")));
    }
}
