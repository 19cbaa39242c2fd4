#pragma once

#include "ui/controls/ArtControlsMisc.h"

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QRect>
#include <QTreeView>

class TArtCellDelegate;

// A button drawn inside a cell. Node is the cell's row (column 0); an invalid
// node means that there is no button. The node is persistent, so a button
// never outlives its row.
struct TCellButton
{
    QPersistentModelIndex Node;
    int Column = -1;
    QRect ButtonRect;

    bool IsEmpty() const { return !Node.isValid(); }
    bool IsSame(const TCellButton& other) const { return Node == other.Node && Column == other.Column; }
};

// The cell under a point: its row (column 0) and its column, both invalid
// when there is no cell.
struct THitInfo
{
    QModelIndex HitNode;
    int HitColumn = -1;
};

// The program's list and tree control. The owner supplies the rows through a
// model and, per cell, small push buttons: OnButtonInfo says whether a cell
// has one and where, OnButtonPaint paints it in the state the mouse gives it,
// and OnButtonClick fires when a press and the release happened on the same
// button.
//
// Rows have one height and scroll by pixel: showing, scrolling and resizing
// measure and paint only the rows on the screen, however many there are.
class TArtVirtualStringTree : public QTreeView
{
    Q_OBJECT
public:
    explicit TArtVirtualStringTree(QWidget* parent = nullptr);
    ~TArtVirtualStringTree() override;

    TButtonInfoEvent OnButtonInfo;
    TButtonPaintEvent OnButtonPaint;
    TButtonClickEvent OnButtonClick;
    TBeforeTextMeasuringEvent OnBeforeTextMeasuring;
    // The mouse left the control, unless leaving is locked (LockMouseLeave).
    TArtNotifyEvent OnMouseLeave;
    // After the tree's own wheel handling, with the wheel position in client
    // coordinates.
    TArtMouseMoveEvent OnMouseWheeled;

    const TCellButton& GetHotButton() const { return FHotButton; }
    const TCellButton& GetPressedButton() const { return FPressedButton; }

    // Whether OnButtonInfo reports a button for the cell; buttonRect comes in
    // as the cell rectangle and leaves as the button's.
    bool QueryButton(const QModelIndex& node, int column, QRect& buttonRect);
    bool HasButton(const QModelIndex& node, int column);
    // The button at a client point; empty when the point is on no button.
    TCellButton GetButtonAt(int x, int y);
    // The state the cell's button is painted in: hot under the mouse, pressed
    // while the mouse holds it down, normal otherwise.
    TButtonState ButtonStateOf(const QModelIndex& node, int column) const;

    // Paints the cell's button, if it has one, over the cell as the tree's
    // own delegate does; for a delegate that paints the rest of the cell
    // itself.
    void PaintCellButton(QPainter* painter, const QRect& cellRect, const QModelIndex& cell);

    THitInfo GetHitInfoAtCursor() const;
    bool IsNodeInView(const QModelIndex& node) const;
    bool IsScrollBarShown(Qt::Orientation kind) const;
    // Whether the content is wider or taller than the client area.
    bool NeedsScrollBar(Qt::Orientation kind) const;
    int GetScrollBarSize(Qt::Orientation kind) const;
    // 0 without a focused row; otherwise the visible height of the focused row
    // minus its full height (negative by the part scrolled out of view).
    int GetFocusedNodeClip() const;
    // Whether the widget under the mouse cursor belongs to the tree.
    bool IsCursorOver() const;
    // Lets a lazily filled model fetch the node's children, e.g. before the
    // node is expanded with animation.
    void InitChildren(const QModelIndex& node);

    // Scroll-bar updates are skipped from the outermost begin to its end,
    // which then updates them.
    void BeginScrollBarsUpdate();
    void EndScrollBarsUpdate();
    // Leaving the control is ignored while locked; when the last lock goes
    // with the cursor outside, the missed leave is posted.
    void LockMouseLeave();
    void UnlockMouseLeave();

    void setModel(QAbstractItemModel* model) override;

public Q_SLOTS:
    void reset() override;

protected:
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    friend class TArtCellDelegate;

    void SetHotButton(const TCellButton& button);
    void RepaintButton(const TCellButton& button);
    void ClearButtons();
    // The node's whole row in client coordinates; empty for a row not shown.
    QRect RowRect(const QModelIndex& node) const;
    int ContentHeight() const;
    QModelIndex LastShownNode() const;
    bool IsOnButton(const QPoint& point);
    void BeforeTextMeasuring(QFont& font, const QModelIndex& cell);

    TCellButton FHotButton;
    TCellButton FPressedButton;
    int FScrollBarsUpdateCount = 0;
    int FMouseLeaveLockCount = 0;
};
