#pragma once

#include <QTreeView>

// The tree of the new-form dialog: group headings at the top level with the
// kinds below them. A heading is never selected nor made current: a key
// whose move would land on one lands on its neighbour on the side the key
// points to (Down, Page Up and End on the group's first kind; Up, Page Down
// and Home on the previous group's last kind, or on the first group's
// first kind), so that a page move stays on the near side of the heading;
// a click on a heading does nothing, and a double-click on one only tells
// the dialog, which closes when a kind was chosen before.
class TSelectKindTree : public QTreeView
{
    Q_OBJECT
public:
    explicit TSelectKindTree(QWidget* parent = nullptr);

    static bool IsHeading(const QModelIndex& index) { return index.isValid() && !index.parent().isValid(); }

Q_SIGNALS:
    void HeadingDoubleClicked();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyboardSearch(const QString& search) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool IsOnHeading(const QMouseEvent* event) const;
    // The kind a move that landed on the heading takes instead.
    QModelIndex FirstKindOf(const QModelIndex& heading) const;
    QModelIndex KindBefore(const QModelIndex& heading) const;
};
