/*
 * Checks what becomes of the answer to a sent registration. Filing loads two employees into a
 * submission, wraps the given items in a GovTalk reply and lets the submission process it; the
 * tests then look at the resulting registrations, the log lines or the HTML that the receipt page
 * writes to disk. The fixture registers process-wide services for a test folder and empties them
 * afterwards, so a submission can only be made between SetUp and TearDown.
 */
#include "channels/RegisterChannels.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/cssz/TCsszOfficeSetup.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "filing/FilingFramework.h"
#include "filing/cssz/TCsszOffice.h"
#include "foundation/object/Pure.h"
#include "kinds/social/regzec/TRegzecReceiptPage2026.h"
#include "kinds/social/regzec/TRegzecResponse2026.h"
#include "store/TPvsSubmission.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/regzec/RegzecTestForms.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/LogCapture.h"
#include "tests/support/kinds/RecordingBrowser.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The macro has to expand to a string literal, since it is joined with the folder at compile time.
const QString Golden = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/regzec/golden/");

struct TItem
{
    QString Sqnr;
    QString Result;
    QString Identifier;
};

// Values go into the attributes unescaped, so an item must not contain quotes or markup. All three
// are replaced in one pass, so a percent sign in one of them is not taken for a placeholder. An
// empty list leaves Details empty.
QByteArray AnswerBody(const QList<TItem>& items)
{
    QString xml = QStringLiteral("<Message xmlns=\"urn:test:cssz:answer\"><Header/><Body><ProcessingResult><Details>");
    for (const TItem& item : items)
        xml += QStringLiteral("<Item sqnr=\"%1\" result=\"%2\" identifier=\"%3\"/>")
                   .arg(item.Sqnr, item.Result, item.Identifier);
    xml += QStringLiteral("</Details></ProcessingResult></Body></Message>");
    return xml.toUtf8();
}

// Two employees sent as forms 1 and 2; the second's name is markup.
const QString Employees = QStringLiteral(
    "<employee meta_sqnr=\"1\"><client bno=\"8001011234\"><name sur=\"Dvořák\" fir=\"Jan\"/></client></employee>"
    "<employee meta_sqnr=\"2\"><client bno=\"8552011235\"><name sur=\"&lt;b&gt;x&lt;/b&gt;\"/></client></employee>");

// The folder members are constructed before SetUp and destroyed after TearDown, so the services
// are emptied while the folders still exist.
class RegzecAnswerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFilingFramework();
        RegisterChannels(FData.Path());
    }
    void TearDown() override
    {
        // These services outlive the fixture; without the reset the next test would start with the
        // ones registered for this test's folder.
        FilingServices.Set({});
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        GovTalkCommunicatorService.Set({});
        CsszOfficeSetupService.Set({});
    }

    // A sent registration whose answer carries the items.
    static PureRef<TPvsSubmission> Filing(const QList<TItem>& items)
    {
        const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(RegzecKind2026Instance().get());
        // The form goes in before the answer because the answer carries only numbers and
        // identifiers; the names shown in the receipt come from here.
        TXmlDocument form = TXmlDocument::Create();
        // An ASSERT would not compile in this function, because it returns a value; a failed load
        // is recorded and the run goes on.
        EXPECT_TRUE(form.LoadXml(QStringLiteral("<REGZEC xmlns=\"%1\"><employees>%2</employees></REGZEC>")
                                     .arg(RegzecNamespace(), Employees)));
        submission->GetDocument()->LoadXml(form);
        const PureRef<TGovTalkResponse> reply = PureNew<TGovTalkResponse>();
        reply->LoadFromText(QStringLiteral("<GovTalkMessage><Header><MessageDetails><Qualifier>response</Qualifier>"
                                           "<Function>submit</Function></MessageDetails></Header><Body>%1</Body>"
                                           "</GovTalkMessage>")
                                .arg(QString::fromUtf8(AnswerBody(items))));
        submission->ProcessResponse(reply.get());
        return submission;
    }

    // The list belongs to the filing's response, so the caller keeps the filing in a variable for
    // as long as it reads the list.
    static const TRegzecRegistrationList& Registrations(const PureRef<TPvsSubmission>& filing)
    {
        return filing->GetResponse()->AsObject<TRegzecResponse2026>()->Registrations();
    }

    // The page from its identifiers section on; empty without one.
    static QString Identifiers(TReceiptPage& page, const PureRef<TPvsSubmission>& filing, TReceiptMode mode)
    {
        // Mode and submission must be set before WriteContent, which produces the file that is
        // read back below.
        page.Mode = mode;
        page.Submission = filing;
        page.WriteContent();
        QFile file(page.Folder() + page.FileName());
        // If the file can't be opened the result is empty too, but this check has then failed the
        // test already, even one that expects no section.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = AnsiDecode(file.readAll());
        const qsizetype section = html.indexOf(QStringLiteral("<div class=\"SectionTitle\">Přidělené identifikátory"));
        // The text runs to the end of the page, so the golden files also cover whatever follows
        // the section.
        return section < 0 ? QString() : html.mid(section);
    }

    TestFolder FData;
    TestAppPaths Paths;
};

} // namespace

