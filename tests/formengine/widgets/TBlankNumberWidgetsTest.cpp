/*
 * Drives number fields and labels with real key and mouse events on a shown page built from a JSON
 * layout held in the file. The fixture builds the item tree, creates widgets over it and waits
 * until the window is exposed. The tests look items up by name, reach a widget through its item's
 * View(), act on the widget and check text, value, focus or bounds.
 */
#include "formengine/TBlankBox.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/BlankTextMeasure.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/layout/TBlankLayoutBuilder.h"
#include "formengine/widgets/BlankScreenMeasure.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankEditWidget.h"
#include "formengine/widgets/TBlankPageWidget.h"
#include "formengine/widgets/TBlankWidgets.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The two fields differ on purpose: Amount has RealEnabled and Count lacks it, which decides
// whether a decimal separator is accepted. The labels differ as well: only AmountLabel names a
// FocusControl.
const QByteArray Layout = R"({"root": {"class": "TBlankBox", "name": "Box", "Width": 600, "Height": 400, "children": [
  {"class": "TBlankPage", "name": "Page1", "Width": 560, "Height": 360, "children": [
    {"class": "TBlankLabel", "name": "AmountLabel", "Left": 20, "Top": 24, "Width": 120, "Height": 16,
     "Caption": "Částka", "FocusControl": "Amount"},
    {"class": "TBlankNumberEdit", "name": "Amount", "Left": 150, "Top": 20, "Width": 140, "Height": 21,
     "TabOrder": 0, "RealEnabled": true, "FriendlyName": "Částka"},
    {"class": "TBlankLabel", "name": "CountLabel", "Left": 20, "Top": 54, "Width": 120, "Height": 16,
     "Caption": "Počet"},
    {"class": "TBlankNumberEdit", "name": "Count", "Left": 150, "Top": 50, "Width": 140, "Height": 21,
     "TabOrder": 1, "FriendlyName": "Počet"}]}]}})";

// A page of number fields and labels, shown.
class TNumberPage : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterBlankTextMeasure();
        // The loader returns Layout whatever name it is asked for, so "Numbers" selects nothing.
        Box.reset(BuildBlankLayout<TBlankBox>(u"Numbers"_qs, BlankClasses(), TBlankHandlers(), nullptr,
                                              [](const QString&) { return Layout; }));
        Widget = CreateBlankWidgets(*Box, nullptr);
        Widget->resize(600, 400);
        Widget->show();
        // Qt gives a widget keyboard focus only in the active window, and both the typing and the
        // hasFocus() checks rely on that.
        QApplication::setActiveWindow(Widget);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget));
    }
    void TearDown() override
    {
        // The widgets go first, while the items they were created over still exist; Box is
        // released later, with the fixture.
        delete Widget;
        BlankTextMeasureService.Set({});
    }

    template <typename T>
    T& Item(const char* name) const
    {
        // T and name must both match an item in Layout, because the result is dereferenced and
        // findChild returns null when nothing matches.
        return *Box->findChild<T*>(QString::fromUtf8(name));
    }
    QLineEdit* Edit(const char* name) const
    {
        return dynamic_cast<TBlankEditWidget*>(Item<TBlankNumberEdit>(name).View());
    }
    TBlankPageWidget* PageWidget() const
    {
        return dynamic_cast<TBlankPageWidget*>(Item<TBlankPage>("Page1").View());
    }

    std::unique_ptr<TBlankBox> Box;
    TBlankBoxWidget* Widget = nullptr;
};

} // namespace

TEST_F(TNumberPage, DecimalKeysTypeACommaOnlyWhereDecimalsAreAllowed)
{
    QLineEdit* amount = Edit("Amount");
    amount->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(amount, u"12.5"_qs);
    EXPECT_EQ(amount->text(), u"12,5");
    QLineEdit* count = Edit("Count");
    count->setFocus();
    QApplication::processEvents();
    // Both separators are typed here: of 1 , 5 . 0 only the digits 1, 5 and 0 remain.
    QTest::keyClicks(count, u"1,5.0"_qs);
    EXPECT_EQ(count->text(), u"150") << "the separators are dropped";
    QTest::keyClick(count, Qt::Key_Tab);
    EXPECT_EQ(Item<TBlankNumberEdit>("Amount").GetAsExtended(), TDecimal::FromScaled(125, 1));
}

TEST_F(TNumberPage, ClickingALabelFocusesItsControl)
{
    // Bounds are relative to the page, so their centre serves directly as a click position on the
    // page widget: AmountLabel at 20, 24 sized 120 x 16 is clicked at 79, 31.
    const auto centre = [](const TBlankItem& item) { return item.Bounds().center(); };
    QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, centre(Item<TBlankLabel>("AmountLabel")));
    EXPECT_TRUE(Edit("Amount")->hasFocus());
    QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, centre(Item<TBlankLabel>("CountLabel")));
    EXPECT_FALSE(Edit("Amount")->hasFocus()) << "a label without a control lets its container take the focus";
    EXPECT_FALSE(Edit("Count")->hasFocus());
}

TEST_F(TNumberPage, LabelsSizeThemselvesToTheirCaption)
{
    TBlankLabel& label = Item<TBlankLabel>("AmountLabel");
    EXPECT_EQ(label.Bounds(), QRect(20, 24, 120, 16)) << "the layout's size stands";
    // Setting a caption triggers the measuring; until then the 120 x 16 from the layout was kept.
    // The size measured here is the one-line reference for the checks below.
    label.SetCaption(u"Základ daně"_qs);
    const QSize oneLine = label.Bounds().size();
    EXPECT_GT(oneLine.height(), 0);
    label.SetCaption(u"Základ daně zaokrouhlený na celé stokoruny nahoru"_qs);
    EXPECT_GT(label.Width(), oneLine.width());
    EXPECT_EQ(label.Height(), oneLine.height());
    label.SetCaption(QString());
    EXPECT_EQ(label.Height(), oneLine.height()) << "an empty caption keeps one line's height";

    label.SetCaption(u"Základ daně zaokrouhlený na celé stokoruny nahoru"_qs);
    // The width is fixed before wrapping is turned on, since wrapping breaks the text at the
    // current width and lets only the height grow.
    label.SetWidth(80);
    label.SetWordWrap(true);
    EXPECT_EQ(label.Width(), 80) << "a wrapping label keeps its width";
    EXPECT_GE(label.Height(), 2 * oneLine.height());
    label.Font().SetHeight(-18);
    EXPECT_GE(label.Height(), 4 * oneLine.height()) << "a larger font measures again";
    label.SetAutoSize(false);
    label.SetCaption(u"Rok"_qs);
    EXPECT_EQ(label.Width(), 80);
}
