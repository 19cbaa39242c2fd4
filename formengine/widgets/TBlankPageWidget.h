#pragma once

#include "formengine/TBlankItem.h"

#include <QPointer>
#include <QWidget>

class TBlankContainer;
class TBlankGraphicControl;
class TBlankPage;

// A paper page on the screen: paints its brush and its drawn items through
// the drawer, one form unit per logical pixel; its windowed items are child
// widgets. A click on a drawn shape goes to the control the shape names.
class TBlankPageWidget : public QWidget, public YBlankItemView
{
    Q_OBJECT
public:
    TBlankPageWidget(TBlankPage& page, QWidget* parent);
    ~TBlankPageWidget() override;

    TBlankPage& Page() const { return *FPage; }

    void ItemChanged() override;
    bool ItemHasFocus() const override { return hasFocus(); }
    bool FocusItem() override;
    void SuspendUpdates(bool suspended) override { setUpdatesEnabled(!suspended); }
    void ChildItemsAdded() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A drawn item under the pointer takes the press; the item that took it
    // is clicked when the button goes up over it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointer<TBlankPage> FPage;
    QPointer<TBlankGraphicControl> FPressed;
};
