#pragma once

#include <QStyledItemDelegate>

// Draws a row's check state as a radio button, for lists whose rows exclude
// each other. The delegate never toggles a row itself: its list checks the
// row the user moves to.
class TRadioItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
