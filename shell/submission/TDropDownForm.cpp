/*
 * Shows a popup under an anchor control and keeps the click that closes it from opening it again.
 * DropDown places and shows the window; an outside press, Esc or deactivation closes it, and
 * closeEvent then compares the click's position with the anchor.
 */
#include "shell/submission/TDropDownForm.h"

#include "ui/commands/TArtMessageFilter.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TDropDownForm::TDropDownForm(QObject* owner) : TBaseForm(owner)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
}

void TDropDownForm::SetCloseAction(TDropDownCloseAction action)
{
    FCloseAction = action;
    // With Free, Qt deletes the form once it has closed, so a plain pointer to it must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose, action == TDropDownCloseAction::Free);
}

void TDropDownForm::DropDown(QWidget* anchor)
{
    FAnchor = anchor;
    const QPoint topLeft = anchor->mapToGlobal(QPoint(0, 0));
    // An anchor at height 100 that is 24 tall puts the form's top at 123, on the anchor's last
    // row.
    setGeometry(topLeft.x(), topLeft.y() + anchor->height() - 1, anchor->width(), height());
    FClosingClick.reset();
    // Keeps event() from closing the form on a deactivation that arrives while it is still being
    // shown.
    FShowing = true;
    show();
    FShowing = false;
}

void TDropDownForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(0xc0, 0xc0, 0xc0));
    painter.setBrush(palette().color(QPalette::Base));
    // A one-pixel outline extends one pixel past the rectangle's width and height; shrinking it
    // keeps the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TDropDownForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TBaseForm::keyPressEvent(event);
}

// A popup hears the press that lands outside it, and closes.
void TDropDownForm::mousePressEvent(QMouseEvent* event)
{
    // Noted before the base handler runs, because Qt closes a popup from there and closeEvent
    // needs the point.
    if (!rect().contains(event->position().toPoint()))
        FClosingClick = event->globalPosition().toPoint();
    TBaseForm::mousePressEvent(event);
}

void TDropDownForm::closeEvent(QCloseEvent* event)
{
    // Without a noted press, as after Esc, the cursor's present position is used.
    const QPoint point = FClosingClick.value_or(QCursor::pos());
    FClosingClick.reset();
    // The click that closed the form on its own anchor must not open it again.
    if (FAnchor && FAnchor->isVisible() && FAnchor->rect().contains(FAnchor->mapFromGlobal(point)))
        SuppressMouseClicks();
    TBaseForm::closeEvent(event);
}

bool TDropDownForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && isVisible() && !FShowing)
        close();
    return TBaseForm::event(event);
}
