/*
 * Checks an embedded browser control: its keyboard handling inside a dialog, navigation and
 * history, links, the context menu, searching and printing. Key tests send events to the browser
 * and look at what it did and at whether the dialog's default button was clicked. Navigation tests
 * write small pages to a test folder, load them and compare the plain text shown. Owner callbacks
 * for navigation and key translation are replaced by lambdas that record, cancel or redirect. A
 * recorder takes over the desktop's URL handling while it lives.
 */
#include "ui/dialogs/TBrowserFindDialog.h"
#include "ui/html/TBrowserPrinter.h"
#include "ui/html/TPerfectWebBrowser.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestFolder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Stands in for the desktop, so that no test opens a real web browser.
class TDesktopRecorder : public QObject
{
    Q_OBJECT
public:
    // The handlers are registered for the whole process and are called by slot name, which is why
    // Open has to be a slot and its name has to match the string.
    TDesktopRecorder()
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // Handlers outlast the test unless they are removed, and later tests would then still be
    // routed to this object.
    ~TDesktopRecorder() override
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> Opened;

public Q_SLOTS:
    void Open(const QUrl& url) { Opened.append(url); }
};

namespace {

// Opening for writing truncates, so a second call replaces a page. The file is closed on return,
// and the browser can then read the full content. A failed open ends this helper but not the
// calling test.
void WriteFile(const QString& fileName, const QByteArray& content)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Events are sent synchronously, so the effects can be checked as soon as this returns. A key
// press that the widget does not accept travels on to its parents, which is how a key can reach
// the dialog and its default button.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

// A browser in a dialog whose default button counts its clicks, as in the
// windows that embed it.
class BrowserInDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&Dialog);
        Browser = new TPerfectWebBrowser(&Dialog);
        auto* button = new QPushButton(QStringLiteral("OK"), &Dialog);
        button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, [this] { ++DefaultButtonClicks; });
        layout->addWidget(Browser);
        layout->addWidget(button);
        Dialog.resize(400, 300);
        Dialog.show();
        // The browser takes keyboard focus only in an active window, so the dialog is activated
        // first.
        QApplication::setActiveWindow(&Dialog);
        Browser->setFocus();
    }

    // Two links; the owner's before-navigate handler records and cancels.
    void LoadLinks()
    {
        Browser->LoadHtml(QStringLiteral("<p><a href=\"link:first\">první</a> a <a href=\"link:second\">druhý</a></p>"));
        // Installed after the page is loaded, so Navigated holds just what the keys cause later.
        // Cancelling keeps the page in place, and the made-up link addresses are not opened.
        Browser->OnBeforeNavigate2 = [this](QUrl& url, bool& cancel) {
            Navigated.append(url.toString());
            cancel = true;
        };
    }

    // Owns the layout, the browser and the button as its children; Browser is a plain pointer that
    // is valid as long as this member.
    QDialog Dialog;
    TPerfectWebBrowser* Browser = nullptr;
    int DefaultButtonClicks = 0;
    QStringList Navigated;
};

} // namespace

TEST_F(BrowserInDialog, TabMovesBetweenLinksAndEnterActivatesTheFocusedOne)
{
    LoadLinks();
    PressKey(Browser, Qt::Key_Tab);
    PressKey(Browser, Qt::Key_Tab);
    // The second Tab has to stop at the second link and not move the focus on to the OK button.
    EXPECT_TRUE(Browser->hasFocus());
    PressKey(Browser, Qt::Key_Return);
    // Two Tabs lead to the second link, so a single entry is expected. The untouched click counter
    // shows that Enter was used up by the browser.
    EXPECT_EQ(Navigated, QStringList{QStringLiteral("link:second")});
    EXPECT_EQ(DefaultButtonClicks, 0);
}

TEST_F(BrowserInDialog, PageKeysNeverReachTheDialogsDefaultButton)
{
    Browser->LoadHtml(QStringLiteral("<p>Žádný odkaz.</p>"));
    // The page has no link to activate and no history to move through, yet these keys still have
    // to be used up by the browser. An unaccepted Enter would press the default button and raise
    // the counter.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Right, Qt::Key_Delete})
        PressKey(Browser, key);
    EXPECT_EQ(DefaultButtonClicks, 0);
    EXPECT_TRUE(Dialog.isVisible());

    // Keys the page leaves alone still work for the form.
    PressKey(Browser, Qt::Key_Escape);
    EXPECT_FALSE(Dialog.isVisible());
}

