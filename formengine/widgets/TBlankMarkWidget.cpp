/*
 * Shows one mark as a widget and passes input on to it. The constructor makes the widget the
 * mark's view, ItemChanged copies position, visibility and enabled state from the mark, and
 * painting reads the mark directly. The two button flags, shared by the mouse handlers and
 * paintEvent, decide both the pressed look and whether a release is a click.
 */
#include "formengine/widgets/TBlankMarkWidget.h"

#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankCanvasDrawer.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TBlankMarkWidget::TBlankMarkWidget(TBlankMark& mark, QWidget* parent) : QWidget(parent), FMark(&mark)
{
    mark.SetView(this);
    ItemChanged();
}

TBlankMarkWidget::~TBlankMarkWidget()
{
    // FMark turns null when the mark is destroyed first; otherwise the mark must forget a view
    // that is going away.
    if (FMark)
        FMark->SetView(nullptr);
}

void TBlankMarkWidget::ItemChanged()
{
    setGeometry(FMark->Bounds());
    setVisible(FMark->IsVisible());
    setEnabled(FMark->IsEnabled());
    // A mark that is no tab stop is skipped by Tab but can still take the focus by a click.
    setFocusPolicy(FMark->IsTabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    update();
}

bool TBlankMarkWidget::FocusItem()
{
    setFocus(Qt::OtherFocusReason);
    // A widget that is hidden or disabled does not get the focus at once, so the outcome is asked
    // for rather than assumed.
    return hasFocus();
}

void TBlankMarkWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TColor color = FMark->Colors().Normal();
    painter.fillRect(rect(), QColor(ColorRed(color), ColorGreen(color), ColorBlue(color)));
    TBlankCanvasDrawer drawer(painter);
    FMark->Paint(drawer, FButtonDown && FPointerInside);
}

void TBlankMarkWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (FMark->CanFocus())
        setFocus(Qt::MouseFocusReason);
    FButtonDown = true;
    FPointerInside = true;
    update();
}

void TBlankMarkWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press. Handling it as a press sets FButtonDown,
    // without which the second release would not click.
    mousePressEvent(event);
}

void TBlankMarkWidget::mouseMoveEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    // While the button is held, moves arrive from outside the widget too. Repainting only when the
    // edge is crossed lets the mark look released outside and pressed again on return.
    if (inside != FPointerInside) {
        FPointerInside = inside;
        update();
    }
}

void TBlankMarkWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FButtonDown) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    FButtonDown = false;
    update();
    // Letting go outside the widget ends the press without a click.
    if (rect().contains(event->position().toPoint()))
        FMark->Click();
}

void TBlankMarkWidget::keyPressEvent(QKeyEvent* event)
{
    switch (FMark->KeyPressed(event->key(), event->modifiers())) {
    case TBlankKeyAction::Consumed:
        return;
    case TBlankKeyAction::ScrollContainer:
        // The key counts as handled even when no box widget is found.
        if (TBlankBoxWidget* boxWidget = FindBoxWidget(FMark))
            boxWidget->ScrollByKey(event->key());
        return;
    case TBlankKeyAction::OpenMenu:
    case TBlankKeyAction::None:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TBlankMarkWidget::keyReleaseEvent(QKeyEvent* event)
{
    // A held key sends repeated releases; only the real one may finish the pending key.
    if (!event->isAutoRepeat() && FMark->KeyPending()) {
        FMark->KeyReleased();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TBlankMarkWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus coming back from a popup, such as a menu, is not reported as entering, just as
    // focusOutEvent does not report its going there as leaving.
    if (event->reason() != Qt::PopupFocusReason)
        FMark->FocusEntered();
}

void TBlankMarkWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (FMark && event->reason() != Qt::PopupFocusReason)
        FMark->FocusLeft();
}

void TBlankMarkWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (TBlankBoxWidget* boxWidget = FindBoxWidget(FMark))
        boxWidget->ShowContextMenu(FMark, event->globalPos());
}