TEST_F(RegzecAnswerTest, OnlyAcceptedItemsOfThreePartsAreRegistrations)
{
    struct TCase
    {
        const char* Name;
        QList<TItem> Items;
        // "birth number;IK MPSV;PPV@sqnr" per registration.
        QStringList Expected;
        bool Incomplete;
    };
    // An item counts when its result is OK and its identifier has exactly three parts between
    // semicolons. Parts are trimmed, so " 8001011234 ; 1234567890 ;55501" reads as three plain
    // numbers. "8552011235;;" also has three parts, two of them empty: it is a registration, but
    // it makes the list incomplete. Dropped items do not make it incomplete.
    const TCase cases[] = {
        {"complete and pending",
         {{QStringLiteral("1"), QStringLiteral("OK"), QStringLiteral(" 8001011234 ; 1234567890 ;55501")},
          {QStringLiteral("2"), QStringLiteral("OK"), QStringLiteral("8552011235;;")}},
         {QStringLiteral("8001011234;1234567890;55501@1"), QStringLiteral("8552011235;;@2")},
         true},
        {"two or four parts",
         {{QStringLiteral("1"), QStringLiteral("OK"), QStringLiteral("8001011234;1234567890")},
          {QStringLiteral("2"), QStringLiteral("OK"), QStringLiteral("8552011235;1;2;3")}},
         {},
         false},
        {"a warning", {{QStringLiteral("1"), QStringLiteral("WARNING"), QStringLiteral("8001011234;1234567890;1")}},
         {},
         false},
        {"complete only", {{QStringLiteral("2"), QStringLiteral("OK"), QStringLiteral("8552011235;1234567890;1")}},
         {QStringLiteral("8552011235;1234567890;1@2")},
         false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const PureRef<TPvsSubmission> filing = Filing(test.Items);
        const TRegzecRegistrationList& registrations = Registrations(filing);
        QStringList read;
        for (int i = 0; i < registrations.GetCount(); ++i) {
            const TRegzecRegistration& registration = registrations.Items(i);
            // The part after "@" is the item's own number, not its position: the last case has a
            // single registration and still gives "@2".
            read << QStringLiteral("%1;%2;%3@%4")
                        .arg(registration.BirthNumber, registration.IkMpsv, registration.PpvIdentifier,
                             registration.SequenceNumber);
        }
        EXPECT_EQ(read, test.Expected);
        EXPECT_EQ(registrations.HasIncompleteRegistration(), test.Incomplete);
    }
}

TEST_F(RegzecAnswerTest, TheLogNamesTheAnswerByItsSizeAndDigestNeverItsIdentifiers)
{
    // The capture has to exist before Filing runs, since the lines are written while the answer is
    // processed.
    const TLogCapture log(AppLog(), TPureLogLevel::Trace);
    Filing({{QStringLiteral("1"), QStringLiteral("OK"), QStringLiteral("8001011234;1234567890;55501")},
            {QStringLiteral("2"), QStringLiteral("OK"), QStringLiteral("8552011235;;")}});
    const QString all = log.Lines().join(u'\n');
    // The attribute name is searched for as well, to catch the answer's raw XML in the log.
    for (const char* secret : {"8001011234", "1234567890", "55501", "8552011235", "identifier="})
        EXPECT_FALSE(all.contains(QLatin1String(secret))) << secret << " in " << all.toStdString();
    // SHA-256 has 256 bits, which makes 64 hexadecimal digits. The pending registration is
    // counted, hence 2.
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("Answer of \\d+ bytes, SHA-256 [0-9a-f]{64}, 2 "
                                                               "registrations."))))
        << all.toStdString();
}

