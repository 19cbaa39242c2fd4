/*
 * Sends a filing to a local EPO peer and checks the window's step list, the peer's request count
 * and the phase the filing ends in. The fixture points both EPO hosts at FPeer, logs in a user
 * with a signing certificate and builds Filing for a saved company. The tests enter the send at
 * three depths: TCommunicatorDlg itself, SendSubmission, and SendDocument of a kind tools object.
 * A send blocks in modal windows, so a test arms its clicks and answers beforehand, and they run
 * from the window's own event loop. The services set during SetUp outlive a fixture, which is why
 * TearDown clears them.
 */
#include "channels/Endpoints.h"
#include "channels/RegisterChannels.h"
#include "channels/epo/TMfdsResponse.h"
#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "filing/editor/FilingDialogs.h"
#include "filing/editor/TCommunicatorDlg.h"
#include "filing/editor/TKindTools.h"
#include "filing/mfds/TMfdsOffice.h"
#include "foundation/object/EDisplaingException.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/channels/EpoTestKind.h"
#include "tests/filing/editor/ShellDoubles.h"
#include "tests/store/ModelFixture.h"
#include "tests/support/TestEpoPeer.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Gives the pure PrintDocument an empty body so that the class can be created; SendDocument runs
// as inherited from TKindTools.
class TEpoTestTools : public TKindTools
{
    PURE_CLASS(TEpoTestTools, TKindTools)
public:
    void PrintDocument() override {}
};

// Flattens the step tree in display order, parent before children, with two spaces before a
// child's text, so one string list checks both wording and nesting. QTreeWidgetItemIterator takes
// a non-const tree, hence the cast; nothing is changed through it.
QStringList StepRows(const QTreeWidget& list)
{
    QStringList rows;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&list)); *it; ++it)
        rows << QString((*it)->parent() ? 2 : 0, u' ') + (*it)->text(0);
    return rows;
}

class EpoSendTest : public ModelTest
{
protected:
    // FPeer's TLS certificate comes from the same TTestPki, so its CA has to be among the trusted
    // roots before a test connects.
    static void SetUpTestSuite() { SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile); }
    static void TearDownTestSuite() { SetTrustedRootsFile(QString()); }

    void SetUp() override
    {
        ModelTest::SetUp();
        RegisterEpoTestKind();
        // Comes before the services set further down, so that a registration made here cannot
        // replace the test's own choice.
        RegisterChannels(FData.Path());
        FLogin.LogIn()->Certificate = UserCertificate();
        QSettings settings(FData.File(QStringLiteral("machine.ini")), QSettings::IniFormat);
        // Both hosts lead to the peer, so a send reaches FPeer whether the channel picks the live
        // or the test endpoint. The settings take effect with LoadEndpointHosts, which must
        // therefore follow both lines.
        settings.setValue(EndpointHostSetting(TEndpointHost::Epo), FPeer.Host());
        settings.setValue(EndpointHostSetting(TEndpointHost::EpoTest), FPeer.Host());
        LoadEndpointHosts(settings);
        PlainKindToolsService.Set([] { return PureRef<YKindTools>(PureNew<TEpoTestTools>()); });
        FShell = std::make_unique<TShellDoubles>();
        const PureRef<YSubject> company = SavedSubject(QStringLiteral("Firma a.s."));
        // Set before the save, so the stored company carries the direct channel as well as the
        // object in hand.
        company->SetSendChannel2(TSendChannel::Direct);
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        company->Save(transaction.get());
        transaction->Commit();
        Filing = TPvsSubmission::CreateNew(EpoTestKind().get());
        Filing->SetSubject(company.get());
        TXmlDocument document = TXmlDocument::Create();
        EXPECT_TRUE(document.LoadXml(QStringLiteral(
            "<Pisemnost><DPHDP3><VetaD rok=\"2025\" dokument=\"DP3\"/><VetaP c_ufo=\"451\"/></DPHDP3></Pisemnost>")));
        Filing->GetDocument()->LoadXml(document);
    }
    void TearDown() override
    {
        // The shell doubles go first and the base fixture last, the reverse of SetUp, so the model
        // is still up while the services are cleared.
        FShell.reset();
        PlainKindToolsService.Set({});
        InetConnectionService.Set(nullptr);
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        EpoCommunicatorService.Set({});
        MfdsResponseService.Set({});
        MfdsOfficeSetupService.Set({});
        FilingServices.Set({});
        ModelTest::TearDown();
    }

    static PureRef<TStoredCertificate> UserCertificate()
    {
        PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
        certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        return certificate;
    }

    // Runs the action on the communication window whenever events are
    // pumped while it is shown.
    static void WhileShown(QTimer& poll, const std::function<void(TCommunicatorDlg&)>& action)
    {
        // A zero interval fires whenever the event loop has nothing else to do, so the action runs
        // many times during one send. An action that must happen once has to keep its own guard.
        // The caller owns the timer, and polling ends when it is destroyed.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [action] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TCommunicatorDlg*>(window); dialog && dialog->isVisible())
                    action(*dialog);
        });
        poll.start();
    }

    TestFolder FData;
    TTestLogin FLogin;
    TTestEpoPeer FPeer{TTestPki::Instance().TlsServer()};
    std::unique_ptr<TShellDoubles> FShell;
    PureRef<TPvsSubmission> Filing;
};

} // namespace

