#include "formengine/TBlankContainer.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/tables/TBlankDynamicTable.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A table with one header row and bodyRows lines of two cells at (10, 20) on
// a page, boundary 1; a footer field in the moving group stands below it.
struct TDynamicFixture
{
    explicit TDynamicFixture(int bodyRows = 3)
    {
        Page.SetBounds(0, 0, 600, 800);
        Before = Edit(QStringLiteral("Before"), 0);
        Table = new TBlankDynamicTable(&Page);
        Table->BeginLayoutLoading();
        Table->SetBounds(10, 20, 200, 400);
        Table->SetHeaderRowsCount(1);
        for (int row = 0; row <= bodyRows; ++row)
            Table->Rows().Add().Cells().SetCount(2);
        Table->SetLinesTabOrder(1);
        Table->SetMovingGroup(QStringLiteral("Footer"));
        Footer = Edit(QStringLiteral("Footer"), 1);
        Footer->SetGroup(QStringLiteral("Footer"));
        Footer->SetTop(430);
        Table->OnBuildCell = [this](TBlankDynamicTable* table, TBlankTableRow*, TBlankTableCell* cell,
                                    TBlankTableLine* line, const TPlace& place) {
            ++Built;
            auto* field = new TBlankCustomEdit;
            field->setObjectName(QStringLiteral("L%1C%2").arg(line->Index).arg(line->Controls.Count()));
            field->SetBounds(place.Left, place.Top, place.Width, place.Height);
            field->SetSection(line->Section);
            field->SetShape(table);
            cell->SetFocusControl(field);
            line->Controls.Add(field);
        };
        Table->EndLayoutLoading();
    }
    TBlankCustomEdit* Edit(const QString& name, int tabOrder)
    {
        auto* edit = new TBlankCustomEdit(&Page);
        edit->setObjectName(name);
        edit->SetTabOrder(tabOrder);
        return edit;
    }
    QStringList TabOrder() const
    {
        TBlankControlList list;
        for (TBlankItem* child : Page.ChildItems())
            if (qobject_cast<TBlankCustomEdit*>(child))
                list.Add(child);
        list.SortByTabOrder();
        QStringList names;
        for (TBlankItem* item : list.Items())
            names.append(item->Name());
        return names;
    }

    TBlankPage Page;
    TBlankCustomEdit* Before = nullptr;
    TBlankCustomEdit* Footer = nullptr;
    TBlankDynamicTable* Table = nullptr;
    int Built = 0;
};

TEST(TBlankDynamicTable, GrowsAndShrinksWithItsLinesAndMovesTheFooter)
{
    TDynamicFixture fixture;
    // Loaded with no line: the header row and twice the inset.
    EXPECT_EQ(fixture.Table->Height(), 19 + 2);
    EXPECT_EQ(fixture.Footer->Top(), 430 - (400 - 21));
    QList<int> distances;
    fixture.Table->OnAdjustHeight = [&](TBlankDynamicTable*, int distance) { distances.append(distance); };

    fixture.Table->SetLineCount(2);
    EXPECT_EQ(fixture.Table->GetLineCount(), 2);
    EXPECT_EQ(fixture.Table->Height(), 3 * 19 + 2 * 1 + 2);
    EXPECT_EQ(fixture.Built, 4);
    EXPECT_EQ(fixture.Table->Lines()[1]->Controls.First()->Top(), 20 + 1 + 2 * 20);

    fixture.Table->SetLineCount(2);
    EXPECT_EQ(distances, QList<int>({40}));

    fixture.Table->SetLineCount(10);
    EXPECT_EQ(fixture.Table->GetLineCount(), 3);
    fixture.Table->SetLineCount(0);
    EXPECT_EQ(fixture.Table->Height(), 21);
    EXPECT_FALSE(fixture.Table->Lines().size());
    EXPECT_FALSE(fixture.Page.findChild<TBlankCustomEdit*>(QStringLiteral("L0C0"))->IsVisible());
    fixture.Table->SetLineCount(1);
    EXPECT_EQ(fixture.Built, 6) << "lines once built are only shown again";
    EXPECT_EQ(fixture.Footer->Top(), 51 + 20);
}

