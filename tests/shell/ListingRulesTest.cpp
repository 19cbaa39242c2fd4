/*
 * Checks the listing's row and column rules as plain function calls, with no window or database
 * behind them. Rows are written as short strings: MarksOf turns them into a mark vector, ItemsOf
 * into the predicate that tells item rows from headings, and TextOf writes the marks back so that
 * a failure shows two readable strings. The dragging and Shift tests feed the anchor returned by
 * one call into the next, so their steps must run in the order given.
 */
#include "shell/listing/ListingRules.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Rows as text: "x" marked, "." unmarked, "#" a heading.
std::vector<bool> MarksOf(const std::string& rows)
{
    // A heading gets false as well, so there is one entry per row and a row number indexes the
    // vector directly.
    std::vector<bool> marks;
    for (const char c : rows)
        marks.push_back(c == 'x');
    return marks;
}

std::string TextOf(const std::string& rows, const std::vector<bool>& marks)
{
    // Starting from the original text keeps each "#" in place. The vector must have an entry for
    // every item row.
    std::string text = rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] != '#')
            text[i] = marks[i] ? 'x' : '.';
    return text;
}

// The lambda captures the string by value, so it stays usable after a temporary passed in is gone.
// It checks no range, so it may be asked only about rows that exist.
TIsItemRow ItemsOf(const std::string& rows)
{
    return [rows](int row) { return rows[std::size_t(row)] != '#'; };
}

// From is a heading in each case but one, where it is the row just past the end. The walk answers
// -1 when no item row lies that way, as from 0 upwards or anywhere in "###".
TEST(ListingRules, FocusWalksOverHeadingsToTheNextItemRow)
{
    struct TCase
    {
        const char* Rows;
        int From;
        int Step;
        int Expected;
    };
    const TCase cases[] = {
        {"#..#..", 0, 1, 1}, {"#..#..", 3, 1, 4}, {"#..#..", 3, -1, 2}, {"#..#..", 0, -1, -1},
        {"#..#..", 6, 1, -1}, {"###", 0, 1, -1},  {".#.", 1, -1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Rows) + " from " + std::to_string(c.From));
        EXPECT_EQ(WalkToItemRow(c.From, c.Step, int(std::strlen(c.Rows)), ItemsOf(c.Rows)), c.Expected);
    }
}

