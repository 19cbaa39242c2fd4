#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankLockingIndicator.h"

#include <gtest/gtest.h>

TEST(TBlankButton, ShowsWhenWantedAndEditModeAllows)
{
    struct TCase
    {
        bool EditModeOnly;
        bool Shown;
        bool EditMode;
        bool Visible;
    };
    const TCase cases[] = {
        {true, true, true, true},   {true, true, false, false},   {true, false, true, false},
        {false, true, false, true}, {false, false, false, false}, {false, false, true, false},
    };
    for (const TCase& c : cases) {
        TBlankBox box;
        auto* button = new TBlankButton(new TBlankPage(&box));
        button->SetEditModeOnly(c.EditModeOnly);
        box.SetEditMode(c.EditMode);
        button->SetShown(c.Shown);
        EXPECT_EQ(button->IsVisible(), c.Visible) << c.EditModeOnly << c.Shown << c.EditMode;
        box.SetEditMode(true);
        EXPECT_EQ(button->IsVisible(), c.Shown) << "edit mode back: shown as wanted";
    }
}

TEST(TBlankButton, ItsBorderShowsOnHoverAndFocus)
{
    TBlankBox box;
    auto* page = new TBlankPage(&box);
    auto* border = new TBlankRectangleBorder(page);
    auto* button = new TBlankButton(page);
    button->SetBorder(border);
    EXPECT_FALSE(border->IsVisible());
    button->MouseEntered();
    EXPECT_TRUE(border->IsVisible());
    button->MouseLeft();
    EXPECT_FALSE(border->IsVisible());
    button->FocusEntered();
    EXPECT_TRUE(border->IsVisible());
    EXPECT_EQ(box.Selected(), button) << "entering selects the button";
    button->FocusLeft();
    EXPECT_FALSE(border->IsVisible());
}

TEST(TBlankButton, ArrowsClickOrScrollTheContainer)
{
    TBlankBox box;
    auto* button = new TBlankButton(new TBlankPage(&box));
    EXPECT_EQ(button->KeyPressed(Qt::Key_Down), TBlankButtonKeyAction::ScrollContainer);
    EXPECT_EQ(button->KeyPressed(Qt::Key_PageUp), TBlankButtonKeyAction::ScrollContainer);
    EXPECT_EQ(button->KeyPressed(Qt::Key_Space), TBlankButtonKeyAction::None);
    button->SetArrowClick(true);
    EXPECT_EQ(button->KeyPressed(Qt::Key_Up), TBlankButtonKeyAction::Click);
    EXPECT_EQ(button->KeyPressed(Qt::Key_Left), TBlankButtonKeyAction::ScrollContainer);
    EXPECT_THROW(button->SetNumGlyphs(5), EBlankException);
}

TEST(TBlankFlashButton, TakesTheFieldsColourOnlyWhileShownAndAdjusting)
{
    struct TCase
    {
        bool Adjusting;
        bool Visible;
        TColor Color;
    };
    const TColor yellow = RgbColor(255, 255, 128);
    const TCase cases[] = {{true, true, yellow}, {true, false, clNone}, {false, true, clNone}, {false, false, clNone}};
    for (const TCase& c : cases) {
        TBlankFlashButton button;
        EXPECT_FALSE(button.IsVisible()) << "a new button is hidden";
        EXPECT_FALSE(button.IsTabStop());
        EXPECT_EQ(button.Bounds(), QRect(0, 0, 21, 19));
        button.SetColorAdjusting(c.Adjusting);
        button.ShowFor(c.Visible, yellow);
        EXPECT_EQ(button.IsVisible(), c.Visible);
        EXPECT_EQ(button.Color(), c.Color) << c.Adjusting << c.Visible;
    }
}

TEST(TBlankLockingIndicator, CentresItsGlyphWithTheSparePixelOnTheLeft)
{
    struct TCase
    {
        int Width;
        int Height;
        QRect Glyph;
    };
    const TCase cases[] = {
        {22, 19, {5, 4, 13, 11}}, {21, 19, {4, 4, 13, 11}}, {24, 20, {6, 4, 13, 11}}, {13, 11, {0, 0, 13, 11}}};
    for (const TCase& c : cases) {
        TBlankLockingIndicator padlock;
        padlock.SetBounds(30, 40, c.Width, c.Height);
        EXPECT_EQ(padlock.GlyphRect(), c.Glyph) << c.Width;
    }
    TBlankLockingIndicator padlock;
    EXPECT_EQ(padlock.Bounds(), QRect(0, 0, 22, 19)) << "the default size";
}

TEST(TBlankLockingIndicator, HitsOnlyWhileShownAndClicksOnlyWhileEnabled)
{
    TBlankLockingIndicator padlock;
    padlock.SetBounds(100, 50, 22, 19);
    int clicks = 0;
    padlock.SetClickTarget([&clicks] { ++clicks; });
    EXPECT_TRUE(padlock.HitTest(QPoint(100, 50)));
    EXPECT_TRUE(padlock.HitTest(QPoint(121, 68)));
    EXPECT_FALSE(padlock.HitTest(QPoint(122, 60)));
    padlock.Click();
    EXPECT_EQ(clicks, 1);
    padlock.SetIndicatorEnabled(false);
    padlock.Click();
    EXPECT_EQ(clicks, 1);
    padlock.SetIndicatorVisible(false);
    EXPECT_FALSE(padlock.HitTest(QPoint(110, 60)));
}
