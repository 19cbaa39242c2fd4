/*
 * Tests the send command from the stored filing to the stored result. SetUp wires the services,
 * points the channels at a local peer and saves one filing; a test then runs the command while a
 * timer closes the window that comes up, and loads the filing afresh to check it. FilingId links
 * these steps, since the command and the checks both start from the database and not from the
 * object SetUp had in memory. The service holders outlive a single test, so TearDown empties them
 * again.
 */
#include "channels/Endpoints.h"
#include "channels/RegisterChannels.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/epo/TMfdsResponse.h"
#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "filing/editor/FilingDialogs.h"
#include "filing/editor/FilingWindows.h"
#include "filing/editor/ShellServices.h"
#include "filing/editor/TSubmissionDlg.h"
#include "filing/kinds/TKindFactory.h"
#include "filing/mfds/TMfdsOffice.h"
#include "shell/listing/TPvsSubmissionSendCommand.h"
#include "shell/users/TLoggedUserView.h"
#include "shell/users/TUser.h"
#include "store/TPvsSubmission.h"
#include "tests/channels/EpoTestKind.h"
#include "tests/shell/ShellDatabaseTest.h"
#include "tests/support/TestEpoPeer.h"
#include "tests/support/TestPki.h"

#include <QApplication>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

// The listing's send command over the real kind tools, channels and windows:
// a stored tax filing goes through the communication window to the local EPO
// peer, the filing window shows its receipt, and the command saves what the
// exchange changed.

namespace {

// Kinds join the list only before it is first built; another suite of this
// program may build it first.
class TEpoKindEnvironment : public ::testing::Environment
{
public:
    // GoogleTest runs this before the first test of the whole program, whichever suite that
    // belongs to. GoogleTest also owns the environment object and deletes it.
    void SetUp() override { RegisterEpoTestKind(); }
};
::testing::Environment* const EpoKindEnvironment = ::testing::AddGlobalTestEnvironment(new TEpoKindEnvironment);

class SendCommandEpoTest : public ShellDatabaseTest
{
protected:
    // The peer's TLS identity and this CA come from the same test PKI. The roots are set once,
    // before the first SetUp of the suite.
    static void SetUpTestSuite() { SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile); }
    static void TearDownTestSuite() { SetTrustedRootsFile(QString()); }

    void SetUp() override
    {
        ShellDatabaseTest::SetUp();
        RegisterEpoTestKind();
        RegisterChannels(FData.Path());
        RegisterFilingWindows();
        // Both EPO hosts get the peer's address, so the send ends up at the local peer whichever
        // of the two it uses. The values reach the channels only through LoadEndpointHosts, so
        // they must be written before that call.
        QSettings settings(FData.File(QStringLiteral("machine.ini")), QSettings::IniFormat);
        settings.setValue(EndpointHostSetting(TEndpointHost::Epo), FPeer.Host());
        settings.setValue(EndpointHostSetting(TEndpointHost::EpoTest), FPeer.Host());
        LoadEndpointHosts(settings);
        LogInUserWithCertificate();

        // The company is saved before the filing that refers to it, and both go into one
        // transaction.
        const PureRef<TSubject> company = PureNew<TSubject>();
        company->SetName(QStringLiteral("Firma a.s."));
        company->SetSendChannel2(TSendChannel::Direct);
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        company->Save(transaction.get());
        const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(EpoTestKind().get());
        filing->SetSubject(company.get());
        TXmlDocument document = TXmlDocument::Create();
        // A failed load leaves SetUp here, before the commit. GoogleTest then skips the test body
        // but still runs TearDown.
        ASSERT_TRUE(document.LoadXml(QStringLiteral(
            "<Pisemnost><DPHDP3><VetaD rok=\"2025\" dokument=\"DP3\"/><VetaP c_ufo=\"451\"/></DPHDP3></Pisemnost>")));
        filing->GetDocument()->LoadXml(document);
        filing->Save(transaction.get());
        transaction->Commit();
        FilingId = filing->GetHeader()->GetId();
    }

    void TearDown() override
    {
        // Some of the installed functions capture this fixture, so they must be gone before it is
        // destroyed.
        CheckSigningCertificateService.Set({});
        LoggedUserService.Set({});
        SpecifyKindDialogService.Set({});
        SubmissionDialogService.Set({});
        PlainKindToolsService.Set({});
        InetConnectionService.Set(nullptr);
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        EpoCommunicatorService.Set({});
        MfdsResponseService.Set({});
        MfdsOfficeSetupService.Set({});
        FilingServices.Set({});
        ShellDatabaseTest::TearDown();
    }

