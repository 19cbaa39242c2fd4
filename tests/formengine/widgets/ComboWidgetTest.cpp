/*
 * Exercises the drop-down of a key-value combo through real widgets: where it opens, how clicks
 * and keys open and close it, and what its list shows. TShownCombo builds a page with one combo,
 * creates the widgets over it and waits until the window is on the screen, since mapped positions
 * and key events depend on that. Closing is partly deferred, so tests run processEvents before
 * they look at the result.
 */
#include "formengine/TBlankBox.h"
#include "formengine/TBlankContainer.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankComboWidget.h"
#include "formengine/widgets/TBlankKeyValueDrop.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "tests/formengine/TestKeyValueCombo.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Čáslav stands before Cheb on purpose of the search test: a typed c stops at the first, and ch
// moves on to the second.
const QList<std::pair<QString, QString>> Offices = {
    {u"451"_qs, u"Prahu"_qs}, {u"13"_qs, u"Specializovaný finanční úřad"_qs}, {u"461"_qs, u"Středočeský kraj"_qs},
    {u"465"_qs, u"Čáslav"_qs}, {u"470"_qs, u"Cheb"_qs},
};

// One page with one key-value combo, shown in a window placed at top on
// the screen.
struct TShownCombo
{
    explicit TShownCombo(QList<std::pair<QString, QString>> entries, int top = 100)
    {
        // Hands the page to the box, which deletes it together with the combo, itself a child of
        // the page.
        Page->setParent(&Box);
        Page->SetBounds(0, 0, 400, 300);
        Combo = new TTestKeyValueCombo(std::move(entries), Page);
        Combo->setObjectName(u"Office"_qs);
        Combo->SetBounds(20, 20, 200, 21);
        Combo->SetDropWidth(240);
        Widget = CreateBlankWidgets(Box, nullptr);
        Widget->resize(400, 120);
        Widget->move(100, top);
        Widget->show();
        QApplication::setActiveWindow(Widget);
        // Uses EXPECT because fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget));
    }
    // The widget has no parent, so it is deleted here, before the members go and while the box it
    // shows still exists.
    ~TShownCombo() { delete Widget; }

    TBlankComboWidget* Field() const { return dynamic_cast<TBlankComboWidget*>(Combo->View()); }
    // This and the three helpers below reach into the open drop-down, so the tests use them once
    // the combo has been dropped.
    TBlankKeyValueDrop* Drop() const { return dynamic_cast<TBlankKeyValueDrop*>(Field()->Drop()); }
    TBlankKeyValueList* List() const { return Drop()->List(); }
    QWidget* Window() const { return Drop()->Form(); }
    QString Current() const
    {
        return List()->currentIndex().siblingAtColumn(0).data().toString();
    }

    TBlankBox Box;
    TBlankPage* Page = new TBlankPage;
    TTestKeyValueCombo* Combo = nullptr;
    TBlankBoxWidget* Widget = nullptr;
};

} // namespace

TEST(TBlankComboWidget, OpensBelowTheFieldOrAboveItNearTheScreensBottom)
{
    const int screenBottom = QGuiApplication::primaryScreen()->availableGeometry().bottom();
    // The second window stands 100 pixels above the screen's lower edge, too close for the list to
    // fit under the field.
    for (const int top : {100, screenBottom - 100}) {
        TShownCombo shown(Offices, top);
        shown.Combo->DropDown();
        ASSERT_TRUE(shown.Combo->IsDropped());
        const QRect field(shown.Field()->mapToGlobal(QPoint(0, 0)), shown.Field()->size());
        const QRect window = shown.Window()->frameGeometry();
        // The list starts 6 pixels left of the field and takes the drop width 240, not the field's
        // 200. The gap is 4 pixels either way; the + 1 is there because QRect::bottom() is the
        // last row inside the rectangle.
        EXPECT_EQ(window.left(), field.left() - 6);
        EXPECT_EQ(window.width(), 240);
        if (top == 100)
            EXPECT_EQ(window.top(), field.bottom() + 1 + 4) << "below the field";
        else
            EXPECT_EQ(window.bottom() + 1, field.top() - 4) << "above the field";
        EXPECT_LE(window.bottom(), screenBottom);
    }
}

