#include "formengine/widgets/TBlankEditWidget.h"
#include "formengine/widgets/BlankWidgetLook.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "tests/support/formengine/TestLineTable.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <cstdlib>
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

// Most fields show the application's white and black without a palette of
// their own; each must still show its own colours when the application's
// palette changes under it or its page is disabled around it.
TEST(TBlankEditWidget, FieldsKeepTheirColoursWhenTheApplicationPaletteOrThePageChanges)
{
    TTestLineTable page;
    auto* locked = page.Box().findChild<TBlankCustomEdit*>(QStringLiteral("CompanyId"));
    locked->SetLocking(true);
    locked->SetLocked(true);
    const std::unique_ptr<TBlankBoxWidget> widget(CreateBlankWidgets(page.Box(), nullptr));
    page.Table().SetLineCount(2);
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Base, QColor(30, 30, 30));
        dark.setColor(group, QPalette::Text, QColor(230, 230, 230));
    }
    const struct
    {
        const char* Name;
        QColor Background;
    } fields[] = {{"Year", QColor(255, 255, 255)}, {"CompanyId", QColor(235, 235, 235)}, {"L1C3", QColor(255, 255, 255)}};
    const auto expectOwnColours = [&](const char* when) {
        for (const auto& field : fields) {
            auto* edit = page.Box().findChild<TBlankCustomEdit*>(QLatin1String(field.Name));
            ASSERT_NE(edit, nullptr) << field.Name;
            const auto* shown = dynamic_cast<TBlankEditWidget*>(edit->View());
            ASSERT_NE(shown, nullptr) << field.Name;
            const QPalette::ColorGroup group = shown->isEnabled() ? QPalette::Active : QPalette::Disabled;
            EXPECT_EQ(shown->palette().color(group, QPalette::Base), field.Background) << field.Name << ' ' << when;
            EXPECT_EQ(shown->palette().color(group, QPalette::Text), QColor(Qt::black)) << field.Name << ' ' << when;
        }
    };
    expectOwnColours("as made");
    QApplication::setPalette(dark);
    expectOwnColours("under a dark application palette");
    widget->setEnabled(false);
    expectOwnColours("on a disabled page");
    widget->setEnabled(true);
    QApplication::setPalette(original);
    expectOwnColours("back under the usual palette");
}

// A line's section frame shows only while the line is the selected item (its
// menu button selects it): its widget is made when it first shows, not with
// the line.
TEST(TBlankEditWidget, SectionFramesGetTheirWidgetsWhenFirstShown)
{
    TTestLineTable page;
    const std::unique_ptr<TBlankBoxWidget> widget(CreateBlankWidgets(page.Box(), nullptr));
    page.Table().SetLineCount(3);
    const QList<TBlankTableLine*> lines = page.Table().Lines();
    ASSERT_EQ(lines.size(), 3);
    for (const TBlankTableLine* line : lines)
        EXPECT_EQ(line->Section->View(), nullptr) << "line " << line->Index;

    page.Box().SelectControl(lines[1]->Section);
    ASSERT_TRUE(lines[1]->Section->IsVisible());
    const auto* frame = dynamic_cast<QWidget*>(lines[1]->Section->View());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(frame->geometry(), lines[1]->Section->Bounds());
    EXPECT_EQ(lines[0]->Section->View(), nullptr);

    page.Box().SelectControl(lines[2]->Section);
    EXPECT_TRUE(frame->isHidden()) << "the first line's frame hides again";
    ASSERT_NE(lines[2]->Section->View(), nullptr);
}

// A hidden line's fields are not restyled while hidden; whatever changed
// meanwhile shows once the line is shown again.
TEST(TBlankEditWidget, AFieldChangedWhileHiddenShowsItsStateWhenShownAgain)
{
    TTestLineTable page;
    const std::unique_ptr<TBlankBoxWidget> widget(CreateBlankWidgets(page.Box(), nullptr));
    page.Table().SetLineCount(2);
    widget->resize(860, 700);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    auto* field = static_cast<TBlankCustomEdit*>(page.Table().Lines()[1]->Controls.Items()[2]);
    auto* view = dynamic_cast<TBlankEditWidget*>(field->View());
    ASSERT_NE(view, nullptr);

    page.Table().SetLineCount(1);
    ASSERT_FALSE(view->isVisible());
    field->SetText(QStringLiteral("FV2024099"));
    field->SetReadOnly(true);
    field->SetAlignment(TAlignment::taCenter);
    field->SetBounds(field->Left() + 3, field->Top(), field->Width() - 6, field->Height());
    field->Colors().SetNormal(0x00C0FFFF);
    page.Table().SetLineCount(2);

    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->text(), u"FV2024099");
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_EQ(view->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(view->geometry(), field->Bounds());
    EXPECT_EQ(view->palette().color(QPalette::Base), WidgetColor(field->CurrentColor()));
    EXPECT_NE(view->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(view->font().pixelSize(), std::abs(field->Font().Height()));
}

// A field's widget goes with the field, whether the field goes alone or
// with its page, and a widget freed first leaves its field without a view.
TEST(TBlankEditWidget, AFieldsWidgetGoesWithTheFieldAndAFieldOutlivesItsWidget)
{
    auto page = std::make_unique<TTestLineTable>();
    std::unique_ptr<TBlankBoxWidget> widget(CreateBlankWidgets(page->Box(), nullptr));
    page->Table().SetLineCount(2);
    auto* field = static_cast<TBlankCustomEdit*>(page->Table().Lines()[0]->Controls.Items()[1]);
    const QPointer<QWidget> view = dynamic_cast<TBlankEditWidget*>(field->View());
    ASSERT_FALSE(view.isNull());
    delete field;
    EXPECT_TRUE(view.isNull());

    auto* other = static_cast<TBlankCustomEdit*>(page->Table().Lines()[1]->Controls.Items()[1]);
    const QPointer<QWidget> otherView = dynamic_cast<TBlankEditWidget*>(other->View());
    widget.reset();
    EXPECT_TRUE(otherView.isNull());
    EXPECT_EQ(other->View(), nullptr);
    delete other;

    widget.reset(CreateBlankWidgets(page->Box(), nullptr));
    const QPointer<QWidget> lastView = dynamic_cast<TBlankEditWidget*>(
        static_cast<TBlankCustomEdit*>(page->Table().Lines()[1]->Controls.Items()[2])->View());
    ASSERT_FALSE(lastView.isNull());
    page.reset();
    EXPECT_TRUE(lastView.isNull());
}
