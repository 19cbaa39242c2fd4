#pragma once

#include "formengine/TBlankBox.h"
#include "formengine/widgets/TBlankTools.h"

#include <QAbstractScrollArea>
#include <QPointer>

class TArtPopupMenu;

// The widget of a container that scrolls its children (the box; later row
// frames with scroll bars). Its children's bounds are content coordinates.
class YBlankScrollingView
{
public:
    // Scrolls by a key (arrows, Page Up, Page Down); false when the
    // container cannot scroll that way.
    virtual bool ScrollByKey(int key) = 0;
    // Scrolls so that a rectangle of the content shows, as far as it fits.
    virtual void ScrollRectIntoView(const QRect& rect) = 0;
    // The content point shown at the container's top left.
    virtual QPoint ScrollPosition() const = 0;

protected:
    ~YBlankScrollingView() = default;
};

// The nearest container above item scrolls by the key; one that cannot scroll
// that way passes it on to the container above it. False when none could.
bool ScrollContainerByKey(TBlankItem* item, int key);

// The scrolling area that shows a box: its paper pages, centred and stacked
// by the box's layout, with their shadows on a grey background. The focus
// moves along the box's own chain: Tab and Enter go to the next tab stop,
// Shift to the previous one, starting at the selected item when the focus is
// elsewhere. Context menus are filled by the selected item's tools.
class TBlankBoxWidget : public QAbstractScrollArea, public YBlankBoxView, public YBlankScrollingView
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
    void ChildItemsAdded() override;
    // A focused, editable memo shows its caret rather than the whole memo.
    void ScrollIntoViewAll(TBlankItem* item) override;
    // Scrolls a rectangle of item (item's coordinates) into view in every
    // scrolling container from item's parent up to the box.
    void ScrollAreaIntoViewAll(TBlankItem* item, const QRect& area);
    bool IsShownInAllContainers(bool fully, TBlankItem* item) const override;
    void MoveFocus(bool backward) override;

    // Shows the item's context menu at a screen point.
    void ShowContextMenu(TBlankItem* item, const QPoint& screenPoint);
    bool ScrollByKey(int key) override;
    void ScrollRectIntoView(const QRect& rect) override;
    QPoint ScrollPosition() const override;
    // Lays the pages out again (after a resize, or a page shown or hidden).
    void LayoutPages();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Vertically by half the wheel's delta; with Ctrl horizontally by a
    // quarter; to the parent when that bar does not show.
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void PlacePages();
    // The item a focused widget inside the box shows; nil when none.
    TBlankItem* ItemOfWidget(const QWidget* widget) const;
    TArtPopupMenu& DefaultMenu();

    QPointer<TBlankBox> FBox;
    TBlankTools FTools;
    TArtPopupMenu* FDefaultMenu = nullptr;
    bool FLayingOut = false;
};

// The box widget that shows item, nil when none does.
TBlankBoxWidget* FindBoxWidget(TBlankItem* item);
