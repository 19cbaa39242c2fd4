/*
 * Paints a plain coloured panel and keeps its inner margins in FMargins, which the four side
 * setters change through SetMargins. Mouse enter and leave events go to the base widget first and
 * then to the matching callback with the panel as sender.
 */
#include "ui/windows/TPerfectPanel.h"

#include "foundation/events/NotifyEvent.h"
#include "foundation/object/Pure.h"

#include <QEnterEvent>
#include <QPainter>

TPerfectPanel::TPerfectPanel(QWidget* parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

void TPerfectPanel::SetMarginLeft(int margin)
{
    SetMargins(QMargins(margin, FMargins.top(), FMargins.right(), FMargins.bottom()));
}

void TPerfectPanel::SetMarginTop(int margin)
{
    SetMargins(QMargins(FMargins.left(), margin, FMargins.right(), FMargins.bottom()));
}

void TPerfectPanel::SetMarginRight(int margin)
{
    SetMargins(QMargins(FMargins.left(), FMargins.top(), margin, FMargins.bottom()));
}

void TPerfectPanel::SetMarginBottom(int margin)
{
    SetMargins(QMargins(FMargins.left(), FMargins.top(), FMargins.right(), margin));
}

void TPerfectPanel::SetMargins(const QMargins& margins)
{
    // Each setter passes the three other sides on from here: with margins 1, 2, 3, 4,
    // SetMarginTop(9) gives 1, 9, 3, 4.
    FMargins = margins;
    setContentsMargins(margins);
    update();
}

void TPerfectPanel::SetColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
    update();
}

void TPerfectPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the whole rectangle, margins included, with the palette colour that SetColor stores.
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

void TPerfectPanel::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    FireNotifyEvent(this, OnMouseEnter);
}

void TPerfectPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    FireNotifyEvent(this, OnMouseExit);
}