TEST_F(BrowserInDialog, EnterWithoutItsAcceleratorDoesNotActivateALink)
{
    LoadLinks();
    // Leaves out the accelerator for Enter. The key is then blocked for the page but is still
    // swallowed, so neither the link nor the default button reacts.
    Browser->SetAccelerators(baBackspace);
    PressKey(Browser, Qt::Key_Tab);
    PressKey(Browser, Qt::Key_Return);
    EXPECT_TRUE(Navigated.isEmpty());
    EXPECT_EQ(DefaultButtonClicks, 0);
}

TEST_F(BrowserInDialog, TranslateAcceleratorMayUnlockAKey)
{
    LoadLinks();
    Browser->SetAccelerators({});
    // The handler gets the last word on a key: clearing swallow lets Enter through although no
    // accelerator is enabled. Other keys keep the value they came with.
    Browser->OnTranslateAccelerator = [](const QKeyEvent& key, bool& swallow) {
        if (key.key() == Qt::Key_Return)
            swallow = false;
    };
    PressKey(Browser, Qt::Key_Tab);
    PressKey(Browser, Qt::Key_Return);
    EXPECT_EQ(Navigated, QStringList{QStringLiteral("link:first")});
}

TEST(TPerfectWebBrowser, F5ReloadsOnlyWithItsAccelerator)
{
    TestFolder folder;
    const QString page = folder.File(QStringLiteral("page.htm"));
    WriteFile(page, "<p>old</p>");
    TPerfectWebBrowser browser;
    browser.NavigateTo(QUrl::fromLocalFile(page));
    // The page changes on disk after it was loaded, so the text shown tells whether a reload took
    // place.
    WriteFile(page, "<p>new</p>");

    PressKey(&browser, Qt::Key_F5);
    EXPECT_EQ(browser.toPlainText(), QStringLiteral("old"));

    // Adds the flag to the current set, so the accelerators that are on by default stay on.
    browser.SetAccelerators(browser.Accelerators() | baF5);
    PressKey(&browser, Qt::Key_F5);
    EXPECT_EQ(browser.toPlainText(), QStringLiteral("new"));
}

TEST(TPerfectWebBrowser, CtrlPOpensThePrintDialogOnlyWithItsAccelerator)
{
    TPerfectWebBrowser browser;
    browser.LoadHtml(QStringLiteral("<p>Doručenka</p>"));
    bool printDialogShown = false;
    // Runs from a timer while the print dialog is open. It rejects the dialog, so nothing is
    // printed and the nested event loop ends.
    const auto closePrintDialog = [&printDialogShown] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            printDialogShown = true;
            dialog->reject();
        }
    };

    PressKey(&browser, Qt::Key_P, Qt::ControlModifier);
    // Lets queued events run, so that a dialog opened with a delay would be noticed too.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    browser.SetAccelerators(browser.Accelerators() | baCtrlP);
    // Has to be queued before the key press, which does not return until the dialog is closed.
    QTimer::singleShot(0, closePrintDialog);
    PressKey(&browser, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(printDialogShown);
}

TEST(TPerfectWebBrowser, BackspaceGoesBackAndTheTravelLogForgetsTheHistory)
{
    TestFolder folder;
    TPerfectWebBrowser browser;
    // Each page contains its own file name, so the text shown identifies the place in the history.
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) {
        const QString file = folder.File(QString::fromLatin1(name));
        WriteFile(file, QByteArray("<p>") + name + "</p>");
        browser.NavigateTo(QUrl::fromLocalFile(file));
    }
    PressKey(&browser, Qt::Key_Backspace);
    EXPECT_EQ(browser.toPlainText(), QStringLiteral("b.htm"));
    // From the third page one step back leads to the second, which has a neighbour on either side:
    // a.htm behind and c.htm ahead. Clearing the log has to remove both.
    EXPECT_TRUE(browser.isBackwardAvailable());
    EXPECT_TRUE(browser.isForwardAvailable());

    browser.TravelLog().Clear();
    EXPECT_FALSE(browser.isBackwardAvailable());
    EXPECT_FALSE(browser.isForwardAvailable());
}

TEST(TPerfectWebBrowser, TravelLogConnectsOnlyToABrowserWithADocument)
{
    TPerfectWebBrowser browser;
    QWidget other;
    TIETravelLog log;
    EXPECT_FALSE(log.Connect(&browser));
    // A widget that is not a browser is turned down with false, the same answer as for a browser
    // that has no document yet.
    EXPECT_FALSE(log.Connect(&other));
    browser.LoadHtml(QStringLiteral("<p>x</p>"));
    EXPECT_TRUE(log.Connect(&browser));
}