TEST_F(RegzecAnswerTest, TheReceiptListsTheIdentifiersAsLinksOnScreenAndAsTextInPrint)
{
    // Number 7 matches neither of the two forms sent, so the receipt has to list identifiers for
    // which the filing has no name.
    const PureRef<TPvsSubmission> filing =
        Filing({{QStringLiteral("1"), QStringLiteral("OK"), QStringLiteral("8001011234;1234567890;55501")},
                {QStringLiteral("2"), QStringLiteral("OK"), QStringLiteral("8552011235;;")},
                {QStringLiteral("7"), QStringLiteral("OK"), QStringLiteral("7001011230;7777777777;77")}});
    struct TCase
    {
        TReceiptMode Mode;
        // A file name inside the folder held by the constant of the same name.
        QString Golden;
    };
    for (const TCase& test : {TCase{TReceiptMode::Screen, QStringLiteral("receipt-screen.html")},
                              TCase{TReceiptMode::Print, QStringLiteral("receipt-print.html")}}) {
        SCOPED_TRACE(test.Golden.toStdString());
        TRegzecReceiptPage2026 page;
        const QString section = Identifiers(page, filing, test.Mode);
        ExpectGoldenFile(section.toUtf8(), Golden, test.Golden);
        // The name is text: its markup shows as characters.
        EXPECT_TRUE(section.contains(QStringLiteral("<td>&lt;b&gt;x&lt;/b&gt;&nbsp;"))) << section.toStdString();
        // Print mode must write no link at all, as nothing can be clicked on paper.
        EXPECT_EQ(section.contains(u"href="), test.Mode == TReceiptMode::Screen);
    }

    TRegzecReceiptPage2026 page;
    // Written again in screen mode, the only one with links to click.
    Identifiers(page, filing, TReceiptMode::Screen);
    TRecordingBrowser browser;
    page.AttachBrowser(&browser);
    // The page handles the link itself: it copies what follows "copyid:" and cancels the
    // navigation.
    EXPECT_EQ(browser.Click(QStringLiteral("copyid:1234567890")), QStringLiteral("cancelled"));
    EXPECT_EQ(browser.Clipboard, QStringLiteral("1234567890"));
    EXPECT_EQ(browser.Click(QStringLiteral("copyid:55501")), QStringLiteral("cancelled"));
    EXPECT_EQ(browser.Clipboard, QStringLiteral("55501"));
    // The browser is declared after the page and so is destroyed first; detaching keeps the page
    // from holding a pointer to it.
    page.DetachBrowser();
}

TEST_F(RegzecAnswerTest, AnAnswerWithoutRegistrationsWritesNoSection)
{
    // The second list has a well-formed identifier of three parts, so only its ERROR result can
    // keep it out.
    for (const QList<TItem>& items : {QList<TItem>{}, QList<TItem>{{QStringLiteral("1"), QStringLiteral("ERROR"),
                                                                     QStringLiteral("8001011234;1;2")}}}) {
        TRegzecReceiptPage2026 page;
        EXPECT_EQ(Identifiers(page, Filing(items), TReceiptMode::Screen), QString());
    }
}
