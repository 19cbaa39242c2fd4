/*
 * Runs a popup menu modally and reacts to how it closed. The public popup methods work out a
 * screen position and pass it to Track, which blocks in exec and returns the chosen action, or
 * null when there was none. A null result leads to SuppressMouseClicks, in PopupBeside only if the
 * caller asked for it.
 */
#include "ui/commands/TArtPopupMenu.h"

#include "ui/commands/TArtMessageFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

// Below the rectangle, or above it when the menu does not fit below.
QPoint BesidePosition(const QRect& rect, const QSize& menuSize, const QScreen* screen)
{
    const QPoint below = rect.bottomLeft() + QPoint(0, 1);
    // QRect::bottom() is the last row inside, hence the + 1: with a last row of 1039, a menu 40
    // high placed at 1000 just fits. Without a screen the position below is used.
    if (!screen || below.y() + menuSize.height() <= screen->availableGeometry().bottom() + 1)
        return below;
    return QPoint(rect.left(), rect.top() - menuSize.height());
}

} // namespace

TArtPopupMenu::TArtPopupMenu(QWidget* parent) : QMenu(parent)
{
}

void TArtPopupMenu::PopupAt(QWidget* control, const QPoint& point)
{
    const QPoint screenPoint = control->mapToGlobal(point);
    Popup(screenPoint.x(), screenPoint.y());
}

void TArtPopupMenu::Popup(int x, int y)
{
    if (!Track(QPoint(x, y)))
        SuppressMouseClicks();
}

void TArtPopupMenu::PopupBeside(QWidget* control, const QRect& rect, bool suppressWhenNothingChosen)
{
    const QRect screenRect(control->mapToGlobal(rect.topLeft()), control->mapToGlobal(rect.bottomRight()));
    const QPoint position = BesidePosition(screenRect, sizeHint(), QGuiApplication::screenAt(screenRect.center()));
    if (!Track(position) && suppressWhenNothingChosen)
        SuppressMouseClicks();
}

void TArtPopupMenu::CloseMenu()
{
    if (!FInPopup)
        return;
    QWidget* foreground = QApplication::activePopupWidget();
    if (!foreground)
        return;
    // Posted events must be on the heap, as Qt deletes them after delivery.
    QCoreApplication::postEvent(foreground, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(foreground, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
}

QAction* TArtPopupMenu::Track(const QPoint& position)
{
    FInPopup = true;
    // The destructor clears the flag on every way out of Track, an exception from exec included.
    struct TPopupEnd
    {
        bool& InPopup;
        ~TPopupEnd() { InPopup = false; }
    } popupEnd{FInPopup};
    return exec(position);
}
