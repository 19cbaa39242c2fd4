/*
 * Runs the filing window in its real modal loop and checks which buttons and tabs it offers, when
 * it lets itself be closed and what reaches the filing. All tests but the one on sizes go through
 * Run, which calls an action from a timer while Execute is still blocking; the window lives only
 * that long, so its state has to be read inside the action. Afterwards the modal result tells how
 * it closed, and FiledName tells whether the edited working copy was written back. CheckedSeverity
 * and the services are process-wide state, set before Run and put back by the fixture.
 */
#include "filing/document/TDocumentReportList.h"
#include "filing/editor/FilingDialogs.h"
#include "filing/editor/ShellServices.h"
#include "filing/editor/TEditorFrame.h"
#include "filing/editor/TKindTools.h"
#include "filing/editor/TReceiptFrame.h"
#include "filing/editor/TSentenceFrame.h"
#include "filing/editor/TSubmissionDlg.h"
#include "formengine/BlankPageClasses.h"
#include "platform/TAppInstance.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/filing/TestPvsSubmission.h"
#include "tests/filing/editor/SendFixture.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/ArgumentRecorder.h"
#include "tests/support/TestFolder.h"
#include "tests/support/formengine/TestBlank.h"
#include "tests/support/formengine/TestPage.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The severity the next check of a filing window's document finds.
TReportKind CheckedSeverity = rkNone;

// The test page's document with one report of CheckedSeverity at its first page.
class TSeverityDocument : public TTestFilingDocument
{
    PURE_CLASS(TSeverityDocument, TTestFilingDocument)
public:
    using TTestFilingDocument::TTestFilingDocument;

    // The severity is read at the time of the check, so a test can set it after the fixture has
    // already created the document. With rkNone the list stays empty.
    void VerifyDocument(YLocation*, TFormPageList&, TDocumentReportList& reports) override
    {
        if (CheckedSeverity > rkNone)
            reports.Add(TDocumentReport::CreateMessage(CheckedSeverity, QStringLiteral("Řádek 1"),
                                                       GetFirstLocation(), QStringLiteral("Chybí údaj.")));
    }
};

// Built on the first call and then shared by all tests of the process, so nothing in a test may
// change the kind.
const PureRef<TKindFactory>& WindowTestKind()
{
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("MFDS_DPH_2025"), [](TKindRow& row) {
        // The same name is copied into the manuals folder by the fixture; the two have to match.
        row.Manual = QStringLiteral("Dph2025.htm");
        // Makes CreateDocument return a TSeverityDocument, which is what lets CheckedSeverity
        // steer the window's check.
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TSeverityDocument>(kind)); };
    });
    return kind;
}

// Printing is reduced to a count, so the print command starts no real print. The count is static
// because the service's factory makes a new tools object at each call.
class TWindowTestTools : public TKindTools
{
    PURE_CLASS(TWindowTestTools, TKindTools)
public:
    void PrintDocument() override { ++Prints; }
    static inline int Prints = 0;
};

// Captions from the left edge to the right, "!" before a disabled one.
QStringList Captions(const TSubmissionDlg& dialog)
{
    QStringList captions;
    // The left to right order is that of Buttons(). A disabled "Odeslat" would read "!Odeslat", so
    // comparing the list checks the enabled state together with the caption.
    for (const QPushButton* button : dialog.Buttons())
        captions << (button->isEnabled() ? QString() : QStringLiteral("!")) + button->text();
    return captions;
}

// A new fixture object serves each test, so the filing starts fresh, but the services and
// CheckedSeverity survive from test to test and are reset here.
class SubmissionDlgTest : public ::testing::Test
{
protected:
    SubmissionDlgTest()
    {
        // The name is appended directly to ManualsFolder(), which therefore has to end in a
        // separator. QFile::copy leaves an existing target as it is.
        for (const char* name : {"Dph2025.htm", "StyleSideBar.css"})
            QFile::copy(QStringLiteral(":/manuals/") + QLatin1String(name), Paths.ManualsFolder() + QLatin1String(name));
        RegisterBlankClass<TTestBlank>();
        PlainKindToolsService.Set([] { return PureRef<YKindTools>(PureNew<TWindowTestTools>()); });
        const PureRef<YKind> kind = WindowTestKind();
        const PureRef<YDocument> document = kind->CreateDocument();
        document->LoadXml(TestPageDocument());
        Filing = PureNew<TTestPvsSubmission>(kind, document);
        // An earlier test may have left an error severity behind.
        CheckedSeverity = rkNone;
    }
    // RunModeService is set by a single test, but clearing it here also covers the case where an
    // ASSERT ends that test early.
    ~SubmissionDlgTest() override
    {
        PlainKindToolsService.Set({});
        RunModeService.Set({});
    }