TEST(TBlankComboWidget, ClickingTheFieldOpensItAndClickingAgainClosesWithoutReopening)
{
    TShownCombo shown(Offices);
    QTest::mouseClick(shown.Field(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(shown.Combo->IsDropped());
    // The open drop-down receives the mouse, so the second click is sent to its window, at the
    // point of the field translated into that window's coordinates.
    QTest::mouseClick(shown.Window(), Qt::LeftButton, {},
                      shown.Window()->mapFromGlobal(shown.Field()->mapToGlobal(QPoint(10, 10))));
    QApplication::processEvents();
    EXPECT_FALSE(shown.Combo->IsDropped()) << "the closing click does not reopen it";
    QTest::mouseClick(shown.Field(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(shown.Combo->IsDropped()) << "the next click opens it again";
}

TEST(TBlankComboWidget, ListRowsColumnsAndTheCurrentKey)
{
    const struct
    {
        int Entries;
        int Rows;
    } cases[] = {{3, 4}, {20, 8}, {0, 1}};
    // The list has a leading "--" row for no value: 3 entries take 4 rows, 20 entries are cut to 8
    // visible rows, and an empty list still shows one.
    for (const auto& c : cases) {
        TShownCombo shown(NumberedEntries(c.Entries));
        shown.Combo->SetValue(c.Entries > 2 ? u"2"_qs : QString());
        shown.Combo->DropDown();
        TBlankKeyValueList* list = shown.List();
        EXPECT_EQ(list->viewport()->height() / list->sizeHintForRow(0), c.Rows) << c.Entries;
        EXPECT_EQ(list->model()->rowCount(), c.Entries + 1);
        EXPECT_EQ(list->model()->index(0, 0).data().toString(), u"--");
        EXPECT_EQ(shown.Current(), c.Entries > 2 ? u"Položka 2"_qs : u"--"_qs);
    }
    TShownCombo shown(Offices);
    // With the key first, column 0 holds the key and is the narrower one. Row 1 is the first
    // entry, as row 0 is the "--" row.
    shown.Combo->SetDropColumnsOrder(TDropColumnsOrder::coKeyValue);
    shown.Combo->DropDown();
    EXPECT_EQ(shown.List()->model()->columnCount(), 2);
    EXPECT_EQ(shown.List()->model()->index(1, 0).data().toString(), u"451");
    EXPECT_EQ(shown.List()->model()->index(1, 1).data().toString(), u"Prahu");
    EXPECT_LT(shown.List()->header()->sectionSize(0), shown.List()->header()->sectionSize(1));
}

TEST(TBlankComboWidget, TypingSearchesTheListAcrossDiacriticsAndEnterPicks)
{
    TShownCombo shown(Offices);
    shown.Field()->setFocus();
    QTest::keyClick(shown.Field(), Qt::Key_C);
    QApplication::processEvents();
    ASSERT_TRUE(shown.Combo->IsDropped()) << "a typed letter opens the list";
    EXPECT_EQ(shown.Current(), u"Čáslav");
    // The letters add up to "ch". No entry starts with h, so a search for that letter alone would
    // have left the row on Čáslav.
    shown.List()->keyboardSearch(u"h"_qs);
    EXPECT_EQ(shown.Current(), u"Cheb");
    shown.List()->keyboardSearch(u"x"_qs);
    EXPECT_EQ(shown.Current(), u"Cheb") << "no match keeps the row";
    QTest::keyClick(shown.List(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(shown.Combo->IsDropped());
    EXPECT_EQ(shown.Combo->GetKey(), u"470");
    // The closed field shows the value with its key in brackets.
    EXPECT_EQ(shown.Field()->text(), u"Cheb (470)");
}

TEST(TBlankComboWidget, DeleteAndEscapeInTheList)
{
    TShownCombo shown(Offices);
    shown.Combo->SetValue(u"451"_qs);
    shown.Combo->DropDown();
    // Escape closes the list and keeps the key, whereas Delete below closes it and clears the key.
    QTest::keyClick(shown.List(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(shown.Combo->IsDropped());
    EXPECT_EQ(shown.Combo->GetKey(), u"451");
    shown.Combo->DropDown();
    QTest::keyClick(shown.List(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_FALSE(shown.Combo->IsDropped());
    EXPECT_EQ(shown.Combo->GetKey(), QString());
    // Tries both ways of opening, the Down key and a click, as each has to respect the read-only
    // state.
    shown.Combo->SetReadOnly(true);
    shown.Field()->setFocus();
    QTest::keyClick(shown.Field(), Qt::Key_Down);
    QTest::mouseClick(shown.Field(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(shown.Combo->IsDropped()) << "a read-only combo never drops";
}
