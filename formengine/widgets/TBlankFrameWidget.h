#pragma once

#include "formengine/TBlankFrame.h"

#include <QPointer>
#include <QWidget>

// A row frame on the screen: paints its drawn items and holds the widgets of
// its windowed ones. A press on it focuses the nearest container.
class TBlankFrameWidget : public QWidget, public YBlankItemView
{
    Q_OBJECT
public:
    TBlankFrameWidget(TBlankFrame& frame, QWidget* parent);
    ~TBlankFrameWidget() override;

    void ItemChanged() override;
    bool ItemHasFocus() const override { return hasFocus(); }
    bool FocusItem() override;
    void SuspendUpdates(bool suspended) override { setUpdatesEnabled(!suspended); }
    void ChildItemsAdded() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPointer<TBlankFrame> FFrame;
};