// The pressed row's mark is flipped and the passed rows get the result. In "x.x..." row 0 is
// marked, so it becomes unmarked and so do rows 1 to 3, whatever they were before.
TEST(ListingRules, DraggingGivesThePassedRowsTheAnchorsNewMark)
{
    struct TCase
    {
        const char* Name;
        const char* Rows;
        int Pressed;
        std::vector<int> Targets;
        const char* Expected;
        int Anchor;
    };
    const TCase cases[] = {
        {"from an unmarked row down", "......", 1, {2, 3}, ".xxx..", 1},
        {"from a marked row over unmarked ones unmarks all", "x.x...", 0, {1, 2, 3}, "......", 0},
        {"upwards", "......", 4, {3, 2}, "..xxx.", 4},
        {"back towards the pressed row keeps the rows left", "......", 1, {2, 3, 2}, ".xxx..", 1},
        {"over a heading", ".#..", 0, {2, 3}, "x#xx", 0},
        {"from a heading the first item row is the anchor", "#...", 0, {1, 2}, "#xx.", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<bool> marks = MarksOf(c.Rows);
        // -1 means that no anchor is chosen yet. The first call settles it, and passing it back
        // keeps later targets from flipping the mark again.
        int anchor = -1;
        for (const int target : c.Targets)
            anchor = DragMarks(c.Pressed, target, anchor, ItemsOf(c.Rows), marks);
        EXPECT_EQ(TextOf(c.Rows, marks), c.Expected);
        EXPECT_EQ(anchor, c.Anchor);
    }
}

// Unlike dragging, going back undoes: the path 1, 2, 3, 2 marks rows 1 to 3, then unmarks 3. Going
// back to row 1 itself clears that too and returns -1, so the next step would start afresh.
TEST(ListingRules, ShiftWithArrowsExtendsAndShrinksFromTheAnchor)
{
    struct TCase
    {
        const char* Name;
        const char* Rows;
        std::vector<int> Path; // the focused rows, the first where Shift went down
        const char* Expected;
        int Anchor;
    };
    const TCase cases[] = {
        {"down marks the rows passed", "......", {1, 2, 3}, ".xxx..", 1},
        {"back towards the anchor unmarks the row left", "......", {1, 2, 3, 2}, ".xx...", 1},
        {"reaching the anchor again forgets it", "......", {1, 2, 1}, "......", -1},
        {"from a marked row the rows passed are unmarked", "xxxx..", {0, 1, 2}, "...x..", 0},
        {"up", "......", {4, 3, 2}, "..xxx.", 4},
        {"one item row toggles", "#.", {1, 1}, "#x", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string rows = c.Rows;
        std::vector<bool> marks = MarksOf(rows);
        // Headings don't count: "#." has two rows but one item, which is what the toggling case is
        // about.
        const int items = int(std::count_if(rows.begin(), rows.end(), [](char r) { return r != '#'; }));
        int anchor = -1;
        // The first path entry is only the starting focus, so a path of four rows makes three
        // calls.
        for (std::size_t i = 1; i < c.Path.size(); ++i)
            anchor = ShiftMarks(c.Path[i - 1], c.Path[i], anchor, items, marks);
        EXPECT_EQ(TextOf(rows, marks), c.Expected);
        EXPECT_EQ(anchor, c.Anchor);
    }
}

// Width 1400 with needs 400 and 500 shows the order of the sources. 1388 pixels are available, 138
// beyond the limit of 1250, so the office column grows from 199 to 337. It still lacks 163, but
// the captions can give only 515 - 400 = 115, which ends at 452.
TEST(ListingRules, ColumnWidthsShareTheWidthAndNeverGoNegative)
{
    // The flags stand in the same order as the widths below; a hidden column gets 0 and its share
    // goes to the others.
    const TColumnVisibility all{true, true, true, true, true, true, true};
    const TColumnVisibility archive{false, true, true, true, true, false, true};
    const TColumnVisibility noOffice{true, true, false, true, true, true, true};
    struct TCase
    {
        const char* Name;
        int ClientWidth;
        TColumnVisibility Visible;
        TColumnWidths Expected;
        // What the captions and the offices in view need.
        TColumnNeeds Needs{};
    };
    // 1012 - 12 = 1000 available; minus 83, 77 and the time column 70 leaves 770.
    const TCase cases[] = {
        {"wide, every column", 1012, all, {173, 335, 129, 70, 133, 83, 77}},
        {"wide, an archive", 1012, archive, {0, 514, 199, 70, 140, 0, 77}},
        {"no more than 1250 pixels are shared", 3000, all, {173, 515, 199, 70, 133, 83, 77}},
        {"too narrow for the fixed columns", 200, all, {0, 0, 0, 70, 0, 83, 77}},
        // An office column too narrow for its texts takes the room that
        // short captions leave and the width beyond the limit.
        {"short captions leave their room", 1012, all, {173, 214, 250, 70, 133, 83, 77}, {200, 250}},
        {"only as far as the captions need", 1012, all, {173, 300, 164, 70, 133, 83, 77}, {300, 250}},
        {"long captions keep theirs", 1012, all, {173, 335, 129, 70, 133, 83, 77}, {400, 250}},
        {"offices that fit take nothing", 1012, all, {173, 335, 129, 70, 133, 83, 77}, {100, 120}},
        {"the width beyond the limit first", 3000, all, {173, 515, 500, 70, 133, 83, 77}, {600, 500}},
        {"then the captions' room", 1400, all, {173, 400, 452, 70, 133, 83, 77}, {400, 500}},
        {"no office column", 1012, noOffice, {173, 464, 0, 70, 133, 83, 77}, {0, 500}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ListingColumnWidths(c.ClientWidth, 12, 70, c.Visible, c.Needs), c.Expected);
    }
}

TEST(ListingRules, RowBackgroundsFollowFocusHoverAndMark)
{
    const QColor list(Qt::white);
    // With the first two flags set, the third chooses between a blue and a grey. The first flag
    // alone leaves the list's own colour.
    EXPECT_EQ(RowBackground(true, true, true, list), QColor(0xD2, 0xEB, 0xFE));
    EXPECT_EQ(RowBackground(true, true, false, list), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(RowBackground(false, true, true, list), QColor(0xE8, 0xF3, 0xFF));
    EXPECT_EQ(RowBackground(true, false, false, list), list);
}

} // namespace
