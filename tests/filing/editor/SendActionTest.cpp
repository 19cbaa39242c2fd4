/*
 * Drives TKindTools::SendDocument from a company's stored settings to the channel that gets made,
 * and checks each dialog, service call and stored change on the way. A test sets the settings, the
 * script of the channels and the answers of the shell doubles, arms the answer to a coming message
 * dialog, and only then calls Send, which runs through those dialogs before it returns. Results
 * are read from three places: Channels.Script.Made for the channels, Shell.Journal for the
 * services asked, and the database for the company. Tests that go through several cases reuse one
 * fixture, so what they count is cleared or compared with an earlier value between cases.
 */
#include "filing/editor/TKindTools.h"
#include "tests/filing/editor/SendFixture.h"
#include "tests/filing/editor/ShellDoubles.h"
#include "tests/store/TestStatistics.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <gtest/gtest.h>

namespace {

// Its PrintDocument does nothing, so no test here can end up printing.
class TSendTestKindTools : public TKindTools
{
    PURE_CLASS(TSendTestKindTools, TKindTools)
public:
    void PrintDocument() override {}
};

// What a question showed and the answer given.
struct TShown
{
    QString Text;
    QStringList Captions;
};

// Answers the next message dialog with the result and keeps what it showed.
void Answer(TModalResult result, TShown* shown = nullptr)
{
    // Must be armed before the call that opens the dialog. The pointer is kept until then, so the
    // TShown has to outlive the dialog.
    WhenShown([result, shown](TMessageDialog& dialog) {
        if (shown) {
            shown->Text = dialog.Texts(TMessageDialogText::Message);
            // Captions follow this fixed order, whatever the layout on screen: a dialog with OK
            // and Cancel gives the OK caption first. Buttons outside these four are not recorded.
            for (const TMessageDialogButton button : {mbYes, mbNo, mbOK, mbCancel})
                if (dialog.Buttons().testFlag(button))
                    shown->Captions << dialog.GetButtonCaption(button);
        }
        // Comes last, after the text and the captions are read from the dialog as it was shown.
        dialog.done(result);
    });
}

class SendActionTest : public SendTest
{
protected:
    // Each call makes new tools, so a second sending can know an earlier choice only from what was
    // stored, not from the tools. Callers may pass a temporary filing, because it lives until the
    // call returns.
    void Send(YPvsSubmission* filing, bool checkFirst = false)
    {
        const PureRef<TKindTools> tools = PureNew<TSendTestKindTools>();
        tools->SetSubmission(filing);
        tools->SendDocument(checkFirst);
    }

    // The company's two settings as stored now.
    std::pair<TSendChannel, TSendChannel> StoredSettings()
    {
        // Reads the company again by its id in a new transaction, because the fixture's Company
        // object is not what SendDocument saves to. The first value is the social setting, the
        // second the tax setting.
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        const PureRef<YImmutableSubject> stored =
            Subjects->GetSubjects(transaction.get())->FindById(Company->GetId());
        transaction->Commit();
        return {stored->GetSendChannel1(), stored->GetSendChannel2()};
    }

    PureRef<YIsdsLogin> StoredLogin()
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        const PureRef<YImmutableSubject> stored =
            Subjects->GetSubjects(transaction.get())->FindById(Company->GetId());
        transaction->Commit();
        return stored->GetIsdsLogin();
    }

    // Changes and saves a mutable copy; the fixture's Company object itself is not touched.
    void StoreLogin(const QString& user, const QString& password)
    {
        const PureRef<YSubject> changed = Company->CopyMutable();
        changed->SetIsdsLogin(TIsdsLogin::Create(user, password).get());
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        changed->Save(transaction.get());
        transaction->Commit();
    }

    // Made anew for every test, so the journal starts empty and no answers are left over from
    // another test.
    TShellDoubles Shell;
    TTestStatistics Statistics;
};

} // namespace

// The settings are still undecided and checkFirst is true, yet a filing in the Processing phase
// brings no channel question, no certificate or setup check and no statistics event. The final
// phase is Processed because a Finished one would open the submission dialog and leave an entry in
// the journal.
TEST_F(SendActionTest, AFilingOnItsWayGoesStraightToTheCommunicationWindow)
{
    TUnexpectedDialogGuard guard;
    const PureRef<TPvsSubmission> filing = TaxFiling();
    filing->SetPhase(TSubmissionPhase::Processing);
    Channels.Script.FinalPhase = TSubmissionPhase::Processed;
    Send(filing.get(), true);
    EXPECT_EQ(Channels.Script.Made, QStringList{QStringLiteral("EPO")});
    EXPECT_TRUE(Shell.Journal.isEmpty()) << Shell.Journal.join(u',').toStdString();
    EXPECT_TRUE(Statistics.Recorder->Events.isEmpty());
}