TEST(TBlankDynamicTable, NewLinesTakeTheirTabPlacesBeforeTheControlsThatFollow)
{
    TDynamicFixture fixture;
    fixture.Table->SetLineCount(1);
    EXPECT_EQ(fixture.TabOrder(), QStringList({"Before", "L0C0", "L0C1", "Footer"}));
    fixture.Table->SetLineCount(2);
    EXPECT_EQ(fixture.TabOrder(), QStringList({"Before", "L0C0", "L0C1", "L1C0", "L1C1", "Footer"}));
}

TEST(TBlankDynamicTable, LinesBuiltTogetherOrAfterHidingOthersKeepTheTabOrderOfTheRows)
{
    TDynamicFixture fixture;
    fixture.Table->SetLineCount(2);
    EXPECT_EQ(fixture.TabOrder(), QStringList({"Before", "L0C0", "L0C1", "L1C0", "L1C1", "Footer"}));
    fixture.Table->SetLineCount(0);
    fixture.Table->SetLineCount(3);
    EXPECT_EQ(fixture.TabOrder(),
              QStringList({"Before", "L0C0", "L0C1", "L1C0", "L1C1", "L2C0", "L2C1", "Footer"}));
    EXPECT_EQ(fixture.Built, 6);
}

TEST(TBlankDynamicTable, LinesAreRebuiltWhenTheTableMoves)
{
    TDynamicFixture fixture;
    fixture.Table->SetLineCount(2);
    fixture.Table->SetLeft(30);
    EXPECT_EQ(fixture.Built, 8);
    EXPECT_EQ(fixture.Table->GetLineCount(), 2);
    EXPECT_EQ(fixture.Table->Lines()[0]->Controls.First()->Left(), 31);
    EXPECT_EQ(fixture.Page.findChildren<TBlankCustomEdit*>().size(), 2 + 4);
    EXPECT_EQ(fixture.Table->Lines()[1]->Section->GetLocationName(), u"Line:1");
}

// Freeing the lines on a rebuild frees every control of every line, however
// many a line has; a control the page frees itself leaves its line.
TEST(TBlankDynamicTable, LinesOfManyCellsAreFreedWholeAndAFreedControlLeavesItsLine)
{
    TDynamicFixture fixture;
    for (int row = 0; row < fixture.Table->GetRowCount(); ++row)
        fixture.Table->Rows().GetItem(row).Cells().SetCount(4);
    fixture.Table->SetLineCount(2);
    fixture.Table->SetLeft(30);
    EXPECT_EQ(fixture.Built, 16);
    EXPECT_EQ(fixture.Page.findChildren<TBlankCustomEdit*>().size(), 2 + 8);

    TBlankTableLine* line = fixture.Table->Lines()[1];
    TBlankItem* freed = line->Controls.Items()[2];
    delete freed;
    EXPECT_EQ(line->Controls.Count(), 3);
    EXPECT_FALSE(line->Controls.Contains(freed));
    fixture.Table->SetLineCount(1);
    fixture.Table->SetLineCount(2);
    EXPECT_EQ(fixture.Table->Lines()[1]->Controls.Count(), 3);
}

TEST(TBlankDynamicTable, BoundFieldsColourTheirCellsWithoutRebuilding)
{
    TDynamicFixture fixture;
    fixture.Table->Rows().GetItem(1).Cells().GetItem(0).SetBordered(true);
    fixture.Table->SetLineCount(1);
    auto* field = static_cast<TBlankCustomEdit*>(fixture.Table->Lines()[0]->Controls.First());
    const int built = fixture.Built;
    field->Colors().SetNormal(RgbColor(255, 255, 128));
    field->UpdateShape(false, nullptr);
    EXPECT_EQ(fixture.Table->GetCellBackground(1, 0).Color(), RgbColor(255, 255, 128));
    EXPECT_EQ(fixture.Built, built);
}

