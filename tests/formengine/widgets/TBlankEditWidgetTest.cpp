#include "formengine/widgets/TBlankEditWidget.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "tests/support/formengine/TestLineTable.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The fields whose widgets are visible; every field's widget must be shown
// exactly while its field is.
int ShownFields(TTestLineTable& page)
{
    int shown = 0;
    for (TBlankCustomEdit* edit : page.Box().findChildren<TBlankCustomEdit*>()) {
        auto* widget = dynamic_cast<TBlankEditWidget*>(edit->View());
        EXPECT_NE(widget, nullptr) << edit->objectName().toStdString();
        if (!widget)
            continue;
        EXPECT_EQ(widget->isVisible(), edit->IsVisible()) << edit->objectName().toStdString();
        shown += widget->isVisible() ? 1 : 0;
    }
    return shown;
}

// Two above the table and the footer below it.
constexpr int FieldsOutsideTheTable = 3;
constexpr int FieldsOfALine = TTestLineTable::Columns - 1;

} // namespace

// Lines come and go before the page is shown, while it is shown and again
// after it was hidden: each field's widget follows its field.
TEST(TBlankEditWidget, LineWidgetsShowExactlyTheShownLinesWhetherBuiltBeforeOrWhileThePageIsShown)
{
    TTestLineTable page;
    const std::unique_ptr<TBlankBoxWidget> widget(CreateBlankWidgets(page.Box(), nullptr));
    page.Table().SetLineCount(5);
    page.Table().SetLineCount(2);
    widget->resize(860, 700);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    EXPECT_EQ(ShownFields(page), FieldsOutsideTheTable + 2 * FieldsOfALine) << "lines hidden before the page showed";

    page.Table().SetLineCount(4);
    EXPECT_EQ(ShownFields(page), FieldsOutsideTheTable + 4 * FieldsOfALine) << "built lines shown again";
    page.Table().SetLineCount(7);
    EXPECT_EQ(ShownFields(page), FieldsOutsideTheTable + 7 * FieldsOfALine) << "lines built on a shown page";
    page.Table().SetLineCount(1);
    EXPECT_EQ(ShownFields(page), FieldsOutsideTheTable + FieldsOfALine);

    widget->hide();
    page.Table().SetLineCount(3);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    EXPECT_EQ(ShownFields(page), FieldsOutsideTheTable + 3 * FieldsOfALine) << "lines shown while the page was hidden";
}
