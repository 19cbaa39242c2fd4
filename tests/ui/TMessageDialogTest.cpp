/*
 * Drives the one shared message dialog through its texts, buttons, links, remembered answers,
 * saved setup and its role as exception handler. A test first registers an action with WhenShown
 * and then opens the dialog; the opening call blocks until that action closes the window, so the
 * order cannot be swapped. Answers and the exception handler outlive a single test, which is why
 * the fixture resets them. Configuration made through the setters lasts for one showing, after
 * which the dialog falls back to its defaults.
 */
#include "foundation/object/EDisplaingException.h"
#include "ui/dialogs/TMessageDialog.h"

#include "foundation/object/Pure.h"
#include "foundation/xml/MsXml.h"
#include "ui/html/THtmlLabel.h"
#include "ui/html/TPerfectWebBrowser.h"

#include "tests/support/gui/WhenDialogShown.h"
#include "tests/support/LogCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Counts how often the dialog window appears.
class ShowCounter : public QObject
{
public:
    // The filter sits on the shared dialog, so it must come off again in the destructor or it
    // would go on closing the windows of later tests.
    ShowCounter() { MessageDialog().installEventFilter(this); }
    ~ShowCounter() override { MessageDialog().removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            ++Count;
            // Closing is put off to the event loop because the Show event arrives while the window
            // is still opening. Ending with mrOk keeps a test from hanging on a window it did not
            // expect, and marks the result as coming from here.
            QTimer::singleShot(0, [] { MessageDialog().done(mrOk); });
        }
        // Returning false lets the dialog handle the event as usual.
        return false;
    }
};

// Sends the key straight to the widget, whatever has the focus. sendEvent is synchronous, so the
// effect is visible on return and the event may live on the stack.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
}

void ClickAt(QWidget* widget, const QPoint& point)
{
    const QPointF global = widget->mapToGlobal(QPointF(point));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // On release the button is named as the cause but no longer listed among the held ones, as in
    // a real click.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Clicks the label's link with the target, found where the label drew it.
void ClickLink(THtmlLabel* label, const QString& target)
{
    // The runs only tell whether the document has the link; the point to click is found by asking
    // the label pixel by pixel. The target must match exactly, spaces included.
    for (const THtmlLine& line : label->GetDocument().Lines()) {
        for (const THtmlRun& run : line.Runs) {
            if (run.Style.Anchor != target)
                continue;
            for (int x = 0; x < label->width(); ++x) {
                for (int y = 0; y < label->height(); ++y) {
                    if (label->AnchorAt(QPoint(x, y)) == target) {
                        ClickAt(label, QPoint(x, y));
                        // Stops right after the click, since it may close the dialog that owns the
                        // label.
                        return;
                    }
                }
            }
        }
    }
    ADD_FAILURE() << "no link " << target.toStdString();
}

// Looks a part up by object name and type; the result is null when the dialog has not created it.
template <class T>
T* Child(TMessageDialog& dialog, const char* name)
{
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

QStringList ButtonsLeftToRight(TMessageDialog& dialog)
{
    QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // findChildren follows the order of creation, not the layout, so the buttons are sorted by
    // position.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList captions;
    for (QPushButton* button : buttons)
        captions.append(button->text());
    return captions;
}

// Clears remembered answers on both sides of each test, because one left behind would suppress a
// window in a later test. Removing the exception handler undoes what the tests of the central
// handler install.
class MessageDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { MessageDialog().Answers().Clear(); }
    void TearDown() override
    {
        MessageDialog().Answers().Clear();
        SetExceptionHandler(nullptr);
    }
};

} // namespace

