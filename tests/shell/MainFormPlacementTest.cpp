/*
 * Checks where the main window opens, using made-up monitors and settings held in a small XML
 * document. Settings wraps a MainFormSetup element as the placement functions expect it and Stored
 * writes such an element from numbers. The tests cover the default placement, the restoring of
 * stored values with its fallbacks, and saving followed by restoring on the same document.
 */
#include "foundation/xml/MsXml.h"
#include "shell/main/MainFormPlacement.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TXmlDocument Settings(const QString& mainFormSetup)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    // An empty argument leaves a root element without content, which is the case of nothing
    // stored. EXPECT is used because ASSERT can't stand in a function that returns a value.
    EXPECT_TRUE(document.LoadXml(QStringLiteral("<DokalisSetup>%1</DokalisSetup>").arg(mainFormSetup)));
    return document;
}

QString Stored(int left, int top, int width, int height, const QString& state)
{
    return QStringLiteral("<MainFormSetup Left=\"%1\" Top=\"%2\" Width=\"%3\" Height=\"%4\" State=\"%5\"/>")
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(height)
        .arg(state);
}

// Up to a width of 1300 the window leaves a tenth free on each side and opens maximised; above
// that it is 1300 wide and centred, so 1920 gives a left edge of 310. The height always leaves a
// tenth above and below in whole pixels: 1001 gives a margin of 100 and a height of 801. The flag
// forces maximising without changing the rectangle.
TEST(MainFormPlacementTest, DefaultPlacementFollowsTheWorkAreaWidth)
{
    const struct
    {
        QRect workArea;
        bool maximize;
        TFormPlacement expected;
    } cases[] = {
        {QRect(0, 0, 1280, 1000), false, {QRect(128, 100, 1024, 800), true}},
        {QRect(0, 0, 1920, 1040), false, {QRect(310, 104, 1300, 832), false}},
        {QRect(0, 0, 1920, 1040), true, {QRect(310, 104, 1300, 832), true}},
        {QRect(1920, 30, 1300, 1001), false, {QRect(1920 + 130, 30 + 100, 1040, 801), true}},
        {QRect(0, 0, 1301, 700), false, {QRect(0, 70, 1300, 560), false}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.workArea.width());
        EXPECT_EQ(DefaultPlacement(item.workArea, item.maximize), item.expected);
    }
}

TEST(MainFormPlacementTest, StoredPlacementIsRestoredOnItsMonitor)
{
    // Each monitor has its full area first and then its work area, from which the defaults are
    // computed.
    const QList<TMonitorArea> twoMonitors = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
                                             {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1000)}};
    const QList<TMonitorArea> oneMonitor = {twoMonitors.first()};
    const TFormPlacement primaryDefault{QRect(310, 104, 1300, 832), false};
    // A maximised window gets the default rectangle of the monitor it was on, not its stored one:
    // Left 2000 lies on the second monitor, whose work area gives 2048, 100, 1024 by 800. With
    // that monitor gone the primary default applies.
    const struct
    {
        const char* name;
        QString setup;
        bool firstRun;
        QList<TMonitorArea> monitors;
        TFormPlacement expected;
        bool warning;
    } cases[] = {
        {"nothing stored", QString(), false, twoMonitors, primaryDefault, false},
        {"normal on the primary", Stored(100, 50, 900, 700, QStringLiteral("Normal")), false, twoMonitors,
         {QRect(100, 50, 900, 700), false}, false},
        {"minimised is restored normal", Stored(100, 50, 900, 700, QStringLiteral("Minimized")), false, twoMonitors,
         {QRect(100, 50, 900, 700), false}, false},
        {"first run after an update", Stored(100, 50, 900, 700, QStringLiteral("Normal")), true, twoMonitors,
         primaryDefault, false},
        {"maximised on the second monitor", Stored(2000, 100, 800, 600, QStringLiteral("maximized")), false,
         twoMonitors, {QRect(1920 + 128, 100, 1024, 800), true}, false},
        {"second monitor gone", Stored(2000, 100, 800, 600, QStringLiteral("Normal")), false, oneMonitor,
         primaryDefault, false},
        {"no integer", QStringLiteral("<MainFormSetup Left=\"1e3\" Top=\"0\" Width=\"800\" Height=\"600\"/>"), false,
         twoMonitors, primaryDefault, true},
        {"missing value", QStringLiteral("<MainFormSetup Left=\"10\" Top=\"0\" Width=\"800\"/>"), false, twoMonitors,
         primaryDefault, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The capture must be in place before RestorePlacement runs, and a new one for each case
        // keeps warnings from carrying over.
        const TLogCapture log(AppLog(), TPureLogLevel::Warning);
        const TXmlDocument settings = Settings(item.setup);
        EXPECT_EQ(RestorePlacement(settings.DocumentElement(), item.firstRun, item.monitors), item.expected);
        // Only unusable values, such as "1e3" or a missing Height, are worth a warning. Nothing
        // stored, a first run or a vanished monitor fall back silently.
        EXPECT_EQ(!log.Lines().isEmpty(), item.warning);
    }
}

TEST(MainFormPlacementTest, SavedPlacementReadsBack)
{
    // The element already there has an attribute that saving doesn't know. It must be gone
    // afterwards, so nothing stale survives.
    const TXmlDocument settings = Settings(QStringLiteral("<MainFormSetup Left=\"1\" Extra=\"x\"/>"));
    SavePlacement(settings.DocumentElement(), QRect(-5, 20, 1000, 700), wsMaximized);
    const TXmlNode element = settings.DocumentElement().SelectSingleNode(QStringLiteral("MainFormSetup"));
    EXPECT_EQ(element.GetAttribute(QStringLiteral("Left")), QStringLiteral("-5"));
    EXPECT_EQ(element.GetAttribute(QStringLiteral("State")), QStringLiteral("Maximized"));
    EXPECT_TRUE(element.GetAttribute(QStringLiteral("Extra")).isEmpty());
    // The monitor starts at -100, so the saved left edge of -5 lies on it and the placement is
    // accepted.
    const QList<TMonitorArea> monitors = {{QRect(-100, 0, 1920, 1080), QRect(-100, 0, 1920, 1040)}};
    // A work area 1920 wide would not be maximised by default, so the expected true can come only
    // from the saved state.
    EXPECT_EQ(RestorePlacement(settings.DocumentElement(), false, monitors),
              DefaultPlacement(monitors.first().WorkArea, true));
}

} // namespace
