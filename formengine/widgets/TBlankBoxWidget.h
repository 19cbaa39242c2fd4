#pragma once

#include "formengine/TBlankBox.h"
#include "formengine/widgets/TBlankTools.h"

#include <QAbstractScrollArea>
#include <QPointer>

class TArtPopupMenu;

// The scrolling area that shows a box: its paper pages, centred and stacked
// by the box's layout, with their shadows on a grey background. The focus
// moves along the box's own chain: Tab and Enter go to the next tab stop,
// Shift to the previous one, starting at the selected item when the focus is
// elsewhere. Context menus are filled by the selected item's tools.
class TBlankBoxWidget : public QAbstractScrollArea, public YBlankBoxView
{
    Q_OBJECT
public:
    TBlankBoxWidget(TBlankBox& box, QWidget* parent);
    ~TBlankBoxWidget() override;

    TBlankBox& Box() const { return *FBox; }
    TBlankTools& Tools() { return FTools; }

    void ItemChanged() override;
    bool ItemHasFocus() const override { return hasFocus() || viewport()->hasFocus(); }
    bool FocusItem() override;
    void ScrollIntoViewAll(TBlankItem* item) override;
    bool IsShownInAllContainers(bool fully, TBlankItem* item) const override;
    void MoveFocus(bool backward) override;

    // Shows the item's context menu at a screen point.
    void ShowContextMenu(TBlankItem* item, const QPoint& screenPoint);
    // Scrolls by a key (arrows, Page Up, Page Down); false when the box
    // cannot scroll that way.
    bool ScrollByKey(int key);
    // Lays the pages out again (after a resize, or a page shown or hidden).
    void LayoutPages();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QPoint ScrollPosition() const;
    void PlacePages();
    TArtPopupMenu& DefaultMenu();

    QPointer<TBlankBox> FBox;
    TBlankTools FTools;
    TArtPopupMenu* FDefaultMenu = nullptr;
    bool FLayingOut = false;
};

// The box widget that shows item, nil when none does.
TBlankBoxWidget* FindBoxWidget(TBlankItem* item);