TEST_F(EpoSendTest, ASendThroughTheWindowListsTheStepsAndEndsWithTheReceipt)
{
    TCommunicatorDlg dialog(Filing.get());
    QTimer poll;
    bool photographed = false;
    WhileShown(poll, [&photographed](TCommunicatorDlg& shown) {
        // Waits for the second top-level row, so the picture shows the filing's heading and not
        // just the first step. The flag makes later timer ticks return at once.
        if (photographed || shown.Steps().topLevelItemCount() < 2)
            return;
        photographed = true;
        shown.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("communicator.png")));
    });
    // Runs the whole send inside the modal loop; it returns when the window closes, so the checks
    // below see the final rows.
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(photographed);

    const QStringList rows = StepRows(dialog.Steps());
    // Has to be an ASSERT: the lines below index into rows and would read past the end of a
    // shorter list.
    ASSERT_EQ(rows.size(), 4) << rows.join(u'\n').toStdString();
    // Only the ending of the first row is compared; the remaining three are compared in full.
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" ... OK"))) << rows[0].toStdString();
    EXPECT_EQ(rows.mid(1), (QStringList{QStringLiteral("Elektronické podání DPH ..."),
                                        QStringLiteral("  Elektronický podpis formuláře ... OK"),
                                        QStringLiteral("  Odesílání formuláře ... OK")}));
    // Top-level item 1 is the filing's heading, the same row as rows[1], since the first step has
    // no children.
    EXPECT_TRUE(dialog.Steps().topLevelItem(1)->font(0).bold());
    EXPECT_EQ(Filing->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_TRUE(Filing->GetAccepted());
    EXPECT_EQ(Filing->GetResponse()->AsObject<TMfdsResponse>()->Receipt().GetNumber(), TTestEpoReceipt::Number());
}

TEST_F(EpoSendTest, TheSendActionEndsOnTheReceiptOfTheFinishedFiling)
{
    const PureRef<TKindTools> tools = PureNew<TEpoTestTools>();
    tools->SetSubmission(Filing.get());
    tools->SendDocument(false);
    EXPECT_EQ(Filing->GetPhase(), TSubmissionPhase::Finished);
    // The whole journal is compared, so an extra, missing or reordered call to the shell fails
    // here: certificate check, then setup check, then the submission dialog once the send is over.
    EXPECT_EQ(FShell->Journal, (QStringList{QStringLiteral("CheckSigningCertificate(1)"),
                                            QStringLiteral("CheckSetup(MFDS)"),
                                            QStringLiteral("ShowSubmissionDialog(44)")}));
    // One request for the connection test and one for the filing.
    EXPECT_EQ(FPeer.Requests().size(), 2);
}

