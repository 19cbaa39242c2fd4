/*
 * Plays scripted exchanges through SendSubmission and checks the progress window, the modal
 * result, the filing's phase and the log. A test fills Channels.Script with events, a final phase
 * or a failure before the call. SendSubmission blocks until the exchange is over, so the window is
 * looked at or operated from an event's Before hook, which finds it with ShownCommunicator. After
 * the call the script tells which channels were made and which events were reported.
 */
#include "filing/editor/TCommunicatorDlg.h"
#include "foundation/object/EDisplaingException.h"
#include "tests/filing/editor/SendFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

namespace {

// SendSubmission creates the window itself and hands out no pointer, so it is searched for among
// the top-level windows. Null means none is visible, which is also how the tests check that it has
// gone; the hooks rely on it being there.
TCommunicatorDlg* ShownCommunicator()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<TCommunicatorDlg*>(window); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The two zeros are the maximum and the position, which matter to Progress. canAbort says whether
// an abort asked for earlier may take effect at this event.
TScriptEvent Begin(const QString& text, TStepImage image, bool canAbort = true)
{
    return {TScriptEvent::Begin, text, image, 0, 0, canAbort, {}};
}

TScriptEvent Progress(const QString& text, int maximum, int position, bool canAbort = true)
{
    return {TScriptEvent::Progress, text, TStepImage::ConnectionTest, maximum, position, canAbort, {}};
}

TScriptEvent End(const QString& text, bool canAbort = true)
{
    return {TScriptEvent::End, text, TStepImage::ConnectionTest, 0, 0, canAbort, {}};
}

// The rows of the step list, children indented by two blanks and bold rows
// marked with "*".
QStringList StepRows(const QTreeWidget& list)
{
    QStringList rows;
    // A std::function, because the lambda has to call itself by name for the children. A bold row
    // one level down would come out as two blanks, "*" and its text.
    const std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* row, int level) {
        rows.append(QString(level * 2, u' ') + (row->font(0).bold() ? QStringLiteral("*") : QString()) + row->text(0));
        for (int i = 0; i < row->childCount(); ++i)
            add(row->child(i), level + 1);
    };
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        add(list.topLevelItem(i), 0);
    return rows;
}

class CommunicatorDlgTest : public SendTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be ready before the settings are stored on top of it.
        SendTest::SetUp();
        StoreSettings(TSendChannel::Isds, TSendChannel::Direct);
    }
};

} // namespace

TEST_F(CommunicatorDlgTest, ListsTheStepsOfTheExchangeAndLogsTheSending)
{
    QStringList seen;
    const auto look = [&seen] { seen = StepRows(ShownCommunicator()->Steps()); };
    Channels.Script.Events = {Begin(QStringLiteral("Test připojení"), TStepImage::ConnectionTest),
                              End(QStringLiteral("OK")),
                              Begin(QStringLiteral("Elektronické podání DPH"), TStepImage::Heading),
                              Begin(QStringLiteral("Odesílání formuláře"), TStepImage::Sending),
                              Progress(QStringLiteral("Odesílání požadavku"), 200, 50),
                              End(QStringLiteral("OK"))};
    Channels.Script.Events.back().Before = look;
    TUnexpectedDialogGuard guard;
    TLogCapture log;

    const PureRef<TPvsSubmission> filing = TaxFiling();
    TModalResult result = mrNone;
    QString title;
    int bar = -1;
    // Runs before the last of the six events, index 5, so the sending step is still open: its row
    // ends in "..." while the finished connection test reads "... OK".
    Channels.Script.Events[5].Before = [&] {
        look();
        TCommunicatorDlg* dialog = ShownCommunicator();
        title = dialog->findChild<QLabel*>(QStringLiteral("lblProgressTitle"))->text();
        bar = dialog->findChild<QProgressBar*>()->value();
    };
    result = SendSubmission(filing.get());

    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Channels.Script.Made, QStringList{QStringLiteral("EPO")});
    // The heading is bold and takes the step after it as a child; the connection test came before
    // the heading and stays at the top level.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Test připojení ... OK"), QStringLiteral("*Elektronické podání DPH ..."),
                                 QStringLiteral("  Odesílání formuláře ...")}));
    EXPECT_EQ(title, QStringLiteral("Odesílání požadavku ..."));
    // The bar shows a percentage: position 50 of 200 gives 25.
    EXPECT_EQ(bar, 25);
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    // The log holds nothing but the start and the end, none of the steps in between.
    EXPECT_EQ(log.Lines(), (QStringList{QStringLiteral("SendSubmission begin"), QStringLiteral("SendSubmission end")}));
    EXPECT_EQ(ShownCommunicator(), nullptr);
}