    // Writes the fields directly, so any pair of phase and state can be set up without playing
    // through an exchange.
    void SetState(TSubmissionPhase phase, TSubmissionStateClass state)
    {
        Filing->Phase = phase;
        Filing->State.StateClass = state;
    }

    // Opens the window and runs the action once it is painted; a window the
    // action leaves open is closed as cancelled.
    TModalResult Run(std::uint8_t flags, const std::function<void(TSubmissionDlg&)>& action)
    {
        TSubmissionDlg dialog;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Visible is not enough: the first paint must be over and no other modal window may
            // lie on top. Until then the timer simply tries again 10 ms later.
            if (!dialog.isVisible() || !dialog.FirstPaintDone() || QApplication::activeModalWidget() != &dialog)
                return;
            // Stopped before the action, because the action may run an event loop of its own, for
            // a message or through processEvents, and another timeout would start it a second
            // time.
            poll.stop();
            action(dialog);
            if (dialog.isVisible())
                dialog.CloseWith(mrCancel);
        });
        // Has to be started before Execute, which blocks; the timeouts are delivered by the
        // window's own event loop.
        poll.start();
        return dialog.Execute(Filing.get(), flags);
    }

    // Changes the working copy as an edit of the page would.
    static void Edit(TSubmissionDlg& dialog)
    {
        TDocument* working = dialog.Editor().GetDocument();
        working->Xml().DocumentElement().SetAttribute(QStringLiteral("name"), QStringLiteral("Změněno"));
        // The attribute was written straight into the XML, so the edit still has to be announced
        // to those who watch the document.
        working->Changed(0);
    }

    // Reads the filing's own document, not the window's working copy: "Změněno" appears here only
    // once the edit has been written back.
    QString FiledName() const
    {
        return Filing->GetDocument()->AsObject<TDocument>()->Xml().DocumentElement().GetAttribute(
            QStringLiteral("name"));
    }

    // Declared before the filing, so the folders exist when the constructor body copies into them
    // and are released after the filing.
    TestAppPaths Paths;
    PureRef<TTestPvsSubmission> Filing;
};

} // namespace

// The action only looks, so Run closes the window itself and each case must end in mrCancel.
TEST_F(SubmissionDlgTest, TheFlagsAndTheStateChooseTheButtons)
{
    struct TCase
    {
        const char* Name;
        std::uint8_t Flags;
        TSubmissionPhase Phase;
        TSubmissionStateClass State;
        QStringList Captions;
        const char* Default;
        bool ReceiptTab;
    };
    using P = TSubmissionPhase;
    using S = TSubmissionStateClass;
    // The flags alone do not decide. With 12, a filing ready to send or rejected offers "Uložit"
    // and "Storno", while an accepted one has just "Zavřít" in their place; on its way, "Odeslat"
    // also gives way to "Zjistit stav". With 8 instead of 12, the ready filing loses "Uložit" and
    // "Storno" too.
    const TCase cases[] = {
        {"stored filing", 12, P::ReadyToSend, S::ReadyToSend, {"Tisknout", "Odeslat", "Uložit", "Storno"}, "Uložit",
         false},
        {"send only", 8, P::ReadyToSend, S::ReadyToSend, {"Tisknout", "Odeslat", "Zavřít"}, "Zavřít", false},
        {"accepted", 12, P::Finished, S::Accepted, {"Tisknout", "Odeslat", "Zavřít"}, "Zavřít", true},
        {"on its way", 12, P::Processing, S::InProgress, {"Tisknout", "Zjistit stav", "Zavřít"}, "Zavřít", true},
        {"rejected", 12, P::Finished, S::Rejected, {"Tisknout", "Odeslat", "Uložit", "Storno"}, "Uložit", true},
        {"new form", 1, P::ReadyToSend, S::ReadyToSend, {"Tisknout", "Zařadit k odeslání", "Storno"},
         "Zařadit k odeslání", false},
        {"certificate notice", 17, P::ReadyToSend, S::ReadyToSend,
         {"Tisknout", "< Zpět", "Zařadit k odeslání", "Storno"}, "Zařadit k odeslání", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetState(c.Phase, c.State);
        // Copies of what the action sees; the window is a local of Run and is gone when the checks
        // below are made.
        QStringList captions;
        QString defaultButton;
        bool receiptTab = false;
        QString title;
        EXPECT_EQ(Run(c.Flags,
                      [&](TSubmissionDlg& dialog) {
                          captions = Captions(dialog);
                          defaultButton = dialog.DefaultButton()->text();
                          receiptTab = dialog.PageControl().isTabVisible(2);
                          title = dialog.windowTitle();
                      }),
                  mrCancel);
        EXPECT_EQ(captions, c.Captions);
        EXPECT_EQ(defaultButton, QString::fromUtf8(c.Default));
        EXPECT_EQ(receiptTab, c.ReceiptTab);
        // The title comes out the same in all the cases, whatever the flags and the state.
        EXPECT_EQ(title, QStringLiteral("Přiznání k DPH (vzor 2025)"));
    }
}

TEST_F(SubmissionDlgTest, ErrorsBlockSendingButNotSaving)
{
    CheckedSeverity = rkError;
    QStringList sendCaptions;
    QStringList saveCaptions;
    const TModalResult result = Run(12, [&](TSubmissionDlg& dialog) {
        Edit(dialog);
        // The answer has to be arranged before CloseWith, which does not return while its message
        // is open.
        WhenShown([&](TMessageDialog& notice) {
            // The button set is recorded as a number, so comparing it with mbOK alone proves that
            // OK is the only choice.
            sendCaptions << notice.GetButtonCaption(mbOK) << QString::number(notice.Buttons());
            notice.done(mrOk);
        });
        // A refused close returns false, leaves the window open and brings the first tab to the
        // front.
        EXPECT_FALSE(dialog.CloseWith(SubmissionDialogSend));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.PageControl().currentIndex(), 0);

        // The answers carry their own captions: Yes reads "Opravit" and No reads "Uložit
        // neopravené". Answering mrNo therefore saves the faulty document and lets the window
        // close.
        WhenShown([&](TMessageDialog& question) {
            saveCaptions << question.GetButtonCaption(mbYes) << question.GetButtonCaption(mbNo);
            question.done(mrNo);
        });
        EXPECT_TRUE(dialog.CloseWith(SubmissionDialogKeep));
    });
    EXPECT_EQ(result, SubmissionDialogKeep);
    EXPECT_EQ(sendCaptions, (QStringList{QStringLiteral("&OK"), QString::number(mbOK)}));
    EXPECT_EQ(saveCaptions, (QStringList{QStringLiteral("Opravit"), QStringLiteral("Uložit neopravené")}));
    EXPECT_EQ(FiledName(), QStringLiteral("Změněno")) << "saved uncorrected";
}