TEST_F(EpoSendTest, AnAbortDuringSigningTakesEffectBeforeTheFilingGoes)
{
    QTimer poll;
    WhileShown(poll, [](TCommunicatorDlg& shown) {
        const QStringList rows = StepRows(shown.Steps());
        // A row ending in "..." without "OK" is a step still running, so the click lands during
        // signing. AbortRequested stops the following ticks from clicking again.
        if (!rows.isEmpty() && rows.last().endsWith(QStringLiteral("Elektronický podpis formuláře ...")) &&
            !shown.AbortRequested())
            QTest::mouseClick(&shown.AbortButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SendSubmission(Filing.get()), mrCancel);
    // The phase stays where a new send can start from, and the single request below shows that the
    // signed form was never posted.
    EXPECT_EQ(Filing->GetPhase(), TSubmissionPhase::ReadyToSend);
    EXPECT_EQ(FPeer.Requests().size(), 1) << "only the connection test";
}

// The EPO takes the filing and the connection drops before its answer: the
// program keeps that the filing went out, and the next start sends it again
// only when the user says so after being told that the office may hold it.
TEST_F(EpoSendTest, AFilingWhoseAnswerWasLostGoesAgainOnlyAfterTheQuestion)
{
    QStringList errors;
    // The presenter writes into the local list by reference, so it is taken off again at the end
    // of the test.
    SetDisplayableExceptionPresenter([&errors](const TDisplayableExceptionView& view) { errors.append(view.Message); });
    // Counts requests with a body. The connection test has none, so the result is the number of
    // filings that reached the peer.
    const auto filingsTaken = [this] {
        const QList<TTestHttpRequest> requests = FPeer.Requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const TTestHttpRequest& request) { return !request.Body.isEmpty(); });
    };
    TTestEpoScript dropped;
    dropped.Answer = TTestEpoAnswer::Drop;
    FPeer.SetScript(dropped);
    const PureRef<TKindTools> tools = PureNew<TEpoTestTools>();
    tools->SetSubmission(Filing.get());
    tools->SendDocument(false);
    EXPECT_EQ(errors.size(), 1) << errors.join(u'\n').toStdString();
    EXPECT_EQ(filingsTaken(), 1);
    EXPECT_EQ(Filing->GetPhase(), TSubmissionPhase::ReadyToSend);
    {
        // The loop below loads the filing from the database, as a new start of the program would,
        // so the open sending must be stored first.
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        Filing->Save(transaction.get());
        transaction->Commit();
    }

    // A default script makes the peer answer again; requests it has already recorded still count.
    FPeer.SetScript(TTestEpoScript());
    const int id = Filing->GetHeader()->GetId();
    // The order matters. After No the peer still holds 1 filing and the sending stays open, so the
    // second round is asked again; after Yes it holds 2. With Yes first, the count expected for No
    // would already be exceeded.
    for (const TModalResult answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        const PureRef<TPvsSubmission> next = TPvsSubmission::Load(
            TOldSubmissionHeader::Load<TPvsSubmissionHeader>(id, transaction.get()).get(), transaction.get());
        transaction->Commit();
        // The open sending is what survived the save and load, and the question depends on it.
        ASSERT_TRUE(next->GetSending().IsOpen());
        QString question;
        // Armed before SendDocument, which blocks in the question until done() closes it with this
        // round's answer.
        WhenShown([answer, &question](TMessageDialog& dialog) {
            question = dialog.Texts(TMessageDialogText::Message);
            dialog.done(answer);
        });
        const PureRef<TKindTools> again = PureNew<TEpoTestTools>();
        again->SetSubmission(next.get());
        again->SendDocument(false);
        EXPECT_TRUE(question.startsWith(QStringLiteral("<b>Podání možná již úřad přijal.</b>"))) << question.toStdString();
        EXPECT_EQ(filingsTaken(), answer == mrYes ? 2 : 1);
        EXPECT_EQ(next->GetPhase(), answer == mrYes ? TSubmissionPhase::Finished : TSubmissionPhase::ReadyToSend);
    }
    SetDisplayableExceptionPresenter({});
}
