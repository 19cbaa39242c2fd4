/*
 * Shows a border item as a child widget: each change of the item sets place, mask and visibility
 * anew, and painting is one plain fill that the mask cuts to shape.
 */
#include "formengine/widgets/TBlankBorderWidget.h"

#include "formengine/drawing/TBlankBorder.h"

#include <QPainter>
#include <QRegion>

TBlankBorderWidget::TBlankBorderWidget(TBlankBorder& border, QWidget* parent) : QWidget(parent), FBorder(&border)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    border.SetView(this);
    ItemChanged();
}

TBlankBorderWidget::~TBlankBorderWidget()
{
    if (FBorder)
        FBorder->SetView(nullptr);
}

void TBlankBorderWidget::ItemChanged()
{
    setGeometry(FBorder->Bounds());
    QRegion region;
    for (const QRect& rect : FBorder->RegionRects())
        region += rect;
    setMask(region);
    const bool shown = FBorder->IsVisible();
    // Raised only while not yet visible, so changes to a border already on screen keep the
    // stacking order.
    if (shown && !isVisible())
        raise();
    setVisible(shown);
    update();
}

void TBlankBorderWidget::paintEvent(QPaintEvent*)
{
    const TColor color = FBorder->Color();
    QPainter(this).fillRect(rect(), QColor(ColorRed(color), ColorGreen(color), ColorBlue(color)));
}
