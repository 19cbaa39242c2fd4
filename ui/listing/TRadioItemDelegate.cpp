/*
 * Paints an item in two parts, the style's item without its check box and a radio button in the
 * freed place, and keeps input from changing the check state.
 */
#include "ui/listing/TRadioItemDelegate.h"

#include <QApplication>
#include <QPainter>

void TRadioItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton radio;
    radio.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, widget);
    radio.state = (item.state & QStyle::State_Enabled) |
                  (item.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    // Cleared only after the indicator's rectangle was measured, since the style reserves that
    // place only while the flag is set.
    item.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    // right() is the last pixel inside the rectangle, hence the + 1.
    item.rect.setLeft(radio.rect.right() + 1 + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, painter, widget);
}

bool TRadioItemDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    return false;
}