TEST(TBlankDynamicTable, LineMenuButtonsAreComboArrowButtonsThatReportInsertAndDelete)
{
    TDynamicFixture fixture;
    TBlankPopupMenu menu;
    fixture.Table->SetLineBtnMenu(&menu);
    fixture.Table->SetLineCount(1);
    QStringList keys;
    fixture.Table->OnInsertKey = [&](QObject*) { keys.append(QStringLiteral("insert")); };
    fixture.Table->OnDeleteKey = [&](QObject*) { keys.append(QStringLiteral("delete")); };
    const TBlankTableLine& line = *fixture.Table->Lines()[0];
    TBlankButton* button = line.MenuButton;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Bounds(), QRect(10 + 200 + 4, 20 + 1 + 20, 21, 19));
    EXPECT_EQ(button->Glyph(), u"ComboArrow");
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_EQ(button->PopupMenu(), &menu);
    EXPECT_EQ(button->Section(), line.Section.data());
    EXPECT_EQ(button->Border(), line.Section.data());
    EXPECT_EQ(button->GetLocationName(), u"LineMenuButton");
    EXPECT_EQ(button->Hint(), u"Možnosti řádku");
    EXPECT_TRUE(button->ShowHint());
    EXPECT_EQ(button->KeyPressed(Qt::Key_Down), TBlankButtonKeyAction::Click) << "the arrows press it";
    for (const int key : {int(Qt::Key_Insert), int(Qt::Key_Delete), int(Qt::Key_Space)})
        button->KeyPressed(key);
    EXPECT_EQ(keys, QStringList({"insert", "delete"}));

    fixture.Table->SetLineCount(0);
    EXPECT_FALSE(button->IsVisible()) << "a hidden line hides its button";
    fixture.Table->SetLineBtnMenu(nullptr);
    fixture.Table->SetLineCount(1);
    EXPECT_TRUE(fixture.Table->Lines()[0]->MenuButton.isNull()) << "no menu, no button";
}

TEST(TBlankDynamicTable, APageWhoseLineMenuGoesFirstIsFreedWhole)
{
    // The page frees its children in the order they came: the menu before
    // the table, whose lines must not be built anew on a page being freed.
    auto page = std::make_unique<TBlankContainer>();
    page->SetBounds(0, 0, 600, 800);
    auto* menu = new TBlankPopupMenu(page.get());
    auto* table = new TBlankDynamicTable(page.get());
    table->BeginLayoutLoading();
    table->SetBounds(10, 20, 200, 400);
    table->SetHeaderRowsCount(1);
    for (int row = 0; row <= 3; ++row)
        table->Rows().Add().Cells().SetCount(2);
    int built = 0;
    table->OnBuildCell = [&built](TBlankDynamicTable* owner, TBlankTableRow*, TBlankTableCell*, TBlankTableLine* line,
                                  const TPlace& place) {
        ++built;
        auto* field = new TBlankCustomEdit(owner->parent());
        field->SetBounds(place.Left, place.Top, place.Width, place.Height);
        field->SetSection(line->Section);
        line->Controls.Add(field);
    };
    table->EndLayoutLoading();
    table->SetLineBtnMenu(menu);
    table->SetLineCount(2);
    const int builtBefore = built;
    QPointer<TBlankDynamicTable> watched(table);
    page.reset();
    EXPECT_TRUE(watched.isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(built, builtBefore) << "no line is built while the page is freed";
}

TEST(TBlankDynamicTable, LinesLoseTheirMenuButtonsWhenTheMenuIsFreed)
{
    TDynamicFixture fixture;
    auto* menu = new TBlankPopupMenu;
    fixture.Table->SetLineBtnMenu(menu);
    fixture.Table->SetLineCount(2);
    ASSERT_FALSE(fixture.Table->Lines()[0]->MenuButton.isNull());
    delete menu;
    QCoreApplication::processEvents();
    ASSERT_EQ(fixture.Table->GetLineCount(), 2);
    EXPECT_TRUE(fixture.Table->Lines()[0]->MenuButton.isNull());
}

} // namespace
