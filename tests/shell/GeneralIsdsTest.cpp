/*
 * Takes free-form filings through the user's steps against a test peer: choosing the recipient,
 * sending, asking for the state, showing and printing the receipt. A test usually gives the peer a
 * script of answers, runs a step through a helper of the fixture, and compares the peer's record
 * with the filing loaded again from its row, so that what was really stored counts. The script has
 * to be set before the step, because one send already covers login, hand-over and the first state
 * query. Sending again after a failure must lead to the message already in the box.
 */
#include "shell/general/TGeneralIsdsDeliveryFrame.h"
#include "shell/general/TGeneralIsdsDeliveryPage.h"
#include "shell/general/TGeneralIsdsRecipientFrame.h"
#include "shell/general/TGeneralSendCommand.h"
#include "shell/general/TSubmitterDlg.h"
#include "tests/shell/GeneralFixture.h"
#include "tests/support/TestFolder.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "ui/controls/TArtEdit.h"
#include "channels/isds/IsdsErrors.h"
#include "shell/general/GeneralIsdsClient.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QDir>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

namespace {

// A box whose user may send and search but not see lists and receipts.
TTestIsdsBox LimitedBox()
{
    return {QStringLiteral("lim20xx"), QStringLiteral("Omezená s.r.o."), QStringLiteral("87654321"),
            QStringLiteral("omez01"), QStringLiteral("Heslo20"), 20};
}

class GeneralIsds : public GeneralFixture
{
protected:
    // A company of its own with the login, committed.
    PureRef<YImmutableSubject> CompanyWithLogin(const QString& name, const QString& userName, const QString& password)
    {
        const PureRef<TSubject> company = PureNew<TSubject>();
        company->SetName(name);
        company->SetIsdsLogin(TIsdsLogin::Create(userName, password).get());
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        company->Save(transaction.get());
        transaction->Commit();
        // The lookup goes through the committed subjects, so it has to come after the commit.
        return CommittedSubjects()->FindById(company->GetId());
    }

    // The recipient frame of the filing with the box id typed; "Použít" is
    // pressed and the message it shows, if any, is answered and kept.
    QString ApplyRecipient(TGeneralSubmission* filing, const QString& typed)
    {
        QWidget owner;
        auto* frame = dynamic_cast<TGeneralIsdsRecipientFrame*>(filing->CreateRecipientEditor(nullptr, &owner));
        frame->GetEdit()->SetText(typed);
        bool done = false;
        // OnDone is how the frame reports that the recipient was accepted; it must stay silent
        // when a message was shown instead.
        frame->OnDone = [&done](QObject*) { done = true; };
        QString shown;
        bool showing = true;
        QTimer watcher;
        // Apply does not return while its message is open, so the answer has to come from a timer
        // that fires inside the dialog's own event loop. The text is read before done() closes the
        // dialog. If Apply throws, the timer is destroyed before the variables its callback refers
        // to, because it is declared after them.
        watcher.callOnTimeout([&] {
            if (showing && MessageDialog().isVisible()) {
                shown = MessageDialog().Texts(TMessageDialogText::Message);
                MessageDialog().done(mrOk);
            }
        });
        // An interval of 0 fires on each pass of the event loop, so the message is answered as
        // soon as it is visible.
        watcher.start(0);
        frame->Apply();
        showing = false;
        // The frame finishes exactly when nothing went wrong: for a blank identifier a message is
        // shown and done has to be false. Shown gathers errors over the whole test, so an earlier
        // one would count here as well.
        EXPECT_EQ(done, shown.isEmpty() && Shown.isEmpty());
        return shown;
    }

    // The deferred send of a stored filing, as "Odeslat" and "Zjistit stav"
    // run it; the failure it raises, if any, as a text.
    QString RunSendCommand(YGeneralSubmission* filing)
    {
        // An empty result means that nothing was thrown. An error passed to the presenter does not
        // come back from here but lands in Shown, as the refused login does.
        try {
            PureNew<TGeneralSendCommand>(PureRef<YGeneralSubmission>(filing))->Execute();
        } catch (const EDisplaingException& e) {
            return e.FriendlyText().isEmpty() ? e.Details() : e.FriendlyText();
        } catch (const std::exception& e) {
            return ExceptionMessage(e);
        }
        return QString();
    }

    // The stored filing given to the company, committed.
    void Refile(TGeneralSubmission* filing, YImmutableSubject* company)
    {
        filing->SetSubject(company);
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        filing->Save(transaction.get());
        transaction->Commit();
    }

