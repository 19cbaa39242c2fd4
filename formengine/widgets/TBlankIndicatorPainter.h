#pragma once

#include <QPoint>
#include <QRect>

class QPainter;
class TBlankItem;
class TBlankLockingIndicator;

// The padlocks among a container's children have no widgets: the container's
// widget paints them and passes clicks, hints and the cursor on to them.
namespace BlankIndicators {

// Paints the shown padlocks that meet the dirty rectangle (container coordinates).
void Paint(QPainter& painter, const TBlankItem& container, const QRect& dirty);
// The shown padlock at a point of the container; nil when none.
TBlankLockingIndicator* At(const TBlankItem& container, const QPoint& point);

} // namespace BlankIndicators
