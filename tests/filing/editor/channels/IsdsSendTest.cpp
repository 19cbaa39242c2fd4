/*
 * Sends a tax filing through a company's data box to a local peer and checks the login dialog, the
 * stored login and the number of messages in the box. SetUp registers the real channel, then swaps
 * in one with a simulated clock and collects displayed errors in Shown. A test creates a company
 * and a filing with the helpers, arms an answer to the login dialog if one is expected, and calls
 * Send, which returns when the send is over. The stored login is read back from the database, so
 * the checks do not rely on objects in memory. TearDown clears the services, some of which hold
 * lambdas pointing at the fixture.
 */
#include "channels/RegisterChannels.h"
#include "channels/certificates/TCertificate.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/certificates/TEnvelopedCertificate.h"
#include "channels/epo/TMfdsResponse.h"
#include "channels/isds/TIsdsCommunicator.h"
#include "channels/widgets/RegisterChannelWidgets.h"
#include "channels/widgets/TIsdsAuthorizationForm.h"
#include "filing/editor/TKindTools.h"
#include "filing/mfds/TMfdsOffice.h"
#include "foundation/object/EDisplaingException.h"
#include "tests/channels/IsdsTestKinds.h"
#include "tests/channels/IsdsTestSupport.h"
#include "tests/filing/editor/ShellDoubles.h"
#include "tests/store/ModelFixture.h"
#include "tests/support/TestFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Supplies the pure PrintDocument so the class can be created; the send itself is the inherited
// one.
class TIsdsSendTools : public TKindTools
{
    PURE_CLASS(TIsdsSendTools, TKindTools)
public:
    void PrintDocument() override {}
};

// Runs the action on the data-box login dialog once it is up; a dialog that
// does not come up is a failure.
void WhenLoginFormShown(std::function<void(TIsdsAuthorizationForm&)> action, int attempts = 500)
{
    // Returns at once and looks from the event loop, so it must be called before the blocking
    // Send. Each miss schedules another look 10 ms later; the default 500 retries give 501 looks,
    // or about five seconds before the failure is recorded.
    QTimer::singleShot(10, [action, attempts] {
        // Another modal window may be on top at first; the cast then gives null and counts as a
        // miss, not as an error.
        auto* form = qobject_cast<TIsdsAuthorizationForm*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible()) {
            if (attempts > 0)
                WhenLoginFormShown(action, attempts - 1);
            else
                ADD_FAILURE() << "the data-box login dialog was not shown";
            return;
        }
        action(*form);
    });
}