    // Counts the requests of the whole test, for all its filings, including those answered with a
    // failure or not answered at all.
    int CreateMessageCount() { return Peer().Operations().count(QStringLiteral("CreateMessage")); }
};

TEST_F(GeneralIsds, RecipientIsSetOnlyWhenTheSearchFindsOneBox)
{
    // The filing has no company yet, so even a valid box identifier is answered with the request
    // to choose one first.
    const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
    EXPECT_EQ(ApplyRecipient(filing.get(), QStringLiteral("tax451u")),
              QStringLiteral("Nejdříve musíte vybrat firmu za kterou bude podání odesláno."));
    filing->SetSubject(Company.get());
    // Spaces alone count as no identifier.
    EXPECT_EQ(ApplyRecipient(filing.get(), QStringLiteral("   ")),
              QStringLiteral("Musíte zadat ID datové schránky příjemce podání."));

    struct TCase
    {
        int Results;
        // The search's status when not the peer's own (0000 with a hit, 0002
        // "no such box" without one).
        QString Code;
        bool Found;
    };
    // The cases share one filing and the failing ones expect its recipient name to be empty, so
    // the successful case has to stay last. Two hits are refused just like none, whatever the
    // status says.
    for (const TCase& c : {TCase{0, QString(), false}, TCase{0, QStringLiteral("5001"), false},
                           TCase{2, QString(), false}, TCase{2, QStringLiteral("0003"), false},
                           TCase{1, QString(), true}}) {
        SCOPED_TRACE(c.Results);
        SCOPED_TRACE(c.Code.toStdString());
        TTestIsdsScript script;
        script.FindResults = c.Results;
        // Without a code of its own the case leaves the status to the peer.
        if (!c.Code.isEmpty())
            script.Statuses.insert(QStringLiteral("FindDataBox"), {c.Code, QStringLiteral("Stav hledání.")});
        Peer().SetScript(script);
        // The identifier is typed with spaces around it, while the message and the stored
        // recipient must carry it without them.
        const QString shown = ApplyRecipient(filing.get(), QStringLiteral(" tax451u "));
        EXPECT_EQ(shown.isEmpty(), c.Found);
        if (!c.Found) {
            EXPECT_TRUE(shown.contains(QStringLiteral("Datová schránka \"tax451u\" nebyla nalezena.")));
            EXPECT_TRUE(filing->GetSubmitter()->GetRecipientName().isEmpty());
        }
    }
    EXPECT_EQ(filing->GetSubmitter()->GetRecipientId(), TaxOfficeBox().Id);
    EXPECT_EQ(filing->GetSubmitter()->GetRecipientName(), TaxOfficeBox().FirmName);
    TSubmissionContact contact;
    filing->GetContact(contact);
    EXPECT_EQ(contact.Texts[2], QStringLiteral("schránka: tax451u"));
}

TEST_F(GeneralIsds, SentFilingIsQueriedUntilDeliveredAndItsReceiptPrints)
{
    TTestIsdsScript script;
    // The script is in place before sending, because the send itself already asks for the delivery
    // state.
    script.DeliveryStates = {1};
    script.TimesOnDelivery = true;
    Peer().SetScript(script);
    // The bytes are kept for the comparison with what the peer received; a second call could give
    // a different file, for example through its creation time.
    const QByteArray firstPdf = TestPdf(QStringLiteral("1"));
    const PureRef<TGeneralSubmission> stored = StoredFiling(
        QStringLiteral("<b>A & B</b>"), {PureNew<TPdfDocument>(QStringLiteral("první.pdf"), DataOfByteArray(firstPdf)),
                                         TestPdfDocument(QStringLiteral("druhý.pdf"), QStringLiteral("2"))});
    const TDateTime beforeSending = Now();

    const PureRef<YGeneralSubmission> listed = FilingFromRow(stored->GetId());
    // With DOKALIS_SCREENSHOT_DIR set (on a virtual X server, QT_QPA_PLATFORM=xcb)
    // the progress window is saved as "general-progress-peer.png" while it sends.
    const QString screenshots = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR");
    QTimer camera;
    // The picture is taken once, when the window lists two steps, and the timer then stops itself.
    // Without a modal window the cast gives null and the callback waits for its next turn.
    camera.callOnTimeout([&] {
        auto* dialog = qobject_cast<TSubmitterDlg*>(QApplication::activeModalWidget());
        if (dialog && dialog->Steps().count() == 2) {
            dialog->grab().save(QDir(screenshots).filePath(QStringLiteral("general-progress-peer.png")));
            camera.stop();
        }
    });
    if (!screenshots.isEmpty())
        camera.start(0);
    EXPECT_EQ(RunSendCommand(listed.get()), QString());
    ASSERT_EQ(Peer().Sent().size(), 1);
    const TTestIsdsMessage sent = Peer().Sent().first();
    // The markup characters reach the peer unchanged; escaping belongs to the receipt page alone.
    EXPECT_EQ(sent.Annotation, QStringLiteral("<b>A & B</b>"));
    EXPECT_EQ(sent.RecipientId, TaxOfficeBox().Id);
    ASSERT_EQ(sent.Files.size(), 2);
    EXPECT_EQ(sent.Files.at(0).Name, QStringLiteral("první.pdf"));
    EXPECT_EQ(sent.Files.at(0).Content, firstPdf);
    EXPECT_EQ(sent.Files.at(1).Name, QStringLiteral("druhý.pdf"));

    const PureRef<YGeneralSubmission> afterSending = FilingFromRow(stored->GetId());
    const PureRef<YGeneralIsdsSubmitter> submitter = afterSending->GetSubmitter();
    EXPECT_EQ(submitter->GetMessageId(), sent.Id);
    EXPECT_EQ(submitter->GetSenderName(), CompanyBox().FirmName);
    EXPECT_EQ(submitter->GetSenderId(), CompanyBox().Id);
    // Times are counted in days, so 1.0 / 86400 is one second. A stored time up to one second
    // before beforeSending still passes, which allows for lost fractions of a second.
    EXPECT_GE(afterSending->GetMasterTime(), beforeSending - 1.0 / 86400);
    TSubmissionStatus status;
    afterSending->GetStatus(status);
    EXPECT_EQ(status.Text, QStringLiteral("probíhá doručování"));
    EXPECT_EQ(afterSending->GetSendCaption(), QStringLiteral("Zjistit stav"));

    // The peer's state changes between the two commands, so the second one has something new to
    // store. It runs on the reloaded filing and must not create another message.
    Peer().Accept(sent.Id);
    EXPECT_EQ(RunSendCommand(afterSending.get()), QString());
    EXPECT_EQ(CreateMessageCount(), 1);
    const PureRef<YGeneralSubmission> delivered = FilingFromRow(stored->GetId());
    delivered->GetStatus(status);
    EXPECT_EQ(status.Status, 3);
    EXPECT_EQ(status.Text, QStringLiteral("doručeno"));
    // An empty caption means that there is nothing left to send or ask for.
    EXPECT_EQ(delivered->GetSendCaption(), QString());
    EXPECT_NE(delivered->GetSubmitter()->GetAcceptanceTime(), 0);
}

TEST_F(GeneralIsds, ReceiptEscapesOutsideTextsAndLeavesOutMissingTimes)
{
    TTestIsdsScript script;
    script.DeliveryStates = {1};
    script.TimesOnDelivery = true;
    Peer().SetScript(script);
    const PureRef<TGeneralSubmission> filing =
        StoredFiling(QStringLiteral("<b>A & B</b>"), {TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A"))});
    // The filing object itself is sent and not reloaded, so the receipt below shows what the send
    // left in memory.
    ASSERT_EQ(RunSendCommand(filing.get()), QString());

    QWidget owner;
    owner.resize(700, 500);
    auto* frame = dynamic_cast<TGeneralIsdsDeliveryFrame*>(filing->CreateDeliveryFrame(&owner));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->ShowsTab(filing->GetDeliveryTab().get()));
    frame->Activate();
    // The page is read from the file after Activate, which prepares it for the filing's current
    // state.
    QFile page(frame->GetPage()->Folder() + QStringLiteral("Main.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = AnsiDecode(page.readAll());
    // The annotation "<b>A & B</b>" has to stand in the source as "&lt;b&gt;A &amp; B&lt;/b&gt;",
    // so the browser shows it as typed, which the plain text further down confirms. Unescaped, it
    // would turn into bold text and lose its tags.
    EXPECT_TRUE(html.contains(QStringLiteral("<td><b>&lt;b&gt;A &amp; B&lt;/b&gt;</b></td>")));
    const TDateTime sent = filing->GetMasterTime();
    // The expected row is built from the filing's own sending time, so the check does not depend
    // on when the test runs.
    EXPECT_TRUE(html.contains(PureFormat(QStringLiteral("<tr><td nowrap>Čas odeslání:</td> <td><b>%s &nbsp;%s</b></td></tr>"),
                                         FormatDateTime(QStringLiteral("d.m.yyyy"), sent),
                                         FormatDateTime(QStringLiteral("hh:nn:ss"), sent))));
    EXPECT_TRUE(html.contains(QStringLiteral("Podání bylo odesláno (nyní čeká na časové razítko).")));
    // Neither time is known yet, so their rows must be missing altogether and not show an empty or
    // zero time.
    EXPECT_FALSE(html.contains(QStringLiteral("Čas dodání")));
    EXPECT_FALSE(html.contains(QStringLiteral("Čas doručení")));
    EXPECT_TRUE(frame->GetBrowser()->toPlainText().contains(QStringLiteral("<b>A & B</b>")));

    // Delivery to the box supplies the first of the two times; the second must still be left out
    // after the page is activated again.
    Peer().Deliver(Peer().Sent().first().Id);
    ASSERT_EQ(RunSendCommand(filing.get()), QString());
    frame->Activate();
    EXPECT_TRUE(frame->GetBrowser()->toPlainText().contains(QStringLiteral("Čas dodání")));
    EXPECT_FALSE(frame->GetBrowser()->toPlainText().contains(QStringLiteral("Čas doručení")));

    TestFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.File(QStringLiteral("receipt.pdf")));
    frame->PrintTo(printer);
    QFile printed(folder.File(QStringLiteral("receipt.pdf")));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // A PDF file begins with "%PDF", so this tells a real document from an empty or foreign file.
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
}

TEST_F(GeneralIsds, UserWithoutListRightsCanNeitherSearchNorSend)
{
    Peer().AddBox(LimitedBox());
    const PureRef<TGeneralSubmission> filing =
        StoredFiling(QStringLiteral("Věc"), {TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A"))});
    // The filing moves to a company whose login is the limited box, so both the search and the
    // send run with that user's rights.
    Refile(filing.get(), CompanyWithLogin(QStringLiteral("Omezená"), LimitedBox().UserName, LimitedBox().Password).get());
    const QString rights = QStringLiteral("<b>Nemáte dostatečná oprávnění k datové schránce.</b>");

    // The exception passes through ApplyRecipient, and its text is examined in the handler;
    // reaching the line after the call is itself a failure.
    try {
        ApplyRecipient(filing.get(), QStringLiteral("tax451u"));
        ADD_FAILURE() << "the search went on";
    } catch (const EDisplaingException& e) {
        EXPECT_TRUE(e.FriendlyText().startsWith(rights));
        EXPECT_TRUE(e.FriendlyText().endsWith(QStringLiteral("<a href=\"https://portal.test/\">datových schránek</a>.")));
    }
    EXPECT_TRUE(RunSendCommand(filing.get()).startsWith(rights));
    // The rights are checked before the real work, so the peer must see neither the search nor the
    // hand-over.
    EXPECT_FALSE(Peer().Operations().contains(QStringLiteral("FindDataBox")));
    EXPECT_EQ(CreateMessageCount(), 0);
    EXPECT_EQ(filing->GetSubmitter()->GetMessageId(), QString());
}

// The portal's address is optional: without it the rights and login
// messages name the portal without a link and stay what they are.
TEST_F(GeneralIsds, MessagesNameThePortalWithoutLinkWhenNoAddressIsSet)
{
    // The override is a named object so that it stays in force for both messages.
    MachineSettingsOverride noPortal({{QStringLiteral("Software/Orbo/Dokalis/Isds/PortalUrl"), QString()}});
    EXPECT_TRUE(GeneralIsdsRightsMessage().endsWith(QStringLiteral("změnit internetových stránkách datových schránek.")));
    try {
        RaiseIsdsLoginError(401, QStringLiteral("Unauthorized"));
    } catch (const EIsdsLoginError& e) {
        EXPECT_TRUE(e.FriendlyText().endsWith(QStringLiteral("stránkách datových schránek."))) << e.FriendlyText().toStdString();
    }
}

TEST_F(GeneralIsds, AbortWhileConnectingSendsNothing)
{
    const PureRef<TGeneralSubmission> filing =
        StoredFiling(QStringLiteral("Věc"), {TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A"))});
    QTimer aborter;
    // The send blocks in its own window, so the abort button is pressed from a timer that runs in
    // that window's event loop. The interval of 0 makes the click come as soon as the window is
    // visible, while the login is still under way.
    aborter.callOnTimeout([] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TSubmitterDlg*>(window); dialog && dialog->isVisible())
                dialog->AbortButton().click();
    });
    aborter.start(0);
    // Aborting is the user's choice and not a failure, so no text comes back.
    EXPECT_EQ(RunSendCommand(filing.get()), QString());
    aborter.stop();
    // The login request shows that the send had really begun before it was aborted.
    EXPECT_TRUE(Peer().Operations().contains(QStringLiteral("GetUserInfoFromLogin")));
    EXPECT_EQ(CreateMessageCount(), 0);
    TSubmissionStatus status;
    FilingFromRow(filing->GetId())->GetStatus(status);
    EXPECT_EQ(status.Status, 0);
}

// A failure reported after the hand-over keeps the message: it is stored at
// once and only queried later.
TEST_F(GeneralIsds, FailureAfterCreateMessageKeepsTheIdentifier)
{
    TTestIsdsScript script;
    script.Statuses.insert(QStringLiteral("CreateMessage"), {QStringLiteral("2011"), QStringLiteral("Chyba systému.")});
    // The peer answers with the failure but still keeps the message, so the filing has an
    // identifier although the send ended with an error.
    script.CreateDespiteStatus = true;
    Peer().SetScript(script);
    const PureRef<TGeneralSubmission> filing =
        StoredFiling(QStringLiteral("Věc"), {TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A"))});

    EXPECT_EQ(RunSendCommand(filing.get()), QStringLiteral("Chyba systému. Číslo chyby: 2011"));
    ASSERT_EQ(Peer().Sent().size(), 1);
    const PureRef<YGeneralSubmission> listed = FilingFromRow(filing->GetId());
    EXPECT_EQ(listed->GetSubmitter()->GetMessageId(), Peer().Sent().first().Id);
    EXPECT_EQ(listed->GetSendCaption(), QStringLiteral("Zjistit stav"));

    // The failing script is removed, so that the state query can succeed and the count shows
    // whether a second message was made.
    Peer().SetScript(TTestIsdsScript());
    EXPECT_EQ(RunSendCommand(listed.get()), QString());
    EXPECT_EQ(CreateMessageCount(), 1);
    EXPECT_EQ(Peer().Operations().last(), QStringLiteral("GetDeliveryInfo"));
}

// Nothing after CreateMessage has to succeed for the identifier to be kept:
// here the progress window fails at the state query and nobody saves after it.
TEST_F(GeneralIsds, IdentifierIsStoredAsSoonAsCreateMessageAnswers)
{
    TTestIsdsScript script;
    script.Statuses.insert(QStringLiteral("GetDeliveryInfo"), {QStringLiteral("1219"), QStringLiteral("Zpráva neexistuje.")});
    Peer().SetScript(script);
    const PureRef<TGeneralSubmission> filing =
        StoredFiling(QStringLiteral("Věc"), {TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A"))});
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    // Send is called directly and not through the command, so no later step of the command can
    // store the identifier in its place. The filing has to be opened for that first, and is closed
    // at the end.
    filing->Open(transaction.get());
    transaction->Commit();

    EXPECT_THROW(filing->Send(), EDisplaingException);
    ASSERT_EQ(Peer().Sent().size(), 1);
    // The send ended with an exception, so the identifier in the row can only come from a save
    // made during the send.
    EXPECT_EQ(FilingFromRow(filing->GetId())->GetSubmitter()->GetMessageId(), Peer().Sent().first().Id);
    filing->Close();
}

// A state query answered with success but without the delivery record is a
// failure to tell the state; what the filing holds of its message stays.
TEST_F(GeneralIsds, DeliveryAnswerWithoutTheRecordKeepsTheFiling)
{
    const PureRef<TGeneralSubmission> filing =
        StoredFiling(QStringLiteral("Věc"), {TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A"))});
    TTestIsdsScript script;
    script.DeliveryWithoutRecord = true;
    Peer().SetScript(script);
    const QString missing = QStringLiteral("Stav datové zprávy nelze zjistit.");

    // The first command hands the message over and fails at the state query that follows, so the
    // message and the sender must be stored in spite of the error.
    EXPECT_TRUE(RunSendCommand(filing.get()).contains(missing));
    ASSERT_EQ(Peer().Sent().size(), 1);
    const PureRef<YGeneralSubmission> sent = FilingFromRow(filing->GetId());
    EXPECT_EQ(sent->GetSubmitter()->GetMessageId(), Peer().Sent().first().Id);
    EXPECT_EQ(sent->GetSubmitter()->GetSenderName(), CompanyBox().FirmName);
    EXPECT_EQ(sent->GetSubmitter()->GetSenderId(), CompanyBox().Id);
    EXPECT_NE(sent->GetMasterTime(), 0);
    EXPECT_EQ(sent->GetSendCaption(), QStringLiteral("Zjistit stav"));
    // The raw column is remembered after the first failure, so the second one is caught if it
    // changes anything in it, even a value the checks above do not read.
    const QString state = StoredState(filing->GetId());

    EXPECT_TRUE(RunSendCommand(sent.get()).contains(missing));
    EXPECT_EQ(StoredState(filing->GetId()), state);
    EXPECT_EQ(FilingFromRow(filing->GetId())->GetMasterTime(), sent->GetMasterTime());
    // The second command only repeated the state query.
    EXPECT_EQ(CreateMessageCount(), 1);
}

TEST_F(GeneralIsds, RefusedLoginIsShownAndChangesNothing)
{
    const PureRef<TGeneralSubmission> filing =
        StoredFiling(QStringLiteral("Věc"), {TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A"))});
    // The user name is right and the password wrong, so the peer refuses the login itself.
    Refile(filing.get(), CompanyWithLogin(QStringLiteral("Špatné heslo"), CompanyBox().UserName, QStringLiteral("x")).get());
    const QString before = StoredState(filing->GetId());

    // The refused login is presented to the user and not thrown, so the result is empty and the
    // message is found in Shown.
    EXPECT_EQ(RunSendCommand(filing.get()), QString());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown.first().contains(QStringLiteral("Přihlášení k datové schránce se nezdařilo.")));
    // The row is compared as a whole with its state before the attempt, so nothing of the failed
    // send may remain in it.
    EXPECT_EQ(StoredState(filing->GetId()), before);
    EXPECT_EQ(CreateMessageCount(), 0);
}

} // namespace

// The box takes the message and the connection drops before its answer: the
// next "Odeslat" finds the message among the company's sent messages and only
// asks for its state; the box holds one message. Another filing's message of
// a different subject is not taken for it.
TEST_F(GeneralIsds, AMessageWhoseAnswerWasLostIsFoundInsteadOfSentAgain)
{
    // The other filing is sent first and normally, so the box already holds a message that the
    // search for the lost one has to pass over.
    const PureRef<TGeneralSubmission> other =
        StoredFiling(QStringLiteral("Jiná věc"), {TestPdfDocument(QStringLiteral("b.pdf"), QStringLiteral("B"))});
    EXPECT_EQ(RunSendCommand(other.get()), QString());
    TTestIsdsScript dropped;
    dropped.DroppedAnswers = {QStringLiteral("CreateMessage")};
    Peer().SetScript(dropped);
    const PureRef<TGeneralSubmission> filing =
        StoredFiling(QStringLiteral("Věc"), {TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A"))});
    EXPECT_FALSE(RunSendCommand(filing.get()).isEmpty());
    // One message belongs to the other filing and one to this one: the peer kept it although the
    // answer never arrived.
    ASSERT_EQ(Peer().Sent().size(), 2);
    const PureRef<YGeneralSubmission> listed = FilingFromRow(filing->GetId());
    // The identifier travels in the lost answer, so the filing cannot know it and has to look for
    // its message next time.
    EXPECT_TRUE(listed->GetSubmitter()->GetMessageId().isEmpty());

    Peer().SetScript(TTestIsdsScript());
    EXPECT_EQ(RunSendCommand(listed.get()), QString());
    // Two requests are one for each filing; a third would mean that the message was sent again.
    EXPECT_EQ(CreateMessageCount(), 2);
    EXPECT_EQ(Peer().Sent().size(), 2);
    const PureRef<YGeneralSubmission> found = FilingFromRow(filing->GetId());
    EXPECT_EQ(found->GetSubmitter()->GetMessageId(), Peer().Sent().last().Id);
    EXPECT_EQ(found->GetSubmitter()->GetSenderId(), CompanyBox().Id);
    // Once the message is found, no row of the interrupted sending may be left in the table.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT SubmissionId FROM Sendings")).isEmpty());
}