TEST_F(CommunicatorDlgTest, AbortTakesEffectAtTheNextEventThatAllowsIt)
{
    struct TCase
    {
        const char* Name;
        // Where the abort is asked for.
        std::function<void()> Ask;
    };
    const TCase cases[] = {
        {"the abort button", [] { QTest::mouseClick(&ShownCommunicator()->AbortButton(), Qt::LeftButton); }},
        {"Esc", [] { QTest::keyClick(ShownCommunicator(), Qt::Key_Escape); }},
        {"the close command",
         [] {
             // A close asked for by the user arrives as a spontaneous event. The flag is set by
             // hand and the event given to notify directly, because sendEvent would clear the flag
             // again.
             QCloseEvent request;
             QSpontaneKeyEvent::setSpontaneous(&request);
             QApplication::instance()->notify(ShownCommunicator(), &request);
             EXPECT_FALSE(request.isAccepted()) << "the window stays until the exchange unwinds";
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The script is shared by the cases, so the events reported in the previous one have to be
        // dropped.
        Channels.Script = {};
        Channels.Script.Events = {Begin(QStringLiteral("Elektronický podpis formuláře"), TStepImage::Signing, false),
                                  Progress(QStringLiteral("Podepisování"), 10, 5, false),
                                  End(QStringLiteral("OK"), false),
                                  Begin(QStringLiteral("Odesílání formuláře"), TStepImage::Sending, true),
                                  End(QStringLiteral("OK"))};
        // The abort is asked for before the first event, yet the three signing events do not allow
        // it and are all reported. It takes effect at "Odesílání formuláře", the first that does,
        // which is therefore missing from the list.
        Channels.Script.Events[0].Before = c.Ask;
        TUnexpectedDialogGuard guard;

        const PureRef<TPvsSubmission> filing = TaxFiling();
        EXPECT_EQ(SendSubmission(filing.get()), mrCancel);
        EXPECT_EQ(Channels.Script.Reported,
                  (QStringList{QStringLiteral("Elektronický podpis formuláře"), QStringLiteral("Podepisování"),
                               QStringLiteral("OK")}));
        // The exchange was given up before the form was sent, so the filing can be sent again.
        EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::ReadyToSend);
    }
}

TEST_F(CommunicatorDlgTest, OnlyOldSocialSecurityDataBoxQueriesAreRefused)
{
    struct TCase
    {
        const char* Name;
        bool Social;
        const char* IsdsMessageId;
        double DaysAgo;
        bool Refused;
    };
    // The age limit lies between 85.5 and 86.01 days, so a half day is not rounded up. A tax
    // filing with the same message id goes through even after 200 days.
    const TCase cases[] = {
        {"social, data box, 86 days", true, "8472", 86.01, true},
        {"social, data box, 85 days and a half", true, "8472", 85.5, false},
        {"social, gateway, 200 days", false, "", 200, false},
        {"tax, data box, 200 days", false, "8472", 200, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Channels.Script = {};
        Channels.Script.FinalPhase = TSubmissionPhase::Finished;
        const PureRef<TPvsSubmission> filing = c.Social ? SocialFiling() : TaxFiling();
        filing->SetPhase(TSubmissionPhase::Processing);
        filing->SetIsdsMessageId(QString::fromLatin1(c.IsdsMessageId));
        // Times are counted in days, so the age is subtracted directly, fractions included.
        filing->SetMasterTime(Now() - c.DaysAgo);
        QString shown;
        if (c.Refused)
            WhenShown([&shown](TMessageDialog& dialog) {
                shown = dialog.Texts(TMessageDialogText::Message);
                dialog.done(mrOk);
            });
        TUnexpectedDialogGuard guard;
        guard.Expected = c.Refused;

        // A refusal also ends in mrOk, so the result cannot tell the cases apart. What does is
        // that no channel was made and that the phase stays Processing instead of reaching the
        // script's Finished.
        EXPECT_EQ(SendSubmission(filing.get()), mrOk);
        EXPECT_EQ(Channels.Script.Made.isEmpty(), c.Refused);
        EXPECT_EQ(shown.startsWith(QStringLiteral("Podání je příliš staré")), c.Refused) << shown.toStdString();
        EXPECT_EQ(filing->GetPhase(), c.Refused ? TSubmissionPhase::Processing : TSubmissionPhase::Finished);
    }
}

TEST_F(CommunicatorDlgTest, AFilingLeftInProcessingGetsTheNoteOnResults)
{
    for (const TSubmissionPhase phase : {TSubmissionPhase::Processing, TSubmissionPhase::Finished}) {
        SCOPED_TRACE(static_cast<int>(phase));
        Channels.Script = {};
        // The phase in which the scripted exchange leaves the filing; it alone decides whether the
        // note appears.
        Channels.Script.FinalPhase = phase;
        const bool note = phase == TSubmissionPhase::Processing;
        QString shown;
        if (note)
            WhenShown([&shown](TMessageDialog& dialog) {
                shown = dialog.Texts(TMessageDialogText::Message);
                dialog.done(mrOk);
            });
        TUnexpectedDialogGuard guard;
        guard.Expected = note;

        // The temporary filing lives until the end of the full expression, so it outlasts the
        // call.
        EXPECT_EQ(SendSubmission(TaxFiling().get()), mrOk);
        EXPECT_EQ(shown.startsWith(QStringLiteral("<b>Výsledky zpracování zatím nejsou dostupné</b>")), note);
        EXPECT_EQ(shown.contains(QStringLiteral("<font color=\"#007000\">Zjistit stav</font>")), note);
    }
}

TEST_F(CommunicatorDlgTest, FailuresEndTheWindowByTheirKind)
{
    // Displayable: shown, with the window's own text when it has none.
    Channels.Script.Failure = [] { throw EDisplaingException::Create(QStringLiteral("HTTP 503")); };
    TDisplayableExceptionView shown;
    // Catches what would be shown to the user. It refers to a local, so it is taken out again
    // right after the call.
    SetDisplayableExceptionPresenter([&shown](const TDisplayableExceptionView& view) { shown = view; });
    EXPECT_EQ(SendSubmission(TaxFiling().get()), mrCancel);
    SetDisplayableExceptionPresenter(nullptr);
    // The exception brought only "HTTP 503", which moves to the details, while the window's
    // general text becomes the message.
    EXPECT_EQ(shown.Message, QStringLiteral("Při komunikaci došlo k chybě."));
    EXPECT_EQ(shown.Details, QStringLiteral("HTTP 503"));

    // Anything else leaves SendSubmission once it is logged.
    Channels.Script.Failure = [] { throw std::runtime_error("the channel broke"); };
    TUnexpectedDialogGuard guard;
    TLogCapture log;
    EXPECT_THROW(SendSubmission(TaxFiling().get()), std::runtime_error);
    // The error line takes the place of "SendSubmission end"; the exception still reaches the
    // caller.
    EXPECT_EQ(log.Lines(), (QStringList{QStringLiteral("SendSubmission begin"),
                                        QStringLiteral("SendSubmission error: the channel broke")}));
    EXPECT_EQ(ShownCommunicator(), nullptr);
}

TEST_F(CommunicatorDlgTest, TheProxyLoginGoesToTheShellsDialogRememberingByDefault)
{
    // Starts as false, so finding it true proves that the dialog was opened with remembering
    // switched on.
    bool rememberOffered = false;
    // The user name comes in through the reference and is altered in place: "proxy" becomes
    // "proxy-změněný", which the channel must receive. Returning true accepts the login.
    ProxyLoginDialogService.Set([&](QString& user, QString& password, bool& remember) {
        rememberOffered = remember;
        user = user + QStringLiteral("-změněný");
        password = QStringLiteral("heslo");
        return true;
    });
    Channels.Script.Events = {{TScriptEvent::ProxyLogin, QStringLiteral("proxy"), {}, 0, 0, false, {}}};
    EXPECT_EQ(SendSubmission(TaxFiling().get()), mrOk);
    // The handler refers to a local of this test and must not stay in the process-wide service.
    ProxyLoginDialogService.Set({});
    EXPECT_TRUE(rememberOffered);
    EXPECT_TRUE(Channels.Script.ProxyAccepted);
    EXPECT_EQ(Channels.Script.ProxyUser, QStringLiteral("proxy-změněný"));
}