    // The shell's account with a signing certificate, seen by the channels and
    // checked before a send as the shell wires them.
    void LogInUserWithCertificate()
    {
        const PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
        certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        FUser.SetSigningCertificate(certificate.get());
        // The view is built on each call from the certificate FUser holds at that moment.
        LoggedUserService.Set([this]() -> PureRef<YLoggedUser> {
            return PureNew<TLoggedUserView>(PureRef<TStoredCertificate>(FUser.SigningCertificate()));
        });
        // The user's check takes a number where the service passes a bool: true becomes 1 and
        // false becomes 0.
        CheckSigningCertificateService.Set([this](bool mustBeValid, QStringList& errors) {
            return FUser.CheckSigningCertificate(mustBeValid ? 1 : 0, errors);
        });
    }

    // Closes the filing window each time it comes up as the modal window,
    // recording its current tab's caption.
    void CloseFilingWindowsWhenShown(QTimer& poll)
    {
        poll.setInterval(10);
        // Execute does not return while the window is modal, so the closing has to come from
        // inside the window's event loop, where this timer still fires. A tick does nothing if no
        // filing window is on top or if it has not painted yet.
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<TSubmissionDlg*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->FirstPaintDone())
                return;
            // Each closing adds one caption, so a list with exactly one entry also proves that the
            // window came up once.
            ShownTabs << dialog->PageControl().tabText(dialog->PageControl().currentIndex());
            dialog->CloseWith(mrCancel);
        });
        poll.start();
    }

    // Reads the header by its id and then the filing from that header, so the checks see only what
    // was really saved.
    PureRef<TPvsSubmission> StoredFiling()
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        const PureRef<TPvsSubmission> filing = TPvsSubmission::Load(
            TOldSubmissionHeader::Load<TPvsSubmissionHeader>(FilingId, transaction.get()).get(), transaction.get());
        transaction->Commit();
        return filing;
    }

    PureRef<TPvsSubmissionSendCommand> SendCommand()
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        const PureRef<TPvsSubmissionHeader> header =
            TOldSubmissionHeader::Load<TPvsSubmissionHeader>(FilingId, transaction.get());
        transaction->Commit();
        return PureNew<TPvsSubmissionSendCommand>(header, QStringLiteral("Send"));
    }

    TestFolder FData;
    TUser FUser;
    // GoogleTest builds a new fixture for each test, so the peer's request count starts from zero.
    TTestEpoPeer FPeer{TTestPki::Instance().TlsServer()};
    int FilingId = 0;
    QStringList ShownTabs;
};

} // namespace

TEST_F(SendCommandEpoTest, TheSendCommandSendsToTheAuthorityAndSavesTheReceipt)
{
    // The timer is local to the test and thus stops before TearDown begins.
    QTimer poll;
    CloseFilingWindowsWhenShown(poll);
    SendCommand()->Execute();

    EXPECT_EQ(ShownTabs, QStringList{QStringLiteral("Doručenka")});
    ASSERT_EQ(FPeer.Requests().size(), 2) << "the connection test and the filing";
    // The value comes from the document stored in SetUp, which shows that the stored filing is
    // what was sent.
    EXPECT_TRUE(FPeer.LastForm().contains("c_ufo=\"451\""));
    const PureRef<TPvsSubmission> stored = StoredFiling();
    EXPECT_EQ(stored->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_TRUE(stored->GetAccepted());
    EXPECT_EQ(stored->GetState().StateClass, TSubmissionStateClass::Accepted);
    // Stops the test here if there is no response, because the next line dereferences it.
    ASSERT_TRUE(stored->GetResponse());
    EXPECT_EQ(stored->GetResponse()->AsObject<TMfdsResponse>()->Receipt().GetNumber(), TTestEpoReceipt::Number());
}

TEST_F(SendCommandEpoTest, AnErrorListOfTheAuthorityIsSavedWithTheFiling)
{
    TTestEpoScript script;
    // The script has to be in place before Execute, which does the whole exchange in one call.
    script.Answer = TTestEpoAnswer::Errors;
    FPeer.SetScript(script);
    QTimer poll;
    CloseFilingWindowsWhenShown(poll);
    SendCommand()->Execute();

    ASSERT_EQ(FPeer.Requests().size(), 2);
    EXPECT_EQ(ShownTabs, QStringList{QStringLiteral("Doručenka")});
    const PureRef<TPvsSubmission> stored = StoredFiling();
    // A refused filing is finished too; the phase alone does not tell the outcome, only the
    // accepted flag and the state class do.
    EXPECT_EQ(stored->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_FALSE(stored->GetAccepted());
    EXPECT_EQ(stored->GetState().StateClass, TSubmissionStateClass::Rejected);
    EXPECT_TRUE(stored->GetResponse());
}
