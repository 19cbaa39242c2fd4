/*
 * Builds a page under given machine settings and reads back whether the scroll bars of its frame
 * track the thumb.
 */
#include "formengine/BlankPageClasses.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidget.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/formengine/TestBlank.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Both scroll bars' thumb tracking of a page made under the settings given.
std::pair<bool, bool> Tracking(const QVariantMap& machineSettings)
{
    // The override must be in place before the page and frame are made, and it lasts until the
    // function returns. The frame is declared after the page it refers to, so it is destroyed
    // first.
    const MachineSettingsOverride settings(machineSettings);
    RegisterBlankClass<TTestBlank>();
    const PureRef<TBlank> page = CreateBlank(PureClassOf<TTestBlank>());
    TBlankWidget frame(*page, nullptr);
    return {frame.BoxWidget().horizontalScrollBar()->hasTracking(),
            frame.BoxWidget().verticalScrollBar()->hasTracking()};
}

} // namespace

TEST(BlankWidget, TheMachineWideSettingSwitchesSmoothTrackingOffOnBothScrollBars)
{
    const QString value = QStringLiteral("Software/Orbo/Dokalis/BlankSmoothTracking");
    EXPECT_EQ(Tracking({{value, 0}}), std::make_pair(false, false));
    EXPECT_EQ(Tracking({{value, 1}}), std::make_pair(true, true));
    EXPECT_EQ(Tracking({}), std::make_pair(true, true)) << "without the value the scroll bars keep tracking";
}
