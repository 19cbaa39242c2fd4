/*
 * Works out marks, column widths and row looks from plain numbers, keeping no state between calls.
 * DragMarks and ShiftMarks change the caller's marks in place and answer an anchor, which the
 * caller must pass in again at the next step of the same gesture. Both index marks directly, so
 * each row given to them must lie below its size.
 */
#include "shell/listing/ListingRules.h"

#include <algorithm>
#include <cstdlib>

// The start row counts too, so a search for the next item must begin one step further on. A step
// of 0 would never leave a heading.
int WalkToItemRow(int from, int step, int count, const TIsItemRow& isItem)
{
    for (int row = from; row >= 0 && row < count; row += step)
        if (isItem(row))
            return row;
    return -1;
}

int DragMarks(int pressed, int target, int anchor, const TIsItemRow& isItem, std::vector<bool>& marks)
{
    if (pressed < 0 || target < 0)
        return anchor;
    const int step = target >= pressed ? 1 : -1;
    if (anchor < 0) {
        for (int row = pressed; row != target; row += step)
            if (isItem(row)) {
                anchor = row;
                break;
            }
        if (anchor < 0)
            return anchor;
        marks[std::size_t(anchor)] = !marks[std::size_t(anchor)];
    }
    // The whole range is set again at each step, which also catches rows a fast drag jumped over.
    // Rows the drag has retreated from keep the mark they took.
    const bool state = marks[std::size_t(anchor)];
    for (int row = std::min(pressed, target); row <= std::max(pressed, target); ++row)
        if (isItem(row))
            marks[std::size_t(row)] = state;
    return anchor;
}

int ShiftMarks(int previous, int current, int anchor, int itemCount, std::vector<bool>& marks)
{
    if (itemCount == 1) {
        marks[std::size_t(current)] = !marks[std::size_t(current)];
        return anchor;
    }
    if (previous < 0 || current < 0 || previous == current)
        return anchor;
    if (anchor < 0) {
        anchor = previous;
        marks[std::size_t(anchor)] = !marks[std::size_t(anchor)];
    }
    // An unmarked anchor makes the gesture a clearing one: rows lose their marks whichever way the
    // focus moves.
    if (!marks[std::size_t(anchor)]) {
        marks[std::size_t(current)] = false;
        return anchor;
    }
    if (current == anchor) {
        marks[std::size_t(previous)] = false;
        marks[std::size_t(anchor)] = false;
        return -1;
    }
    // Moving away from the anchor marks the row reached, moving back clears the row left. From row
    // 3 with no marks, going to 4 and 5 marks 3, 4 and 5; back on 4 clears 5, and back on 3 clears
    // 4 and 3 and forgets the anchor.
    if (std::abs(current - anchor) < std::abs(previous - anchor))
        marks[std::size_t(previous)] = false;
    else
        marks[std::size_t(current)] = true;
    return anchor;
}

TColumnWidths ListingColumnWidths(int clientWidth, int margin, int timeWidth, const TColumnVisibility& visible,
                                  const TColumnNeeds& needs)
{
    constexpr int ColumnsLimit = 1250;
    TColumnWidths widths{};
    int available = std::min(clientWidth - margin, ColumnsLimit);
    const auto take = [&](int column, int width) {
        if (!visible[std::size_t(column)])
            return;
        widths[std::size_t(column)] = std::max(width, 0);
        available -= widths[std::size_t(column)];
    };
    // A share is taken of what the earlier columns left, so the order of the calls matters. With
    // all columns visible, 1000 pixels, no margin and a time column of 100, 740 remain: status
    // gets 133, subject 173, contact 28 % of 434 = 121 and caption the last 313.
    const auto percent = [&](int share, int limit) { return std::clamp(available * share / 100, 0, limit); };
    take(lcDefaultButton, 83);
    take(lcOptionsButton, 77);
    take(lcMasterTime, timeWidth);
    take(lcStatus, percent(25, visible[lcDefaultButton] ? 133 : 140));
    take(lcSubject, percent(30, 173));
    take(lcContact, percent(28, 300));
    take(lcCaption, available);
    if (!visible[lcContact] || !visible[lcCaption])
        return widths;
    int& contact = widths[lcContact];
    int& caption = widths[lcCaption];
    const int beyondLimit = std::max(clientWidth - margin - ColumnsLimit, 0);
    const int captionSpare = std::max(caption - needs.Caption, 0);
    // Width beyond the limit is used up first. If contact lacks 80, caption can spare 100 and 50
    // lie beyond the limit, contact grows by 80 and caption shrinks by 30.
    const int extra = std::clamp(needs.Contact - contact, 0, captionSpare + beyondLimit);
    contact += extra;
    caption -= std::max(extra - beyondLimit, 0);
    return widths;
}

TRowStyle RowStyleOf(int headingLevel, const std::function<int(int)>& fontScale)
{
    switch (headingLevel) {
    case 0:
        return {47, 4, fontScale(-24)};
    case 1:
        return {35, 3, fontScale(-19)};
    default:
        return {ItemRowHeight, 0, 0};
    }
}

QColor StateClassColor(TSubmissionStateClass stateClass)
{
    switch (stateClass) {
    case TSubmissionStateClass::ReadyToSend:
        return QColor(0x22, 0x5B, 0x95);
    case TSubmissionStateClass::InProgress:
        return QColor(0xD5, 0x6A, 0x00);
    case TSubmissionStateClass::Rejected:
        return QColor(0xDD, 0x18, 0x30);
    default:
        return QColor(0x07, 0x91, 0x00);
    }
}

QColor RowBackground(bool listHasFocus, bool hovered, bool marked, const QColor& listColor)
{
    // A marked row keeps a shade of its own under the pointer, so hovering never hides the mark.
    if (listHasFocus && hovered)
        return marked ? QColor(0xD2, 0xEB, 0xFE) : QColor(0xF0, 0xF0, 0xF0);
    return marked ? QColor(0xE8, 0xF3, 0xFF) : listColor;
}