TEST_F(SubmissionDlgTest, BackWritesTheWorkingCopyBackWithoutChecking)
{
    CheckedSeverity = rkError;
    // The same error severity makes Keep ask a question; the guard watches that Back brings up no
    // message.
    TUnexpectedDialogGuard guard;
    EXPECT_EQ(Run(17,
                  [](TSubmissionDlg& dialog) {
                      Edit(dialog);
                      EXPECT_TRUE(dialog.CloseWith(SubmissionDialogBack));
                  }),
              SubmissionDialogBack);
    EXPECT_EQ(FiledName(), QStringLiteral("Změněno"));
}

TEST_F(SubmissionDlgTest, EscWithChangesAsksFirst)
{
    QStringList questions;
    const TModalResult result = Run(12, [&](TSubmissionDlg& dialog) {
        // Without an edit there would be no changes to ask about.
        Edit(dialog);
        WhenShown([&](TMessageDialog& question) {
            questions << question.Texts(TMessageDialogText::Message) << question.GetButtonCaption(mbYes);
            question.done(mrCancel);
        });
        // The key goes to the widget with the focus, as a real one would, or to the window when
        // none has it.
        QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "cancel keeps the window";
        // The second Esc is answered No: the window closes as cancelled and the edit is dropped.
        // This answer records nothing, so the list keeps the two entries of the first question.
        WhenShown([](TMessageDialog& question) { question.done(mrNo); });
        QTest::keyClick(&dialog.Editor(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, mrCancel);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0], QStringLiteral("<b>Dokument byl změněn. Chcete změny uložit ?</b>"));
    EXPECT_EQ(questions[1], QStringLiteral("Uložit"));
    EXPECT_NE(FiledName(), QStringLiteral("Změněno")) << "not kept";
}

// Needs no window, as the sizes come from a plain function of the work area and of whether the
// document can be edited.
TEST_F(SubmissionDlgTest, TheWorkAreaSizesTheWindowAndItsSideBars)
{
    struct TCase
    {
        QSize Area;
        bool Editable;
        QSize Window;
        int Content;
        int Manual;
        bool ContentExpanded;
        bool ManualExpanded;
    };
    // The cases sit at the switching points. One pixel less than 1440 in width, or a document that
    // cannot be edited, folds the manual without changing any size. At 1024x768 the window fills
    // the area and the side bars shrink to 200 and 240; at 800x600 the contents are folded as
    // well.
    const TCase cases[] = {
        {{1440, 900}, true, {1336, 817}, 238, 284, true, true},
        {{1440, 900}, false, {1336, 817}, 238, 284, true, false},
        {{1439, 900}, true, {1336, 817}, 238, 284, true, false},
        {{1024, 768}, true, {1024, 768}, 200, 240, true, false},
        {{800, 600}, true, {800, 600}, 200, 240, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.Area.width()).arg(c.Area.height()).toStdString());
        const TSubmissionWindowSize size = SubmissionWindowSize(c.Area, c.Editable);
        EXPECT_EQ(size.Window, c.Window);
        EXPECT_EQ(size.ContentSize, c.Content);
        EXPECT_EQ(size.ManualSize, c.Manual);
        EXPECT_EQ(size.ContentExpanded, c.ContentExpanded);
        EXPECT_EQ(size.ManualExpanded, c.ManualExpanded);
    }
}

