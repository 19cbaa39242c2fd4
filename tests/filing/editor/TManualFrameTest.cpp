/*
 * Tests the pane that shows the instructions for filling in a form as an HTML page. A test
 * attaches a kind, has the page written with Load() and moves about with ShowLocation(), where the
 * page class of the location becomes the anchor to scroll to. The browser's scroll position tells
 * where the pane stands. The fixture shows the pane on its own, without an editor, and does not
 * copy the print style, so Print() fails until a test adds it.
 */
#include "filing/editor/TManualFrame.h"
#include "foundation/system/VexCommon.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/store/TestAppPaths.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A kind with instructions for filling.
const PureRef<TKindFactory>& ManualTestKind()
{
    // Names the file that the fixture copies and that the last test removes again.
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(
        QStringLiteral("MFDS_DPH_2025"), [](TKindRow& row) { row.Manual = QStringLiteral("Dph2025.htm"); });
    return kind;
}

class ManualFrameTest : public ::testing::Test
{
protected:
    ManualFrameTest()
    {
        for (const char* name : {"Dph2025.htm", "Pvpoj2025.htm", "StyleSideBar.css"})
            EXPECT_TRUE(QFile::copy(QStringLiteral(":/manuals/") + QLatin1String(name),
                                    Paths.ManualsFolder() + QLatin1String(name)));
        // Kept small so that the text is longer than the view; otherwise the scroll position would
        // stay at 0 and prove nothing.
        Frame.resize(300, 200);
        Frame.show();
    }

    // Sets the page class and nothing else. At("TDph2025B") leads to a source ending in
    // "#TDph2025B".
    static PureRef<YLocation> At(const char* pageClass)
    {
        PureRef<TLocation> location = PureNew<TLocation>();
        location->SetPageClass(TestPageClass(QString::fromLatin1(pageClass)));
        return location;
    }

    int Position() const { return Frame.Browser().verticalScrollBar()->value(); }

    TestAppPaths Paths;
    TManualFrame Frame;
};

} // namespace

TEST_F(ManualFrameTest, TheInstructionsAreWrittenWhenFirstShownAtTheEditorsPlace)
{
    Frame.Attach(ManualTestKind().get());
    // The place is given before any page exists, so the frame has to remember it until Load().
    Frame.ShowLocation(At("TDph2025B").get());
    EXPECT_FALSE(Frame.Page()->HasFile()) << "nothing is written before the pane shows";
    Frame.Load();
    ASSERT_TRUE(Frame.Page()->HasFile());
    EXPECT_TRUE(Frame.Browser().source().toString().endsWith(QStringLiteral("Main.htm#TDph2025B")));
    EXPECT_TRUE(Frame.Browser().toPlainText().contains(QStringLiteral("Pokyny k přiznání k DPH")));
    EXPECT_GT(Position(), 0);
    // Going to the anchor must not leave the top of the page behind as a step to go back to.
    EXPECT_FALSE(Frame.Browser().isBackwardAvailable());
}

TEST_F(ManualFrameTest, ABurstOfMovesScrollsAtItsStartAndOnceAtItsEnd)
{
    Frame.Attach(ManualTestKind().get());
    Frame.Load();
    ASSERT_EQ(Position(), 0);
    Frame.ShowLocation(At("TDph2025C").get());
    // C lies below A in the text, so the delayed scroll to A shows as a smaller value than this
    // one.
    const int atC = Position();
    EXPECT_GT(atC, 0) << "the first move scrolls at once";
    Frame.ShowLocation(At("TDph2025B").get());
    Frame.ShowLocation(At("TDph2025A").get());
    EXPECT_EQ(Position(), atC) << "later moves of the burst wait";
    // Waiting runs the event loop, without which the scroll timer could not fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Position() < atC; }, 2000)) << "the last place once the moves stop";
    EXPECT_FALSE(Frame.ScrollTimer().isActive());
}

TEST_F(ManualFrameTest, PrintingWritesAPaperCopyWithThePrintStyleAndAsksForThePrinter)
{
    Frame.Attach(ManualTestKind().get());
    EXPECT_THROW(Frame.Print(), EFOpenError) << "no print style";
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/manuals/StylePrint.css"),
                            Paths.ManualsFolder() + QStringLiteral("StylePrint.css")));
    QString dialogClass;
    // Set up before Print() because the modal dialog blocks that call; the timer then fires inside
    // the dialog's own event loop. Closing the dialog lets Print() return.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogClass = QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
        }
    });
    Frame.Print();
    EXPECT_EQ(dialogClass, QStringLiteral("QPrintDialog"));
    const QString printed = Frame.PrintBrowser().source().toLocalFile();
    EXPECT_TRUE(printed.startsWith(Paths.TempBaseFolder()))
        << qPrintable(printed) << ": the run's folder outlasts the page";
    EXPECT_TRUE(printed.endsWith(QStringLiteral("/Main.htm")));
    // The paper copy has its style beside it under the name Style.css, and the 10pt in it shows
    // that the print style was used.
    QFile style(QFileInfo(printed).path() + QStringLiteral("/Style.css"));
    ASSERT_TRUE(style.open(QIODevice::ReadOnly));
    EXPECT_TRUE(style.readAll().contains("10pt"));
    EXPECT_TRUE(Frame.PrintBrowser().toPlainText().contains(QStringLiteral("Pokyny k přiznání k DPH")));
    EXPECT_FALSE(Frame.PrintBrowser().isVisible());
    EXPECT_FALSE(Frame.Page()->HasFile()) << "the pane's own page is not written for printing";
}

TEST_F(ManualFrameTest, MissingInstructionsAreANoticeInThePane)
{
    // The kind still names the file, so Load() meets a missing manual and has to show a notice
    // with its name instead of throwing.
    QFile::remove(Paths.ManualsFolder() + QStringLiteral("Dph2025.htm"));
    Frame.Attach(ManualTestKind().get());
    Frame.Load();
    const QString shown = Frame.Browser().toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Pokyny k vyplnění tohoto formuláře nejsou k dispozici."))) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("Dph2025.htm")));
}
