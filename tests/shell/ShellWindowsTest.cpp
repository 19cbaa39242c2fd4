/*
 * Checks the texts, sizes and key handling of the prompts frame, the about box and the release
 * notes. The windows are built in the test's own process, driven by key events sent straight to a
 * widget, and judged by their child widgets and modal result. The version information is shared by
 * the whole process, so the test that replaces it also clears it.
 */
#include "shell/dialogs/TAboutDlg.h"
#include "shell/dialogs/THistoryListDlg.h"
#include "shell/main/TPromptsFrame.h"
#include "shell/users/TUsersManager.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/html/THtmlLabel.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// logged is an index into names; a negative one leaves nobody logged in.
PureRef<TUsersManager> Users(const QStringList& names, int logged)
{
    const PureRef<TUsersManager> users = PureNew<TUsersManager>();
    for (const QString& name : names)
        users->Users().Add().SetName(name);
    if (logged >= 0)
        users->Login(logged);
    return users;
}

// sendEvent delivers the key before it returns, so the caller can check the outcome on its next
// line. No key release follows.
void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
}

} // namespace

TEST(PromptsFrame, ShowsTheLoggedUserOnlyAmongSeveral)
{
    const struct
    {
        QStringList Names;
        int Logged;
        QString Shown;
    } cases[] = {
        {{QStringLiteral("Jan")}, 0, QString()},
        {{QStringLiteral("Jan"), QStringLiteral("Eva")}, -1, QString()},
        {{QStringLiteral("Jan"), QStringLiteral("Eva")}, 1, QStringLiteral("Eva")},
    };
    for (const auto& c : cases) {
        const PureRef<TUsersManager> users = Users(c.Names, c.Logged);
        const PureRef<TPromptsFrame> frame = PureNew<TPromptsFrame>(ReferenceCountedOwner(), *users);
        // The geometry checked below is worked out from this size, so it is set before Rebuild.
        frame->resize(400, 110);
        frame->Rebuild();
        EXPECT_EQ(frame->UserName(), c.Shown);
        EXPECT_EQ(frame->UserLabel() != nullptr, !c.Shown.isEmpty());
        if (!frame->UserLabel())
            continue;
        // Only the last case gets past the continue above, which is why the expected texts can
        // name Eva outright.
        EXPECT_EQ(frame->UserLabel()->toolTip(),
                  QStringLiteral("Právě přihlášený uživatel je Eva.\r\nKlikněte pro přepnutí na jiného uživatele."));
        EXPECT_TRUE(frame->UserLabel()->GetHtmlText().contains(QStringLiteral("idx:0\">&nbsp;Eva")));
        // QRect::right() is the last column inside the label, here 368. The height of 110 less 19
        // gives 91, halved in integers to a top of 45.
        EXPECT_EQ(frame->UserLabel()->geometry().right(), 400 - 30 - 2);
        EXPECT_EQ(frame->UserLabel()->y(), (110 - 19) / 2);
        users->Login(0);
        frame->Rebuild();
        EXPECT_EQ(frame->UserName(), QStringLiteral("Jan"));
    }
}

TEST(AboutDialog, VersionTextCarriesTheBuildFlags)
{
    const struct
    {
        bool PreRelease;
        bool Debug;
        QString Text;
    } cases[] = {
        {false, false, QStringLiteral("Verze: 6.02.031")},
        {true, false, QStringLiteral("Verze: 6.02.031  Beta")},
        {false, true, QStringLiteral("Verze: 6.02.031  Debug")},
        {true, true, QStringLiteral("Verze: 6.02.031  Beta  Debug")},
    };
    for (const auto& c : cases) {
        TFileVersionFlags flags;
        flags.set(vfPreRelease, c.PreRelease);
        flags.set(vfDebug, c.Debug);
        // The minor number is padded to two digits and the release to three, so 6, 2, 31 reads
        // 6.02.031; the build number 7 is not shown.
        SetApplicationVersionInfo(PureNew<TApplicationVersionInfo>(PureNew<TPureVersion>(6, 2, 31, 7), flags));
        EXPECT_EQ(TAboutDlg::VersionText(), c.Text);
    }
    SetApplicationVersionInfo(nullptr);
}

TEST(AboutDialog, CtrlAShowsTheCreditsAndEscapeCloses)
{
    TAboutDlg dialog;
    auto* author = dialog.findChild<QLabel*>(QStringLiteral("lblAuthor"));
    ASSERT_TRUE(author);
    EXPECT_TRUE(author->text().isEmpty());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblProgramName"))->text(), QStringLiteral("Dokalis"));
    dialog.show();
    PressKey(&dialog, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(author->text().isEmpty());
    PressKey(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.ModalResult(), mrCancel);
}

TEST(ReleaseNotes, TakeTheMonitorLessAMarginUpToTheirLimit)
{
    // Each side loses 200: 1024 by 768 gives 824 by 568. On the larger monitor 1720 by 880 would
    // remain, so the limits of 1000 and 800 take over.
    EXPECT_EQ(THistoryListDlg::SizeOn(QSize(1024, 768)), QSize(824, 568));
    EXPECT_EQ(THistoryListDlg::SizeOn(QSize(1920, 1080)), QSize(1000, 800));
}

TEST(ReleaseNotes, EnterOrEscapeCloseAlsoFromTheBrowser)
{
    const TestFolder folder;
    const QString history = folder.File(QStringLiteral("History.html"));
    WriteFile(history, "<html><body><h1>Novinky</h1><a href=\"#x\">x</a></body></html>");
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
        THistoryListDlg dialog(history);
        dialog.show();
        EXPECT_TRUE(dialog.Browser()->HasDocument());
        EXPECT_TRUE(dialog.Browser()->toPlainText().contains(QStringLiteral("Novinky")));
        // The key goes to the browser, not to the dialog, so the dialog closes only if the key
        // gets through from its child.
        PressKey(dialog.Browser(), key);
        EXPECT_EQ(dialog.ModalResult(), mrCancel) << key;
    }
}

TEST(ReleaseNotes, AMissingFileGivesTheWarningBox)
{
    QString text;
    // Must be armed before the call below, which is expected to return only once the box is
    // closed; the timer fires while the box is up. That also keeps the reference to text valid.
    WhenWindowShown<QMessageBox>([&text](QMessageBox& box) {
        text = box.text();
        box.accept();
    });
    ShowReleaseNotes(QStringLiteral("Novinky"), QStringLiteral("/nowhere/History.html"));
    EXPECT_EQ(text, QStringLiteral("Soubor s popisem novinek nebyl nalezen."));
}