TEST_F(SubmissionDlgTest, TheDocumentEditorHandsTheDocumentOverToANewStart)
{
    RunModeService.Set([] { return TRunMode::DocumentEditor; });
    TestFolder folder;
    const TArgumentRecorder recorder(folder.Path());
    TUnexpectedDialogGuard guard;
    const TModalResult result = Run(2, [&](TSubmissionDlg& dialog) {
        // Put in place of the program to be started, so the test can read the arguments that
        // program would get.
        dialog.HandOverProgram = recorder.Program;
        Edit(dialog);
        EXPECT_TRUE(dialog.CloseWith(SubmissionDialogQueue));
    });
    // The window was closed with Queue but reports Keep once the document has been handed over.
    EXPECT_EQ(result, SubmissionDialogKeep);
    // The program runs as a process of its own, so its arguments arrive some time after the window
    // has closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.HasRun(); }, 10000));
    const QStringList lines = recorder.Arguments();
    // Stops the test before the list is indexed; the order is the file first, then the two
    // commands.
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("/InsertDocumentToSend"));
    EXPECT_EQ(lines[2], QStringLiteral("/DeleteSourceFile"));
    EXPECT_TRUE(IsHandOverFile(lines[0])) << lines[0].toStdString();
    QFile handedOver(lines[0]);
    ASSERT_TRUE(handedOver.open(QIODevice::ReadOnly)) << "the file outlives the window";
    EXPECT_TRUE(handedOver.readAll().contains("Změněno"));
    // Masking with the two read rights must leave nothing: group and others cannot read the
    // document.
    EXPECT_EQ(handedOver.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // The recorder only notes "/DeleteSourceFile" and does not carry it out.
    handedOver.remove();
    EXPECT_NE(FiledName(), QStringLiteral("Změněno")) << "the filing itself is not changed";
}

TEST_F(SubmissionDlgTest, AFinishedFilingOpensOnItsReceiptAndShowsTheSentenceOnRequest)
{
    SetState(TSubmissionPhase::Finished, TSubmissionStateClass::Accepted);
    Filing->State.Text = QStringLiteral("přijato");
    TUnexpectedDialogGuard guard;
    Run(44, [](TSubmissionDlg& dialog) {
        QTabWidget& tabs = dialog.PageControl();
        EXPECT_EQ(tabs.currentIndex(), 2);
        // A failing ASSERT leaves just this lambda; Run then closes the window.
        ASSERT_NE(dialog.ReceiptFrame().Page(), nullptr);
        EXPECT_TRUE(dialog.ReceiptFrame().Page()->HasFile()) << "written when its tab was shown";
        // The sentence page is not created until its tab is asked for, which happens below.
        EXPECT_EQ(dialog.SentenceFrame().Page(), nullptr);

        auto* showSentence = dialog.Editor().findChild<QAction*>(QStringLiteral("mmShowSentence"));
        ASSERT_NE(showSentence, nullptr);
        EXPECT_EQ(showSentence->isChecked(), tabs.isTabVisible(1));
        // The action is a toggle, so triggering it while checked would hide the tab again.
        if (!showSentence->isChecked())
            showSentence->trigger();
        EXPECT_TRUE(tabs.isTabVisible(1));
        EXPECT_EQ(tabs.currentIndex(), 1);
        ASSERT_NE(dialog.SentenceFrame().Page(), nullptr);
        EXPECT_TRUE(dialog.SentenceFrame().Page()->HasFile());

        dialog.resize(1000, 700);
        tabs.setCurrentIndex(0);
        // Lets the new size and the tab change take effect before the window is drawn into the
        // picture.
        QCoreApplication::processEvents();
        dialog.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("submission.png")));
    });
}