// The send action of a tax filing through the company's data box, with the
// real channel against the local data-box peer and the real login dialog
// answered as a user would.
class IsdsSendTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        RegisterIsdsTestKinds();
        RegisterChannels(FData.Path());
        // The channel as registered, but its ten seconds of waiting pass at once.
        MfdsIsdsCommunicatorService.Set([this] {
            auto channel = std::make_unique<TMfdsIsdsCommunicator>();
            channel->Clock = {[this] { return FClockMs; }, [this](int ms) { FClockMs += ms; }};
            return std::unique_ptr<TCommunicator>(std::move(channel));
        });
        FShell = std::make_unique<TShellDoubles>();
        RegisterChannelWidgets();
        PlainKindToolsService.Set([] { return PureRef<YKindTools>(PureNew<TIsdsSendTools>()); });
        SetDisplayableExceptionPresenter(
            [this](const TDisplayableExceptionView& view) { Shown.append(view.Message); });
        // The starting script for each test; a test that needs another behaviour puts its own in
        // its place.
        TTestIsdsScript delivered;
        delivered.DeliveryStates = {4};
        FBench.Peer().SetScript(delivered);
    }
    void TearDown() override
    {
        // Removed first because the presenter appends to Shown, a member of this fixture.
        SetDisplayableExceptionPresenter({});
        PlainKindToolsService.Set({});
        CertificateDisplayService.Set({});
        PrivateKeyPasswordQueryService.Set({});
        FShell.reset();
        CsszIsdsCommunicatorService.Set({});
        MfdsIsdsCommunicatorService.Set({});
        EpoCommunicatorService.Set({});
        MfdsResponseService.Set({});
        MfdsOfficeSetupService.Set({});
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        FilingServices.Set({});
        ModelTest::TearDown();
    }

    // Saves a new company on each call, so one case's stored login cannot leak into the next. The
    // user name is always the right one; the password decides whether the login is accepted,
    // refused or asked for.
    PureRef<YSubject> Company(const QString& password)
    {
        const PureRef<YSubject> company = PureNew<TSubject>();
        company->SetName(QStringLiteral("Nová a syn"));
        company->SetSendChannel2(TSendChannel::Isds);
        company->SetIsdsLogin(TIsdsLogin::Create(CompanyBox().UserName, password).get());
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        company->Save(transaction.get());
        transaction->Commit();
        return company;
    }

    PureRef<TPvsSubmission> TaxFiling(YSubject* company)
    {
        const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(IsdsTaxTestKind().get());
        TXmlDocument document = TXmlDocument::Create();
        EXPECT_TRUE(document.LoadXml(QStringLiteral("<Pisemnost><Veta c_ufo=\"451\"/></Pisemnost>")));
        filing->GetDocument()->LoadXml(document);
        // The recipient is set on the test document, which is where the channel's addressee comes
        // from in these tests.
        filing->GetDocument()->AsObject<TIsdsTestDocument>()->RecipientDataBox = TaxOfficeBox().Id;
        filing->SetSubject(company);
        return filing;
    }

    void Send(YPvsSubmission* filing)
    {
        const PureRef<TKindTools> tools = PureNew<TIsdsSendTools>();
        tools->SetSubmission(filing);
        tools->SendDocument(false);
    }

    // Reads the company again in its own transaction, so the result is what was committed and not
    // what the test's company object happens to hold.
    PureRef<YIsdsLogin> StoredLogin(int companyId)
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        const PureRef<YImmutableSubject> stored = Subjects->GetSubjects(transaction.get())->FindById(companyId);
        transaction->Commit();
        return stored->GetIsdsLogin();
    }

    // The raw column text, for checking how the login is stored; StoredLogin gives the same login
    // as an object.
    QString StoredCell(int companyId)
    {
        return Rows(QStringLiteral("SELECT IsdsLogin FROM Subjects WHERE Id = %1").arg(companyId)).value(0).value(0);
    }

    TIsdsTestBench FBench;
    TestFolder FData;
    std::unique_ptr<TShellDoubles> FShell;
    QStringList Shown;
    // Simulated time in milliseconds, moved forward only by the channel's waits.
    qint64 FClockMs = 0;
};

} // namespace

