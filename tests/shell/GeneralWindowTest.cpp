/*
 * Drives the real filing window and its dialogs through the event loop: sending, a refused
 * sending, inserting a file and removing a document. OpenWindow stores or opens the filing and
 * shows its form, the small helpers read what the user would see, and the peer records what was
 * really sent. Message dialogs are answered by a handler given to WhenShown, which has to be set
 * before the call that brings the dialog up, because that call comes back only after the dialog is
 * closed.
 */
#include "shell/general/TGeneralMessagePresenter.h"
#include "shell/general/TSubmitterDlg.h"
#include "shell/submission/TMessageFrame.h"
#include "shell/submission/TSubmissionForm.h"
#include "tests/shell/GeneralFixture.h"
#include "tests/support/TestFolder.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "ui/controls/TActiveImage.h"

#include <QElapsedTimer>
#include <QTabBar>
#include <QTest>

namespace {

class GeneralWindow : public GeneralFixture
{
protected:
    // The window of the filing, shown without waiting for it.
    QPointer<TSubmissionForm> OpenWindow(TGeneralSubmission* filing)
    {
        // The form is built while the transaction that opened or initialised the filing is still
        // running; the commit comes only after the form has read what it needs through it.
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        if (filing->IsStored())
            filing->Open(transaction.get());
        else
            filing->InitNew(transaction.get());
        // The reference from PureNew ends with this statement, and a QPointer owns nothing. It
        // turns null when the form is destroyed, so callers must expect that after the window
        // closes.
        QPointer<TSubmissionForm> form = PureNew<TSubmissionForm>(filing, transaction.get()).get();
        transaction->Commit();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        QCoreApplication::processEvents();
        return form;
    }

    static TGeneralMessagePresenter* PresenterOf(TSubmissionForm* form)
    {
        return form->GetMessageFrame()->GetPresenter()->AsObject<TGeneralMessagePresenter>();
    }

    static QStringList TabCaptions(TSubmissionForm* form)
    {
        QStringList captions;
        const QTabBar* tabs = form->GetMessageFrame()->GetTabControl();
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i).trimmed();
        return captions;
    }

    static bool ShowsRemoveCommand(TSubmissionForm* form)
    {
        TMessageDocumentFrame* page = form->GetMessageFrame()->GetCurrentPage();
        // isVisibleTo asks about visibility within the menu frame, so the answer does not depend
        // on whether the window itself is on the screen. Without a current page the answer is
        // false.
        return page && page->GetMenuFrame()->GetRemoveImage()->isVisibleTo(page->GetMenuFrame());
    }

    // Runs the event loop until the condition holds or ten seconds passed.
    static bool WaitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more after the loop, so that a condition met during the last round of events
        // still counts.
        return condition();
    }
};

TEST_F(GeneralWindow, SendingClosesTheWindowAndTheReceiptFollowsTheDocuments)
{
    const PureRef<TGeneralSubmission> filing =
        StoredFiling(QStringLiteral("Věc"), {TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A")),
                                             TestPdfDocument(QStringLiteral("b.pdf"), QStringLiteral("B"))});
    QPointer<TSubmissionForm> form = OpenWindow(filing.get());
    TGeneralMessagePresenter* presenter = PresenterOf(form);
    EXPECT_EQ(TabCaptions(form), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}));
    ASSERT_NE(presenter->GetPrimaryCommand(), nullptr);
    EXPECT_EQ(presenter->GetPrimaryCommand()->GetCaption(), QStringLiteral("Vložit dokument"));
    EXPECT_TRUE(ShowsRemoveCommand(form));
    ASSERT_EQ(presenter->GetLeftCommands()->GetCount(), 1);
    EXPECT_EQ(presenter->GetLeftCommands()->GetItem(0)->GetCaption(), QStringLiteral("Odeslat"));

    // Runs the command as a click would. It only closes the window and queues the sending, which
    // is why the peer has received nothing right afterwards.
    presenter->GetLeftCommands()->GetItem(0)->Execute();
    // The window goes first; the sending follows as a deferred command.
    EXPECT_EQ(Peer().Sent().size(), 0);
    EXPECT_TRUE(WaitFor([&] { return form.isNull() || !form->isVisible(); }));
    // Both parts are needed: the message id can already be in the row while the submitter's dialog
    // is still open, and opening the next window under a modal dialog would disturb the rest of
    // the test. The row is read anew on every round, as the sending is observed through the
    // database.
    EXPECT_TRUE(WaitFor([&] {
        return !FilingFromRow(filing->GetId())->GetSubmitter()->GetMessageId().isEmpty()
               && !qobject_cast<TSubmitterDlg*>(QApplication::activeModalWidget());
    }));
    ASSERT_EQ(Peer().Sent().size(), 1);

    const PureRef<YGeneralSubmission> sent = FilingFromRow(filing->GetId());
    form = OpenWindow(sent->AsObject<TGeneralSubmission>());
    presenter = PresenterOf(form);
    // After sending, the receipt tab comes last, and the commands for inserting and removing
    // documents are gone.
    EXPECT_EQ(TabCaptions(form), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("Doručenka")}));
    EXPECT_EQ(presenter->GetPrimaryCommand(), nullptr);
    EXPECT_FALSE(ShowsRemoveCommand(form));
    ASSERT_EQ(presenter->GetLeftCommands()->GetCount(), 1);
    EXPECT_EQ(presenter->GetLeftCommands()->GetItem(0)->GetCaption(), QStringLiteral("Zjistit stav"));
}