TEST(TPerfectWebBrowser, LinksOfAPageGoToTheDesktopOnlyForWebAndMail)
{
    TDesktopRecorder desktop;
    TLogCapture log;
    TestFolder folder;
    const QString local = folder.File(QStringLiteral("secret.htm"));
    WriteFile(local, "<p>secret</p>");
    TPerfectWebBrowser browser;
    browser.LoadHtml(QStringLiteral("<p>stránka</p>"));

    const QUrl targets[] = {QUrl(QStringLiteral("https://www.example.cz/a")),
                            QUrl(QStringLiteral("http://www.example.cz/b")),
                            QUrl(QStringLiteral("mailto:podpora@example.cz")), QUrl::fromLocalFile(local),
                            QUrl(QStringLiteral("javascript:alert(1)"))};
    // Emitting the signal stands in for a click on a link with that address.
    for (const QUrl& url : targets)
        Q_EMIT browser.anchorClicked(url);

    // The first three targets, https, http and mailto, go to the desktop in order. The local file
    // and the script address are refused: each leaves one log line, and the page stays as it was.
    EXPECT_EQ(desktop.Opened, QList<QUrl>(targets, targets + 3));
    EXPECT_EQ(browser.toPlainText(), QStringLiteral("stránka"));
    ASSERT_EQ(log.Lines().size(), 2);
    EXPECT_TRUE(log.Lines()[0].contains(QUrl::fromLocalFile(local).toString()));
    EXPECT_TRUE(log.Lines()[1].contains(QStringLiteral("javascript:alert(1)")));
}

TEST(TPerfectWebBrowser, AnAnchorLinkScrollsThePage)
{
    TPerfectWebBrowser browser;
    browser.resize(300, 100);
    QString html = QStringLiteral("<p><a href=\"#end\">na konec</a></p>");
    // A hundred paragraphs in a window 100 pixels high put the anchor far below the visible part,
    // so reaching it requires scrolling.
    for (int i = 0; i < 100; ++i)
        html += QStringLiteral("<p>řádek %1</p>").arg(i);
    browser.LoadHtml(html + QStringLiteral("<p><a name=\"end\"></a>konec</p>"));
    browser.show();
    Q_EMIT browser.anchorClicked(QUrl(QStringLiteral("#end")));
    EXPECT_GT(browser.verticalScrollBar()->value(), 0);
}

TEST(TPerfectWebBrowser, BeforeNavigateCancelsOrRedirects)
{
    TestFolder folder;
    const QString first = folder.File(QStringLiteral("first.htm"));
    const QString second = folder.File(QStringLiteral("second.htm"));
    WriteFile(first, "<p>first</p>");
    WriteFile(second, "<p>second</p>");
    TPerfectWebBrowser browser;
    QList<QUrl> completed;
    browser.OnDocumentComplete = [&completed](const QUrl& url) { completed.append(url); };

    browser.OnBeforeNavigate2 = [](QUrl&, bool& cancel) { cancel = true; };
    browser.NavigateTo(QUrl::fromLocalFile(first));
    EXPECT_FALSE(browser.HasDocument());

    // The handler changes the address through its reference parameter, and the changed address is
    // the one that gets loaded.
    browser.OnBeforeNavigate2 = [&second](QUrl& url, bool&) { url = QUrl::fromLocalFile(second); };
    browser.NavigateTo(QUrl::fromLocalFile(first));
    // A redirected load does not happen inside NavigateTo. It waits for the event loop, so the
    // document is there only after processEvents.
    EXPECT_FALSE(browser.HasDocument());
    QApplication::processEvents();
    EXPECT_EQ(browser.toPlainText(), QStringLiteral("second"));
    // One entry in total: the cancelled navigation and the replaced address do not report
    // completion.
    EXPECT_EQ(completed, QList<QUrl>{QUrl::fromLocalFile(second)});
}

TEST(TPerfectWebBrowser, ContextMenuIsThePagesOrTheControls)
{
    TPerfectWebBrowser browser;
    browser.LoadHtml(QStringLiteral("<p>text</p>"));
    QMenu menu;
    menu.addAction(QStringLiteral("Kopírovat"));
    // Turns off the page's own menu so that the one set on the control is used.
    browser.SetDocumentPopupMenuEnabled(false);
    browser.SetPopupMenu(&menu);
    browser.show();

    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), browser.viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(browser.viewport(), &event);
    // The event has already returned while the menu is visible, so the menu is shown without
    // blocking. With no menu set, the same event shows nothing.
    EXPECT_TRUE(menu.isVisible());
    menu.hide();

    browser.SetPopupMenu(nullptr);
    QApplication::sendEvent(browser.viewport(), &event);
    EXPECT_FALSE(menu.isVisible());
}