TEST_F(SendActionTest, TheChannelIsAskedForOncePerCompanyAndOffice)
{
    // A complete login keeps the data box from asking for one; the double's login form would
    // answer null, which stops the sending.
    StoreLogin(QStringLiteral("uzivatel"), QStringLiteral("heslo"));
    TShown social;
    Answer(mrYes, &social);
    Send(SocialFiling().get());
    EXPECT_TRUE(social.Text.contains(QStringLiteral("Chcete odesílat sociální formuláře přes Datové schránky nebo "
                                                    "přes systém VREP sociální správy ?")))
        << social.Text.toStdString();
    EXPECT_TRUE(social.Text.contains(QStringLiteral("Firmy » Firma a.s. » Nastavit odesílání")));
    EXPECT_EQ(social.Captions, (QStringList{QStringLiteral("Datové schránky"),
                                            QStringLiteral("Systém VREP sociální správy"), QStringLiteral("&Storno")}));
    EXPECT_EQ(StoredSettings(), std::make_pair(TSendChannel::Isds, TSendChannel::Undecided));

    {
        // The setting stored by the first sending has to be enough now; a repeated question would
        // be closed by the guard and fail the test.
        TUnexpectedDialogGuard guard;
        Send(SocialFiling().get());
    }
    EXPECT_EQ(Channels.Script.Made, (QStringList{QStringLiteral("CSSZ data box"), QStringLiteral("CSSZ data box")}));

    // The tax forms have a setting of their own; two companies name the company.
    SavedSubject(QStringLiteral("Druhá firma"));
    TShown tax;
    Answer(mrNo, &tax);
    Send(TaxFiling().get());
    EXPECT_TRUE(tax.Text.contains(QStringLiteral("Chcete odesílat daňové formuláře za firmu Firma a.s. přes Datové "
                                                 "schránky nebo přes systém EPO daňové správy ?")))
        << tax.Text.toStdString();
    EXPECT_EQ(StoredSettings(), std::make_pair(TSendChannel::Isds, TSendChannel::Direct));
    EXPECT_EQ(Channels.Script.Made.last(), QStringLiteral("EPO"));
    // Three filings were sent, but only the tax one through EPO left check entries. The 1 is the
    // bool mustBeValid written as a number.
    EXPECT_EQ(Shell.Journal.filter(QStringLiteral("Check")),
              (QStringList{QStringLiteral("CheckSigningCertificate(1)"), QStringLiteral("CheckSetup(MFDS)")}))
        << "the data box needs neither";
    // One event for each of the three sendings, by data box and by EPO alike.
    EXPECT_EQ(Statistics.Recorder->Events, QList<int>(3, StatisticsEvent::NewFilingSent));
}

// Leaving the question must neither make a channel nor store a half-made choice: both settings
// stay undecided.
TEST_F(SendActionTest, CancellingTheChannelQuestionStoresNothing)
{
    Answer(mrCancel);
    Send(TaxFiling().get());
    EXPECT_TRUE(Channels.Script.Made.isEmpty());
    EXPECT_EQ(StoredSettings(), std::make_pair(TSendChannel::Undecided, TSendChannel::Undecided));
}