TEST_F(GeneralWindow, ValidationFailureOnlyWarns)
{
    const PureRef<TGeneralSubmission> filing = StoredFiling(QStringLiteral("Věc"), {});
    QPointer<TSubmissionForm> form = OpenWindow(filing.get());
    QString warning;
    WhenShown([&warning](TMessageDialog& dialog) {
        warning = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrOk);
    });
    // The filing has a subject but no document, so validation stops at its last check.
    PresenterOf(form)->SendCommand();
    EXPECT_TRUE(warning.contains(QStringLiteral("Podání nemá žádný dokument.")));
    EXPECT_TRUE(form->isVisible());
    // Gives a wrongly queued sending the chance to run; without this round the empty list of
    // operations would prove little, since sending is deferred.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Peer().Operations().isEmpty());
}

TEST_F(GeneralWindow, InsertDialogStaysOpenForAFileThatIsNoPdf)
{
    TestFolder folder;
    for (const QString& name : {QStringLiteral("poznámka.txt"), QStringLiteral("Smlouva.PDF")}) {
        QFile file(folder.File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Both files get PDF content, so only the name can decide. The text file is refused for
        // its extension, and the capital letters of .PDF must not matter.
        file.write(TestPdf(name));
    }
    TInsertDocumentDialog dialog(nullptr);
    dialog.setDirectory(folder.Path());
    dialog.show();
    dialog.selectFile(folder.File(QStringLiteral("poznámka.txt")));
    QString warning;
    WhenShown([&warning](TMessageDialog& message) {
        warning = message.Texts(TMessageDialogText::Message);
        message.done(mrOk);
    });
    // Accepting the text file brings up the warning and leaves the dialog open, so that the user
    // can choose another file.
    dialog.accept();
    EXPECT_TRUE(warning.contains(QStringLiteral("poznámka.txt")));
    EXPECT_TRUE(warning.contains(QStringLiteral("Do obecného podání můžete vkládat pouze PDF dokumenty.")));
    EXPECT_TRUE(dialog.isVisible());

    dialog.selectFile(folder.File(QStringLiteral("Smlouva.PDF")));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(GeneralWindow, RemovingADocumentAsksFirst)
{
    const PureRef<TGeneralSubmission> filing =
        StoredFiling(QStringLiteral("Věc"), {TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A"))});
    QPointer<TSubmissionForm> form = OpenWindow(filing.get());
    // Holding a reference keeps the document usable in both rounds, even after the filing has let
    // it go.
    const PureRef<YGeneralDocument> document = filing->GetDocuments()->GetItem(0);
    // No comes first: the document must still be there for the second round to ask about it again,
    // and only Yes takes it out.
    for (const TModalResult answer : {mrNo, mrYes}) {
        QString question;
        WhenShown([&question, answer](TMessageDialog& dialog) {
            question = dialog.Texts(TMessageDialogText::Message);
            EXPECT_EQ(dialog.GetButtonCaption(mbYes), QStringLiteral("&Odstranit"));
            EXPECT_EQ(dialog.GetButtonCaption(mbNo), QStringLiteral("&Neodstraňovat"));
            dialog.done(answer);
        });
        PresenterOf(form)->RemoveDocument(document.get());
        EXPECT_TRUE(question.contains(QStringLiteral("a.pdf")));
    }
    EXPECT_EQ(filing->GetDocuments()->GetCount(), 0);
    // An unsent filing has no receipt tab, so removing the only document leaves no tabs at all.
    EXPECT_TRUE(TabCaptions(form).isEmpty());
}

} // namespace
