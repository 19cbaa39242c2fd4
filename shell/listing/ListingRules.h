#pragma once

#include "store/SubmissionTypes.h"

#include <QColor>
#include <array>
#include <functional>
#include <vector>

// The listing frame's rules over row indexes, free of widgets: where the
// focus walks, how dragging and Shift with arrows change marks, how wide the
// columns are and how rows look.

// Whether a row is a filing (true) or a heading.
using TIsItemRow = std::function<bool(int row)>;

// The first item row from `from` on, walking by step (1 down, -1 up), within
// rows 0 to count - 1; -1 when there is none.
int WalkToItemRow(int from, int step, int count, const TIsItemRow& isItem);

// One step of a drag: the focus moved to target while the button pressed on
// the pressed row is held. Without an anchor (-1) the first item row from the
// pressed row towards target (target excluded) becomes the anchor and its
// mark is toggled; then every item row from the pressed row to target takes
// the anchor's mark. Answers the anchor after the step.
int DragMarks(int pressed, int target, int anchor, const TIsItemRow& isItem, std::vector<bool>& marks);

// One step of Shift with an arrow from previous to current, both item rows.
// Answers the key anchor after the step (-1 once forgotten).
int ShiftMarks(int previous, int current, int anchor, int itemCount, std::vector<bool>& marks);

// The listing's columns, by index.
enum TListingColumn : int {
    lcSubject = 0,
    lcCaption = 1,
    lcContact = 2,
    lcMasterTime = 3,
    lcStatus = 4,
    lcDefaultButton = 5,
    lcOptionsButton = 6,
    ListingColumnCount = 7,
};

using TColumnWidths = std::array<int, ListingColumnCount>;
using TColumnVisibility = std::array<bool, ListingColumnCount>;

// The widths the texts of the caption and office columns need to show whole.
struct TColumnNeeds
{
    int Caption = 0;
    int Contact = 0;
};

// The widths of the visible columns for a list of clientWidth with margin;
// timeWidth is the width of the time column. Hidden columns keep 0, and no
// width is negative however narrow the list. An office column too narrow for
// its texts takes what the caption's texts leave unused and the width beyond
// the columns' limit, as far as its texts need.
TColumnWidths ListingColumnWidths(int clientWidth, int margin, int timeWidth, const TColumnVisibility& visible,
                                  const TColumnNeeds& needs = {});

// How a row looks: an item row (level -1) or a heading of level 0 or 1.
struct TRowStyle
{
    int Height = 26;
    int BottomGap = 0;
    // Pixels of the character, negative; 0 is the list's own font.
    int FontHeight = 0;
};

inline constexpr int ItemRowHeight = 26;

// fontScale scales a heading's font height by the application font.
TRowStyle RowStyleOf(int headingLevel, const std::function<int(int)>& fontScale);

inline const QColor ListingGray(0x80, 0x80, 0x80);

// The colour of a state text by its class.
QColor StateClassColor(TSubmissionStateClass stateClass);

// The background of a row: the hovered row differs only while the list has
// the keyboard focus.
QColor RowBackground(bool listHasFocus, bool hovered, bool marked, const QColor& listColor);