TEST_F(IsdsSendTest, TheLoginDialogAnswersForTheCompanysDataBox)
{
    const QString wrong = QStringLiteral("stare-heslo");
    struct TCase
    {
        const char* Name;
        // The company's stored password: a wrong one is refused by the
        // service, an empty one is asked for before the window opens.
        QString StoredPassword;
        bool Confirm;
        // The beginnings of the messages expected in Shown, in order; empty when the send should
        // show no error.
        QStringList ShownErrors;
    };
    const QString refused = QStringLiteral("<b>Přihlášení k datové schránce se nezdařilo.</b>");
    const TCase cases[] = {
        {"refused login, OK", wrong, true, {refused}},
        {"refused login, Cancel", wrong, false, {refused}},
        {"no password, OK", QString(), true, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shown.clear();
        const PureRef<YSubject> company = Company(c.StoredPassword);
        const int id = company->GetId();
        const QString cellBefore = StoredCell(id);
        // The peer keeps its messages across the cases, so each case compares with its own
        // starting count: 0 to 1 for the first, 1 to 1 for the cancelled one, 1 to 2 for the last.
        const qsizetype sentBefore = FBench.Peer().Sent().size();
        const PureRef<TPvsSubmission> filing = TaxFiling(company.get());
        QString offered;
        // The references to c and offered stay valid because the dialog is answered inside Send,
        // within the same pass of the loop.
        WhenLoginFormShown([&c, &offered](TIsdsAuthorizationForm& form) {
            // Read before either button is clicked, so that both outcomes check that the dialog
            // came up with the company's user name filled in.
            offered = form.findChild<QLineEdit*>(QStringLiteral("edtUserName"))->text();
            if (!c.Confirm) {
                form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
                return;
            }
            form.findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText(CompanyBox().Password);
            form.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });

        Send(filing.get());

        EXPECT_EQ(offered, CompanyBox().UserName);
        // An ASSERT, since the loop below uses the same index for both lists.
        ASSERT_EQ(Shown.size(), c.ShownErrors.size()) << Shown.join(u'\n').toStdString();
        for (qsizetype i = 0; i < Shown.size(); ++i)
            EXPECT_TRUE(Shown[i].startsWith(c.ShownErrors[i])) << Shown[i].toStdString();
        const PureRef<YIsdsLogin> stored = StoredLogin(id);
        if (c.Confirm) {
            // Confirming the dialog also replaces the company's stored login, so the next send
            // would not have to ask.
            EXPECT_TRUE(stored->Equals(TIsdsLogin::Create(CompanyBox().UserName, CompanyBox().Password).get()));
            const QString cell = StoredCell(id);
            EXPECT_FALSE(cell.isEmpty());
            // Neither the password nor the user name may be readable in the column, although
            // StoredLogin returns both.
            EXPECT_FALSE(cell.contains(CompanyBox().Password));
            EXPECT_FALSE(cell.contains(CompanyBox().UserName));
            // Exactly one more message: the refused attempt before the dialog left nothing in the
            // box.
            EXPECT_EQ(FBench.Peer().Sent().size(), sentBefore + 1);
            EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
            EXPECT_TRUE(filing->GetAccepted());
            EXPECT_EQ(filing->GetIsdsMessageId(), FBench.Peer().Sent().last().Id);
        } else {
            EXPECT_TRUE(stored->Equals(TIsdsLogin::Create(CompanyBox().UserName, c.StoredPassword).get()));
            // Stricter than the comparison above: the cell must be the same text, so even
            // rewriting an equal login in another form would fail.
            EXPECT_EQ(StoredCell(id), cellBefore);
            EXPECT_EQ(FBench.Peer().Sent().size(), sentBefore);
            EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::ReadyToSend);
            EXPECT_TRUE(filing->GetIsdsMessageId().isEmpty());
        }
        // Checked for both outcomes, so the right password stays out of the log whether or not it
        // was typed.
        EXPECT_FALSE(FBench.LogText().contains(CompanyBox().Password));
    }
}

// The box takes the message and the connection drops before its answer: the
// next send finds the message among the company's sent messages and only
// asks for its state; the box holds one message.
TEST_F(IsdsSendTest, AMessageWhoseAnswerWasLostIsFoundInsteadOfSentAgain)
{
    // The right password is stored, so no login dialog is expected and none is armed.
    const PureRef<YSubject> company = Company(CompanyBox().Password);
    const PureRef<TPvsSubmission> filing = TaxFiling(company.get());
    TTestIsdsScript dropped;
    dropped.DeliveryStates = {4};
    dropped.DroppedAnswers = {QStringLiteral("CreateMessage")};
    FBench.Peer().SetScript(dropped);
    Send(filing.get());
    // The lost answer is reported as one error, while the box already holds the message, as the
    // ASSERT below confirms.
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::ReadyToSend);
    ASSERT_EQ(FBench.Peer().Sent().size(), 1);

    TTestIsdsScript delivered;
    delivered.DeliveryStates = {4};
    FBench.Peer().SetScript(delivered);
    // Sends the same filing object again, still marked as being sent from the first attempt.
    Send(filing.get());
    // Shown is not cleared between the sends, so a size of 1 means that the second one reported
    // nothing new.
    EXPECT_EQ(Shown.size(), 1) << Shown.join(u'\n').toStdString();
    EXPECT_EQ(FBench.Peer().Sent().size(), 1);
    // The id comes from the message taken in the first send, which shows that the filing was
    // matched to it.
    EXPECT_EQ(filing->GetIsdsMessageId(), FBench.Peer().Sent().first().Id);
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    // The sending is closed, so a later send has no unanswered message left to look for.
    EXPECT_FALSE(filing->GetSending().IsOpen());
}