TEST_F(MessageDialogTest, AShortMessageLeavesRoomForTheWholeTitle)
{
    TMessageDialog& dialog = MessageDialog();
    // Reset comes first since the dialog is shared; the setters then change just what the test
    // needs.
    dialog.Reset();
    dialog.SetKind(TMessageDialogKind::Warning);
    dialog.SetButtons(mbOK);
    dialog.SetText(TMessageDialogText::Message, QStringLiteral("Hotovo."));
    WhenShown([](TMessageDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Důležité upozornění"));
        QFont titleFont = shown.font();
        titleFont.setBold(true);
        // Qt appends the application's display name to window titles on some platforms, so the
        // width must have room for both texts in bold.
        EXPECT_GT(shown.width(), QFontMetrics(titleFont).horizontalAdvance(shown.windowTitle()) +
                                     QFontMetrics(titleFont).horizontalAdvance(QGuiApplication::applicationDisplayName()));
        shown.done(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
}

TEST_F(MessageDialogTest, WarningWithHeadlineBreaksDetailsAndAClosingLink)
{
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetKind(TMessageDialogKind::Warning);
    dialog.SetButtons(mbOK);
    // The two breaks make three lines: the bold headline, the advice and the link.
    dialog.SetMarkup(TMessageDialogText::Message,
                     QStringLiteral("<b>Podání nebylo odesláno</b><br>Zkontrolujte připojení.<br>"
                                    "<a href=\"closedlg: mrno \">Zavřít</a>"));
    dialog.SetMarkup(TMessageDialogText::DetailsTitle, QStringLiteral("Podrobnosti pro odborníky:"));
    // SetText takes plain text, so the angle brackets must show as characters instead of being
    // read as a tag.
    dialog.SetText(TMessageDialogText::Details, QStringLiteral("EPureError: spojení <přerušeno>"));

    WhenShown([](TMessageDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Důležité upozornění"));
        EXPECT_NE(Child<QWidget>(shown, "Icon"), nullptr);
        auto* message = Child<THtmlLabel>(shown, "MessageLabel");
        ASSERT_NE(message, nullptr);
        const QList<THtmlLine>& lines = message->GetDocument().Lines();
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0].ShownText(), QStringLiteral("Podání nebylo odesláno"));
        EXPECT_TRUE(lines[0].Runs.first().Style.Font.bold());
        EXPECT_FALSE(lines[1].Runs.first().Style.Font.bold());
        EXPECT_EQ(lines[1].ShownText(), QStringLiteral("Zkontrolujte připojení."));

        auto* title = Child<THtmlLabel>(shown, "DetailsTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetHtmlText(), QStringLiteral("Podrobnosti pro odborníky:"));
        auto* details = Child<TPerfectWebBrowser>(shown, "DetailsBrowser");
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->toPlainText(), QStringLiteral("EPureError: spojení <přerušeno>"));
        EXPECT_FALSE(details->DocumentPopupMenuEnabled());
        // The browser may start up to 4 pixels above the title's bottom edge, but no higher.
        EXPECT_GE(details->y(), title->geometry().bottom() - 4);

        // The spaces and the lower case in the target do not matter to the dialog: the link still
        // means mrNo, a result that has no button here.
        ClickLink(message, QStringLiteral("closedlg: mrno "));
    });
    EXPECT_EQ(dialog.ShowModal(), mrNo);
    // After closing, the labels are gone and the kind is back from Warning to Information, so the
    // next user of the dialog inherits nothing.
    EXPECT_EQ(dialog.findChild<THtmlLabel*>(), nullptr);
    EXPECT_EQ(dialog.Kind(), TMessageDialogKind::Information);
}

TEST_F(MessageDialogTest, ClosingLinksNameAResultOrANumber)
{
    struct TCase
    {
        QString Target;
        TModalResult Expected;
    };
    // Prefix and result names are matched without regard to case, and a number is taken as it is.
    // For an unknown name, mrNone stands for a link that leaves the dialog open.
    const TCase cases[] = {
        {QStringLiteral("closedlg:mrYesToAll"), mrYesToAll},
        {QStringLiteral("CLOSEDLG:mrok"), mrOk},
        {QStringLiteral("closedlg: 42"), 42},
        {QStringLiteral("closedlg:mrMaybe"), mrNone},
    };
    for (const TCase& c : cases) {
        WhenShown([&c](TMessageDialog& shown) {
            ClickLink(Child<THtmlLabel>(shown, "MessageLabel"), c.Target);
            // With the unknown name the window must still be open, so the test closes it itself.
            // mrIgnore comes from neither the link nor the OK button, so getting it back proves
            // that the link did not close the dialog.
            if (c.Expected == mrNone && shown.isVisible())
                shown.done(mrIgnore);
        });
        const TModalResult result = MessageDialog().Execute(
            QStringLiteral("<a href=\"%1\">odkaz</a>").arg(c.Target), TMessageDialogKind::Information, mbOK);
        EXPECT_EQ(result, c.Expected == mrNone ? mrIgnore : c.Expected) << c.Target.toStdString();
    }
}

TEST_F(MessageDialogTest, YesNoCancelOrderDefaultAndEscape)
{
    WhenShown([](TMessageDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Dotaz"));
        // The captions keep their "&" mnemonic marks, and the order on screen is yes, no, cancel.
        EXPECT_EQ(ButtonsLeftToRight(shown), (QStringList{QStringLiteral("&Ano"), QStringLiteral("&Ne"),
                                                          QStringLiteral("&Storno")}));
        EXPECT_TRUE(Child<QPushButton>(shown, "ButtonYes")->isDefault());
        EXPECT_TRUE(shown.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // With a Cancel button present, Escape answers mrCancel and the window has its close
        // button.
        PressKey(&shown, Qt::Key_Escape);
    });
    EXPECT_EQ(MessageDialog().Execute(QStringLiteral("Uložit změny?"), TMessageDialogKind::Question,
                                      mbYes | mbNo | mbCancel),
              mrCancel);

    WhenShown([](TMessageDialog& shown) { Child<QPushButton>(shown, "ButtonYes")->click(); });
    EXPECT_EQ(MessageDialog().Execute(QStringLiteral("Uložit změny?"), TMessageDialogKind::Question,
                                      mbYes | mbNo | mbCancel),
              mrYes);
}

TEST_F(MessageDialogTest, YesNoCannotBeClosedWithoutAnAnswer)
{
    WhenShown([](TMessageDialog& shown) {
        EXPECT_FALSE(shown.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // Neither yes nor no can stand for dismissing the question, so close, Escape and Alt+F4
        // must all leave it open. The button click is what finally ends the modal loop.
        shown.close();
        PressKey(&shown, Qt::Key_Escape);
        PressKey(&shown, Qt::Key_F4, Qt::AltModifier);
        EXPECT_TRUE(shown.isVisible());
        Child<QPushButton>(shown, "ButtonNo")->click();
    });
    EXPECT_EQ(MessageDialog().Execute(QStringLiteral("Smazat?"), TMessageDialogKind::Question, mbYes | mbNo), mrNo);
}

TEST_F(MessageDialogTest, ASingleButtonAnswersEscapeAndClose)
{
    // With one button there is no doubt about the answer, so both ways of dismissing the dialog
    // return that button's result.
    for (bool byEscape : {true, false}) {
        WhenShown([byEscape](TMessageDialog& shown) {
            if (byEscape)
                PressKey(&shown, Qt::Key_Escape);
            else
                shown.close();
        });
        EXPECT_EQ(MessageDialog().Execute(QStringLiteral("Hotovo."), TMessageDialogKind::Information, mbOK), mrOk);
    }
    // Help does not count as an answer, which leaves Retry as the single one for Escape to choose.
    WhenShown([](TMessageDialog& shown) { PressKey(&shown, Qt::Key_Escape); });
    EXPECT_EQ(MessageDialog().Execute(QStringLiteral("Znovu?"), TMessageDialogKind::Error, mbRetry | mbHelp), mrRetry);
}

TEST_F(MessageDialogTest, ButtonWidthFollowsItsCaption)
{
    TMessageDialog& dialog = MessageDialog();
    const QFontMetrics metrics(dialog.font());
    QString wide = QStringLiteral("&Odeslat");
    // Lengthens the caption until it passes 50 pixels, the point where caption plus 25 exceeds the
    // usual width of 75. A caption of 60 pixels, for example, gives a button of 85.
    while (metrics.horizontalAdvance(wide) <= 50)
        wide += u'a';
    dialog.Reset();
    dialog.SetButtons(mbYes | mbNo);
    dialog.SetButtonCaption(mbYes, wide);
    dialog.SetMarkup(TMessageDialogText::Message, QStringLiteral("Odeslat podání?"));
    EXPECT_EQ(dialog.GetButtonCaption(mbYes), wide);
    EXPECT_EQ(dialog.GetButtonCaption(mbNo), QStringLiteral("&Ne"));
    WhenShown([&](TMessageDialog& shown) {
        auto* yes = Child<QPushButton>(shown, "ButtonYes");
        auto* no = Child<QPushButton>(shown, "ButtonNo");
        EXPECT_EQ(yes->width(), metrics.horizontalAdvance(wide) + 25);
        EXPECT_EQ(no->width(), 75);
        EXPECT_EQ(yes->height(), 25);
        // QRect's right() is the last pixel inside, hence the extra 1. A button at 100 that is 85
        // wide has right() 184; with the next one at 195 the gap is 195 - 184 - 1 = 10.
        EXPECT_EQ(no->x() - yes->geometry().right() - 1, 10);
        const int rowCentre = (yes->x() + no->geometry().right() + 1) / 2;
        // The row of buttons is centred as a whole; the tolerance of 1 absorbs the integer
        // divisions.
        EXPECT_NEAR(rowCentre, shown.width() / 2, 1);
        no->click();
    });
    EXPECT_EQ(dialog.ShowModal(), mrNo);
    // The custom caption was valid for that one showing; the default is back.
    EXPECT_EQ(dialog.GetButtonCaption(mbYes), QStringLiteral("&Ano"));
}

TEST_F(MessageDialogTest, ARememberedAnswerIsReturnedWithoutAWindow)
{
    const QString key = QStringLiteral("DeleteSourceFile");
    // Asks the same question under the same key each time. The last argument is the answer filter;
    // with mrNone the yes given below is remembered, while the next test passes mrYes.
    const auto ask = [&key] {
        return MessageDialog().ExecuteWithCheckBox(QStringLiteral("Smazat načtený soubor?"),
                                                   TMessageDialogKind::Question, mbYes | mbNo,
                                                   QStringLiteral("Příště už se neptat"), key, mrNone);
    };
    WhenShown([](TMessageDialog& shown) {
        auto* caption = Child<THtmlLabel>(shown, "CheckCaption");
        auto* check = Child<QCheckBox>(shown, "CheckBox");
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(caption->y(), check->y());
        // right() is the box's last pixel, so the caption starts 5 pixels after its edge.
        EXPECT_EQ(caption->x(), check->geometry().right() + 1 + 5);
        // A click on the caption ticks the box, as if the two were one control.
        ClickAt(caption, QPoint(2, 2));
        EXPECT_TRUE(check->isChecked());
        Child<QPushButton>(shown, "ButtonYes")->click();
    });
    EXPECT_EQ(ask(), mrYes);

    // Created after the first question, so that window is not counted. Should the second one open
    // a window after all, the counter would close it with mrOk and the expected mrYes would fail
    // too.
    ShowCounter shows;
    EXPECT_EQ(ask(), mrYes);
    EXPECT_EQ(shows.Count, 0);

    // Storing mrNone means there is no answer yet, so the window appears again and the counter
    // ends it with mrOk.
    MessageDialog().Answers().SetResult(key, mrNone);
    EXPECT_EQ(ask(), mrOk);
    EXPECT_EQ(shows.Count, 1);
}

TEST_F(MessageDialogTest, TheFilterDecidesWhichAnswerIsRemembered)
{
    // No comes first on purpose of the shared key: a remembered yes would keep the second window
    // from opening, and its action would not run.
    for (TModalResult answer : {mrNo, mrYes}) {
        WhenShown([answer](TMessageDialog& shown) {
            Child<QCheckBox>(shown, "CheckBox")->setChecked(true);
            Child<QPushButton>(shown, answer == mrYes ? "ButtonYes" : "ButtonNo")->click();
        });
        MessageDialog().ExecuteWithCheckBox(QStringLiteral("Pokračovat?"), TMessageDialogKind::Question, mbYes | mbNo,
                                            QStringLiteral("Příště už se neptat"), QStringLiteral("Continue"), mrYes);
        // The box was ticked both times, so the filter alone makes the difference: no is dropped
        // and reads back as mrNone, yes is kept.
        EXPECT_EQ(MessageDialog().Answers().GetResult(QStringLiteral("Continue")), answer == mrYes ? mrYes : mrNone);
    }
}

TEST_F(MessageDialogTest, SetupIsWrittenIntoTheUsersElementAndReadBack)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    ASSERT_TRUE(document.LoadXml(QStringLiteral("<Users><User name=\"jana\"><Before/><MessageDialogSetup><Old/>"
                                                "</MessageDialogSetup><After/></User></Users>")));
    TXmlNode user = document.DocumentElement().FirstChild();
    TMessageDialog& dialog = MessageDialog();
    dialog.Answers().SetResult(QStringLiteral("DeleteSourceFile"), mrYes);
    dialog.Answers().SetResult(QStringLiteral("Custom"), 42);
    // Asking for an unknown key adds it with mrNone, which is why NotYet appears in the saved
    // setup and in the count of 3.
    dialog.Answers().GetResult(QStringLiteral("NotYet"));
    dialog.SaveSetup(user);
    // Saving replaces the content of the existing element, so Old is gone, while the element keeps
    // its place between Before and After. Known results are written by name without the "mr"
    // prefix, others as numbers.
    EXPECT_EQ(user.Xml(), QStringLiteral("<User name=\"jana\"><Before/><MessageDialogSetup><DefaultResults>"
                                         "<Dialog name=\"DeleteSourceFile\" modalResult=\"Yes\"/>"
                                         "<Dialog name=\"Custom\" modalResult=\"42\"/>"
                                         "<Dialog name=\"NotYet\" modalResult=\"None\"/>"
                                         "</DefaultResults></MessageDialogSetup><After/></User>"));

    // Emptied first, so that whatever is found afterwards must come from the XML.
    dialog.Answers().Clear();
    dialog.LoadSetup(user);
    ASSERT_EQ(dialog.Answers().Count(), 3);
    EXPECT_EQ(dialog.Answers().GetResult(QStringLiteral("DeleteSourceFile")), mrYes);
    EXPECT_EQ(dialog.Answers().GetResult(QStringLiteral("Custom")), 42);

    // Three answers are still loaded here. Loading from a user without the setup element must drop
    // them, not keep them.
    RemoveNode(user, QStringLiteral("MessageDialogSetup"));
    dialog.LoadSetup(user);
    EXPECT_EQ(dialog.Answers().Count(), 0);

    // An element that exists but is empty has the same effect: the answer set in memory is
    // discarded.
    XmlSelectNode(user, QStringLiteral("MessageDialogSetup"), TXmlSelectMode::Create);
    dialog.Answers().SetResult(QStringLiteral("DeleteSourceFile"), mrYes);
    dialog.LoadSetup(user);
    EXPECT_EQ(dialog.Answers().Count(), 0);
}

TEST_F(MessageDialogTest, AnUnreadableResultStopsLoadingAfterTheEntriesBeforeIt)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    ASSERT_TRUE(document.LoadXml(QStringLiteral("<User><MessageDialogSetup><DefaultResults>"
                                                "<Dialog name=\"A\" modalResult=\"yestoall\"/>"
                                                "<Dialog name=\"B\" modalResult=\"maybe\"/>"
                                                "<Dialog name=\"C\" modalResult=\"No\"/>"
                                                "</DefaultResults></MessageDialogSetup></User>")));
    TMessageDialog& dialog = MessageDialog();
    // Entries are read in order. A is stored, its name matched without regard to case; B cannot be
    // converted and throws; C is not reached. B itself leaves no entry, so the count is 1.
    EXPECT_THROW(dialog.LoadSetup(document.DocumentElement()), EConvertError);
    ASSERT_EQ(dialog.Answers().Count(), 1);
    EXPECT_EQ(dialog.Answers().At(0).Key(), QStringLiteral("A"));
    EXPECT_EQ(dialog.Answers().At(0).Result(), mrYesToAll);
}

TEST_F(MessageDialogTest, PlainTextIsEscapedForMarkup)
{
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    // The line ends differ on purpose of coverage: "\r\n" and "\n" each become a single break,
    // giving three lines and no empty one.
    dialog.SetText(TMessageDialogText::Message, QStringLiteral("a<b & \"c\"\r\nd\ne"));
    EXPECT_EQ(dialog.Texts(TMessageDialogText::Message),
              QStringLiteral("a&lt;b &amp; &quot;c&quot;<br>d<br>e"));
    WhenShown([](TMessageDialog& shown) {
        const QList<THtmlLine>& lines = Child<THtmlLabel>(shown, "MessageLabel")->GetDocument().Lines();
        ASSERT_EQ(lines.size(), 3);
        // The label shows the original characters again, so the escaping is undone exactly once.
        EXPECT_EQ(lines[0].ShownText(), QStringLiteral("a<b & \"c\""));
        shown.done(mrOk);
    });
    dialog.ShowModal();
}

TEST_F(MessageDialogTest, ALongMessageStopsAtTheMaximumWidthAndWraps)
{
    const QString sentence = QStringLiteral("Podání se nepodařilo odeslat, protože server finančního úřadu neodpověděl. ");
    WhenShown([](TMessageDialog& shown) {
        EXPECT_EQ(shown.width(), TMessageDialog::MaxMessageDialogWidth());
        EXPECT_GT(Child<THtmlLabel>(shown, "MessageLabel")->GetDocument().Lines().size(), 1);
        shown.done(mrOk);
    });
    // Six repetitions are wider than the dialog may grow, so the width stops at the maximum and
    // the text wraps.
    MessageDialog().Execute(sentence.repeated(6), TMessageDialogKind::Error, mbOK);
    EXPECT_GE(TMessageDialog::MaxMessageDialogWidth(), 700);
}

TEST_F(MessageDialogTest, DetailsAreaSizes)
{
    TMessageDialog& dialog = MessageDialog();
    for (bool fixedHeight : {false, true}) {
        // Also drops the details and any fixed height from the previous round.
        dialog.Reset();
        dialog.SetMarkup(TMessageDialogText::Message, QStringLiteral("Chyba"));
        dialog.SetText(TMessageDialogText::Details, QStringLiteral("Podrobnosti"));
        if (fixedHeight)
            dialog.SetFixedHeight(400);
        WhenShown([fixedHeight](TMessageDialog& shown) {
            auto* browser = Child<TPerfectWebBrowser>(shown, "DetailsBrowser");
            ASSERT_NE(browser, nullptr);
            if (fixedHeight) {
                EXPECT_EQ(shown.height(), 400);
            } else {
                // Without a fixed height the details area gets 120 pixels and the dialog is 420
                // wide; with one, the height given is that of the whole dialog.
                EXPECT_EQ(browser->height(), 120);
                EXPECT_EQ(shown.width(), 420);
            }
            EXPECT_EQ(browser->x(), 15);
            // A margin of 15 on each side: 420 leaves 390 for the browser.
            EXPECT_EQ(browser->width(), shown.width() - 30);
            shown.done(mrOk);
        });
        dialog.ShowModal();
    }
}

TEST_F(MessageDialogTest, DetailsDocumentCarriesTheDialogFont)
{
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetMarkup(TMessageDialogText::Details, QStringLiteral("<ul><li>bod</li></ul>"));
    // Builds the page as a string without opening a window. Markup goes between the body tags
    // unchanged, and the style rule carries the font and the margins.
    const QString page = dialog.BuildDetailsDocument();
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html><head><meta http-equiv=\"Content-Language\" content=\"cs\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("body {font-family: Segoe UI; font-size: 12px; margin: 5px 7px 5px 7px;}")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("<body><ul><li>bod</li></ul></body></html>")));
}

TEST_F(MessageDialogTest, ShowErrorLogsAndShowsTheCause)
{
    TLogCapture log;
    WhenShown([](TMessageDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Důležité upozornění"));
        // The "|" in the description separates the two lines of the message.
        EXPECT_EQ(Child<THtmlLabel>(shown, "MessageLabel")->GetDocument().Lines().size(), 2);
        EXPECT_EQ(Child<THtmlLabel>(shown, "DetailsTitle")->GetHtmlText(), QStringLiteral("Podrobnosti pro odborníky:"));
        EXPECT_EQ(Child<TPerfectWebBrowser>(shown, "DetailsBrowser")->toPlainText(),
                  QStringLiteral("EPureError: Soubor <a.xml> chybí"));
        shown.done(mrOk);
    });
    ShowErrorFmt(QStringLiteral("Soubor %s nelze načíst.|Zkontrolujte cestu."), {QStringLiteral("a.xml")},
                 EPureError(QStringLiteral("Soubor <a.xml> chybí")));
    // The log gets the description with its argument filled in but the "|" kept, and the details
    // as class name and message, with the angle brackets unescaped.
    EXPECT_EQ(log.Lines(),
              (QStringList{QStringLiteral("ShowError FriendlyDescription: Soubor a.xml nelze načíst.|Zkontrolujte cestu."),
                           QStringLiteral("ShowError DetailsForExperts: EPureError: Soubor <a.xml> chybí")}));
}

TEST_F(MessageDialogTest, ShowingWhileShownIsRefused)
{
    WhenShown([](TMessageDialog& shown) {
        // The shared dialog cannot be opened inside itself. The attempt throws but does not
        // disturb the open window, which still returns its own result.
        EXPECT_THROW(shown.ShowModal(), EPureError);
        shown.done(mrOk);
    });
    EXPECT_EQ(MessageDialog().Execute(QStringLiteral("Jednou"), TMessageDialogKind::Information, mbOK), mrOk);
}

TEST_F(MessageDialogTest, AsCentralHandlerItShowsADisplayableExceptionWithItsDetails)
{
    TLogCapture log;
    InstallMessageDialogExceptionHandler();
    // If no window appeared, the action and its checks would not run at all, and without this flag
    // the test would pass.
    bool shown = false;
    WhenShown([&shown](TMessageDialog& dialog) {
        shown = true;
        EXPECT_EQ(dialog.Kind(), TMessageDialogKind::Warning);
        EXPECT_EQ(Child<THtmlLabel>(dialog, "MessageLabel")->GetDocument().Lines().first().ShownText(),
                  QStringLiteral("Soubor nelze uložit."));
        auto* details = Child<TPerfectWebBrowser>(dialog, "DetailsBrowser");
        ASSERT_NE(details, nullptr);
        EXPECT_TRUE(details->toPlainText().contains(QStringLiteral("Disk je plný.")));
        dialog.done(mrOk);
    });
    // On this thread, with no dialog open, the handler shows the window before it returns, so the
    // flag can be checked at once.
    HandleException(QStringLiteral("UserCommand"),
                    std::make_exception_ptr(EDisplaingException::CreateWithDetails(
                        QStringLiteral("Soubor nelze uložit."), QStringLiteral("Disk je plný."))));
    EXPECT_TRUE(shown);
}

TEST_F(MessageDialogTest, AsCentralHandlerItShowsTheExceptionText)
{
    TLogCapture log;
    InstallMessageDialogExceptionHandler();
    QStringList shownTexts;
    const auto recordAndClose = [&shownTexts](TMessageDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Chyba"));
        shownTexts.append(Child<THtmlLabel>(shown, "MessageLabel")->GetDocument().Lines().first().ShownText());
        shown.done(mrOk);
    };
    // Runs the event loop until the expected number of texts has been shown. The limit of 100
    // rounds turns a missing window into a failed check instead of an endless wait.
    const auto waitForTexts = [&shownTexts](int count) {
        for (int i = 0; i < 100 && shownTexts.size() < count; ++i)
            QApplication::processEvents();
    };

    WhenShown(recordAndClose);
    HandleException(QStringLiteral("UserCommand"),
                    std::make_exception_ptr(EPureError(QStringLiteral("Databáze není připojena."))));
    EXPECT_EQ(shownTexts, QStringList{QStringLiteral("Databáze není připojena.")});
    EXPECT_EQ(log.Lines(),
              QStringList{QStringLiteral("Unhandled EPureError from UserCommand: Databáze není připojena.")});

    // An error raised while a question is open waits for the answer.
    WhenShown([&](TMessageDialog& question) {
        HandleException(QStringLiteral("Task"), std::make_exception_ptr(EPureError(QStringLiteral("Druhá <chyba>"))));
        // Still one text: the handler returned without opening a second window over the question.
        EXPECT_EQ(shownTexts.size(), 1);
        question.done(mrYes);
        // Registered after the question is answered but before Execute returns, so the action is
        // in place whenever the waiting error opens.
        WhenShown(recordAndClose);
    });
    EXPECT_EQ(MessageDialog().Execute(QStringLiteral("Pokračovat?"), TMessageDialogKind::Question, mbYes | mbNo), mrYes);
    waitForTexts(2);
    // value gives an empty string when the entry is missing, so a failure is reported here instead
    // of reading past the end.
    EXPECT_EQ(shownTexts.value(1), QStringLiteral("Druhá <chyba>"));

    // Other threads hand the error to the GUI thread.
    std::unique_ptr<QThread> worker(QThread::create([] {
        HandleException(QStringLiteral("Worker"), std::make_exception_ptr(EPureError(QStringLiteral("Z vlákna"))));
    }));
    worker->start();
    // This thread handles no events while it waits, so the handler must queue the error and
    // return; if it waited for the window, neither thread would get on. The window can open no
    // sooner than waitForTexts, which leaves time to register the action.
    worker->wait();
    WhenShown(recordAndClose);
    waitForTexts(3);
    EXPECT_EQ(shownTexts.value(2), QStringLiteral("Z vlákna"));
}