// With the password empty, the form is opened for the stored user. Entering "novy" replaces the
// stored login and one channel is made; cancelling leaves "uzivatel" stored and makes none.
TEST_F(SendActionTest, TheDataBoxLoginFormShowsOnlyForALoginThatIsNotValid)
{
    struct TCase
    {
        const char* Name;
        const char* User;
        const char* Password;
        // What the form gives; nil for cancel.
        bool Entered;
        bool FormShown;
        bool Sent;
    };
    const TCase cases[] = {
        {"valid stored login", "uzivatel", "heslo", false, false, true},
        {"empty password, entered in the form", "uzivatel", "", true, true, true},
        {"empty password, form cancelled", "uzivatel", "", false, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both settings are decided beforehand, so no channel question comes before the login.
        StoreSettings(TSendChannel::Isds, TSendChannel::Isds);
        StoreLogin(QString::fromUtf8(c.User), QString::fromUtf8(c.Password));
        Shell.Journal.clear();
        Channels.Script.Made.clear();
        Shell.EnteredLogin = c.Entered ? TIsdsLogin::Create(QStringLiteral("novy"), QStringLiteral("nove heslo"))
                                       : PureRef<YIsdsLogin>();
        // Lives for one case only, so its check at the end of the loop body fails under the name
        // of that case.
        TUnexpectedDialogGuard guard;

        Send(TaxFiling().get());
        EXPECT_EQ(Shell.Journal.contains(QStringLiteral("IsdsAuthorization(uzivatel)")), c.FormShown);
        EXPECT_EQ(Channels.Script.Made.size(), c.Sent ? 1 : 0);
        EXPECT_EQ(StoredLogin()->GetUserName(), c.Entered ? QStringLiteral("novy") : QStringLiteral("uzivatel"));
    }
}

// An error without a remedy offers just one button to close. With the program update remedy, OK
// starts the upgrade wizard once. Neither way sends the filing.
TEST_F(SendActionTest, ASendingSetupErrorStopsTheRoadAndOffersTheUpdateWhereItMends)
{
    StoreSettings(TSendChannel::Direct, TSendChannel::Direct);
    struct TCase
    {
        const char* Name;
        const TSetupRemedy* Remedy;
        TModalResult Answer;
        QStringList Captions;
        int Upgrades;
    };
    const TCase cases[] = {
        {"settings", nullptr, mrCancel, {QStringLiteral("&Zavřít")}, 0},
        {"program update", ProgramUpdateRemedy(), mrOk,
         {QStringLiteral("&Aktualizovat program"), QStringLiteral("&Storno")}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Has to be set before Send, since each office setup takes its own copy of the errors when
        // it is made.
        Shell.SetupErrors = {{QStringLiteral("Certifikát správce <vypršel>"), c.Remedy}};
        TShown shown;
        Answer(c.Answer, &shown);
        // Runs keeps growing over the cases, so each case compares the difference.
        const int upgradesBefore = Shell.Upgrade->Runs;
        Send(TaxFiling().get());
        EXPECT_EQ(shown.Captions, c.Captions);
        EXPECT_TRUE(shown.Text.startsWith(
            QStringLiteral("<b>Nastavení nutné pro odeslání dokumentu je neúplné nebo chybné.</b><br>")));
        EXPECT_EQ(Shell.Upgrade->Runs - upgradesBefore, c.Upgrades);
        EXPECT_TRUE(Channels.Script.Made.isEmpty());
    }
}

TEST_F(SendActionTest, AnInvalidCertificateLeadsToTheUserDialogAndAQuestion)
{
    StoreSettings(TSendChannel::Direct, TSendChannel::Direct);
    // Stays set for all four cases, so the last one sends although the double would still report
    // the certificate as invalid: the user's Yes is what decides.
    Shell.CertificateErrors = {QStringLiteral("Podpisový certifikát: neplatný")};
    struct TCase
    {
        const char* Name;
        TModalResult Warning;
        bool UserDialogAccepted;
        // mrNone means that the road ends before the question, so no answer is armed for it.
        TModalResult Question;
        bool Sent;
    };
    const TCase cases[] = {
        {"cancel", mrCancel, true, mrNone, false},
        {"user dialog cancelled", mrOk, false, mrNone, false},
        {"set up, do not send now", mrOk, true, mrNo, false},
        {"set up and send", mrOk, true, mrYes, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Channels.Script.Made.clear();
        Shell.UserDialogAccepted = c.UserDialogAccepted;
        TShown warning;
        Answer(c.Warning, &warning);
        // The second answer is armed 200 ms later, from the event loop that runs inside Send, when
        // the warning has already been answered. Armed at once, both answers could act on the
        // warning.
        if (c.Question != mrNone)
            QTimer::singleShot(200, [&c] { Answer(c.Question); });
        Send(TaxFiling().get());
        EXPECT_EQ(warning.Captions, (QStringList{QStringLiteral("&Nastavit"), QStringLiteral("&Storno")}));
        EXPECT_TRUE(warning.Text.contains(QStringLiteral("<font color=\"#007000\">Nastavit</font>")));
        EXPECT_EQ(Channels.Script.Made.size(), c.Sent ? 1 : 0);
    }
}

TEST_F(SendActionTest, AFinishedFilingOpensOnItsReceiptUntilTheUserLeavesIt)
{
    StoreSettings(TSendChannel::Direct, TSendChannel::Direct);
    // Taken in order: the first dialog asks to send again, which makes a second channel and opens
    // a second dialog, and mrCancel there ends the round. Hence two channels and two journal
    // entries.
    Shell.SubmissionDialogResults = {SubmissionDialogSend, mrCancel};
    TUnexpectedDialogGuard guard;
    Send(TaxFiling().get());
    EXPECT_EQ(Channels.Script.Made.size(), 2);
    EXPECT_EQ(Shell.Journal.filter(QStringLiteral("ShowSubmissionDialog")),
              QStringList(2, QStringLiteral("ShowSubmissionDialog(44)")));

    // A filing the authority still processes does not open.
    Shell.Journal.clear();
    Channels.Script.FinalPhase = TSubmissionPhase::Processed;
    Send(TaxFiling().get());
    EXPECT_TRUE(Shell.Journal.filter(QStringLiteral("ShowSubmissionDialog")).isEmpty());
}

// A filing whose earlier sending ended without the authority's answer: the
// authorities' own systems cannot be asked whether they hold it, so the user
// decides; a data box is left to its channel, which asks the box.
TEST_F(SendActionTest, AnInterruptedSendingGoesAgainOnlyWhenTheUserSaysSo)
{
    struct TCase
    {
        const char* Name;
        bool Social;
        TSendChannel Setting;
        // None: no question is expected.
        TModalResult Answer;
        QStringList Made;
    };
    const TModalResult none = mrNone;
    const TCase cases[] = {
        {"tax office, not again", false, TSendChannel::Direct, mrNo, {}},
        {"tax office, again", false, TSendChannel::Direct, mrYes, {QStringLiteral("EPO")}},
        {"gateway, not again", true, TSendChannel::Direct, mrNo, {}},
        {"gateway, again", true, TSendChannel::Direct, mrYes, {QStringLiteral("GovTalk")}},
        {"tax data box", false, TSendChannel::Isds, none, {QStringLiteral("MFDS data box")}},
        {"social data box", true, TSendChannel::Isds, none, {QStringLiteral("CSSZ data box")}},
    };
    StoreLogin(QStringLiteral("uzivatel"), QStringLiteral("heslo"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StoreSettings(c.Setting, c.Setting);
        const PureRef<TPvsSubmission> filing = c.Social ? SocialFiling() : TaxFiling();
        // The same mark is set in every case, social ones too; the expected channel follows from
        // the company's setting and the kind of filing.
        filing->MarkSending(EpoSendingChannel);
        // Kept before Send, because the question has to show the time of the interrupted sending.
        const TDateTime since = filing->GetSending().Since;
        ASSERT_NE(since, 0);
        Channels.Script.Made.clear();
        TShown shown;
        TUnexpectedDialogGuard guard;
        if (c.Answer != none) {
            // Turns the guard off for this case; its 50 ms timer could otherwise cancel the
            // expected question before the armed answer reaches it.
            guard.Expected = 1;
            Answer(c.Answer, &shown);
        }
        Send(filing.get());
        EXPECT_EQ(Channels.Script.Made, c.Made);
        if (c.Answer != none) {
            EXPECT_TRUE(shown.Text.startsWith(QStringLiteral("<b>Podání možná již úřad přijal.</b>"))) << shown.Text.toStdString();
            EXPECT_TRUE(shown.Text.contains(FormatDateTime(QStringLiteral("d.m.yyyy"), since)));
            EXPECT_EQ(shown.Captions, (QStringList{QStringLiteral("Odeslat znovu"), QStringLiteral("Neodesílat")}));
        }
    }
}

// Both receipt actions are disabled without a filing and for a new one, and enabled once its phase
// is Processing.
TEST_F(SendActionTest, TheReceiptActionsWaitUntilTheFilingIsSent)
{
    const PureRef<TKindTools> tools = PureNew<TSendTestKindTools>();
    const auto enabled = [&tools] {
        return tools->Action(QStringLiteral("rtbSaveReceipt")).isEnabled() &&
               tools->Action(QStringLiteral("rtbPrintReceipt")).isEnabled();
    };
    EXPECT_FALSE(enabled()) << "no filing";
    const PureRef<TPvsSubmission> filing = TaxFiling();
    tools->SetSubmission(filing.get());
    EXPECT_FALSE(enabled());
    filing->SetPhase(TSubmissionPhase::Processing);
    // The phase was changed on the filing directly, so the tools are told to work out their
    // actions again.
    tools->UpdateActions();
    EXPECT_TRUE(enabled());
    EXPECT_FALSE(tools->Action(QStringLiteral("empPrintSummary")).isVisible());
}
