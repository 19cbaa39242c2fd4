#pragma once

#include <QModelIndex>
#include <QRect>
#include <Qt>
#include <cstdint>
#include <functional>

class QFont;
class QPainter;
class TArtVirtualStringTree;

// How the program's own buttons are drawn, the in-cell buttons of lists
// included; the button looks keep this numbering.
enum TButtonState : std::uint8_t { bsDisabled = 0, bsNormal = 1, bsHot = 2, bsFocused = 3, bsPressed = 4 };

// Asks whether a cell has a button: buttonRect comes in as the cell rectangle
// and the handler narrows it to the button.
using TButtonInfoEvent = std::function<void(TArtVirtualStringTree* sender, const QModelIndex& node, int column,
                                            bool& hasButton, QRect& buttonRect)>;
// Paints a cell's button after the cell itself has been painted.
using TButtonPaintEvent = std::function<void(TArtVirtualStringTree* sender, const QModelIndex& node, int column,
                                             TButtonState buttonState, const QRect& buttonRect,
                                             QPainter* targetCanvas)>;
using TButtonClickEvent =
    std::function<void(TArtVirtualStringTree* sender, const QModelIndex& node, int column, const QRect& buttonRect)>;
// Lets the owner set the font a cell's text is measured in.
using TBeforeTextMeasuringEvent =
    std::function<void(TArtVirtualStringTree* sender, QFont& targetFont, const QModelIndex& node, int column)>;
using TArtNotifyEvent = std::function<void(TArtVirtualStringTree* sender)>;
// A mouse position in client coordinates with the keys held.
using TArtMouseMoveEvent =
    std::function<void(TArtVirtualStringTree* sender, Qt::KeyboardModifiers shift, int x, int y)>;