TEST(TPerfectWebBrowser, CommandsThatNeedADocumentWaitForOne)
{
    TPerfectWebBrowser browser;
    // Without a document there is nothing to search, so the dialog is not even created. Going to
    // an anchor is likewise ignored and does not create a document.
    browser.ShowFindDialog();
    EXPECT_EQ(browser.findChild<TBrowserFindDialog*>(), nullptr);
    browser.GoToAnchor(QStringLiteral("end"));
    EXPECT_FALSE(browser.HasDocument());
}

TEST(TPerfectWebBrowser, FindDialogSearchesFromTheSelectionAndWraps)
{
    TPerfectWebBrowser browser;
    browser.LoadHtml(QStringLiteral("<p>Číslo jednací, číslo podání a ČÍSLO transakce.</p>"));
    browser.ShowFindDialog();
    auto* dialog = browser.findChild<TBrowserFindDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->findChild<QLineEdit*>()->setText(QStringLiteral("číslo"));

    QList<int> found;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(dialog->FindNext());
        found.append(browser.textCursor().selectionStart());
    }
    // The three matches start at 0, 15 and 30 and differ in case, so case is ignored, accented
    // letters included. The fourth search wraps round to 0.
    EXPECT_EQ(found, (QList<int>{0, 15, 30, 0}));

    dialog->findChild<QLineEdit*>()->setText(QStringLiteral("daň"));
    EXPECT_FALSE(dialog->FindNext());
    // A search without a match leaves the earlier selection where it was.
    EXPECT_EQ(browser.textCursor().selectionStart(), 0);
}

TEST(TBrowserPrinter, PageSetupCodes)
{
    const TBrowserPrinter::TPageTexts texts{QStringLiteral("Doručenka"), QStringLiteral("file:///tmp/Main.htm"),
                                           QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9))};
    struct TCase
    {
        QString Text;
        TBrowserPrinter::TLineParts Expected;
    };
    // Each &b moves on to the next part, from left to centre to right. A third &b is dropped and
    // its text joins the right part, so "1&b2&b3&b4" ends in "34". On page 2 of 5, &p gives 2 and
    // &P gives 5, so case matters. A double ampersand gives one, while an unknown code and a lone
    // ampersand at the end stay as written.
    const TCase cases[] = {
        {QString(), {}},
        {QStringLiteral("&b &p / &P &b"), {QString(), QStringLiteral(" 2 / 5 "), QString()}},
        {QStringLiteral("&w&b&u"), {QStringLiteral("Doručenka"), QStringLiteral("file:///tmp/Main.htm"), QString()}},
        {QStringLiteral("&b&b&T"), {QString(), QString(), QStringLiteral("14:05:09")}},
        {QStringLiteral("A && B &x &"), {QStringLiteral("A & B &x &"), QString(), QString()}},
        {QStringLiteral("1&b2&b3&b4"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("34")}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TBrowserPrinter::ExpandPageSetupCodes(c.Text, 2, 5, texts), c.Expected) << c.Text.toStdString();
}

TEST(TPerfectWebBrowser, PrintsEveryPageOfALongDocument)
{
    TestFolder folder;
    TPerfectWebBrowser browser;
    QString html;
    for (int i = 0; i < 200; ++i)
        html += QStringLiteral("<p>Řádek přílohy číslo %1</p>").arg(i);
    browser.LoadHtml(html);

    QPrinter printer(QPrinter::HighResolution);
    // Writing a PDF file needs no real printer and leaves a result whose pages can be counted.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.File(QStringLiteral("out.pdf")));
    browser.PrintTo(printer, QStringLiteral("&w"), QStringLiteral("&b&p / &P&b"));

    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    // The character after "/Type /Page" has to be checked, because the page tree is marked "/Type
    // /Pages" and would otherwise be counted as a page.
    const qsizetype pages = content.count("/Type /Page\n") + content.count("/Type /Page\r") +
                            content.count("/Type /Page ") + content.count("/Type /Page/");
    EXPECT_GE(pages, 3);
}

#include "TPerfectWebBrowserTest.moc"
