#pragma once

#include "foundation/events/NotifyEvent.h"
#include "shell/navigation/TSharedTransaction.h"
#include "store/SubmissionTypes.h"
#include "ui/listing/SummaryItem.h"
#include "ui/windows/TBaseFrame.h"

#include <QEvent>
#include <QPersistentModelIndex>
#include <functional>

class TArtPopupMenu;
class TMenuMapper;
class TRootItem;
class TSummaryModel;
class TSummaryTree;
class YImmutableSubject;
class YImmutableSubjectList;
class YSummaryAnimator;

// The frame's width for its widest caption: the caption, the button column,
// the margin and the border, between the limits, plus the scroll bar.
int PreferredSummaryWidth(int widestCaption, int minWidth, int maxWidth, int scrollBarWidth);

class TSummaryFrame;
using TSummaryItemSelectedEvent =
    std::function<void(TSummaryFrame* sender, YSummaryItem* item, YDbaseTransaction* transaction)>;

// The navigation tree on the left of the main window: "Rozpracované", the
// companies (or the only company's "Archiv" and "Koš"), their filter levels
// and bins. Exactly one node is selected, and its listing is what the main
// window shows. Selecting a node opens its branch and closes every other one.
// After a database change the tree is rebuilt and the same item is selected
// again, found by its identity, so a renamed company keeps its place.
//
// The database is read in one transaction per outermost operation: the
// caller's, or one the frame opens and commits itself.
class TSummaryFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TSummaryFrame, TBaseFrame)
public:
    // Posted after a selection: the main window lays itself out again once
    // the expansions have started, when the widest caption may have changed.
    static constexpr QEvent::Type LayoutChangedMessage = static_cast<QEvent::Type>(QEvent::User + 1050);
    static constexpr int Margin = 10;
    static constexpr int TextMargin = 10;
    static constexpr int Indent = 18;
    static constexpr int ButtonSize = 15;
    // The button's distance from the box's edges: 4 for rows of 30 pixels.
    static int ButtonOffset();
    // Ignored mouse moves after a selection, so that the hot node does not
    // jump while rows move under a resting cursor.
    static constexpr int MouseMovesSkipped = 5;

    explicit TSummaryFrame(QObject* owner);
    ~TSummaryFrame() override;

    // Rebuilds the tree in the transaction, keeping the selected item and the
    // node at the top of the view with its hidden part.
    void Reload(YDbaseTransaction* transaction);
    // Selects "Rozpracované" with animation.
    void SelectFirst(YDbaseTransaction* transaction);
    void SelectNode(const QModelIndex& node, bool animate);
    // Marks the node of a company for a moment.
    void HighlightSubject(YImmutableSubject* subject);
    // Marks for a moment the nodes that list the storage of the companies.
    void HighlightSubmissions(TSubmissionStorage storage, YImmutableSubjectList* subjects);
    // The width the frame wants: its widest visible caption with the button
    // column, between the limits, and the scroll bar when it is needed.
    int GetPreferredWidth(int minWidth, int maxWidth);
    // The node of a path of items compared by identity alone; invalid when
    // the path leads nowhere. Walking opens the nodes on the way.
    QModelIndex FindNodeByPath(YImmutableSummaryItemList* path);

    TSummaryItemSelectedEvent OnItemSelected;
    TNotifyEvent OnLayoutChanged;

    TSummaryTree* Tree() const { return FTree; }
    TSummaryModel* Model() const { return FModel; }
    YSummaryAnimator* Animator() const { return FAnimator.get(); }
    QModelIndex SelectedNode() const { return FSelectedNode; }
    // The node under the mouse or the one the keyboard moved to.
    QModelIndex HotNode() const;
    void SetHotNode(const QModelIndex& node);
    int MouseMoveSkip() const { return FMouseMoveSkip; }
    // Counts a mouse move down; true when it is one of those ignored.
    bool SkipMouseMove();
    // The context menu of a node, or the options menu of its button.
    void ShowContextMenu(const QModelIndex& node, const QPoint& point);
    void ShowOptionsMenu(const QModelIndex& node, const QRect& buttonRect);
    TArtPopupMenu* PopupMenu() const { return FPopupMenu; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ArrangeTree();
    void ArrangeBranches(const QModelIndex& node, bool animate);
    void Collapse(const QModelIndex& node, bool animate);
    void Expand(const QModelIndex& node, bool animate);
    void InitChildren(const QModelIndex& node);
    // Reloads an item's children as part of the frame's work.
    void LoadChildren(YSummaryItem* item);
    void PopupCommands(YImmutableUserCommandList* commands, const QPoint& point);
    // The height of the part of the node at the top that is scrolled out of
    // view, as 0 or a negative number.
    int TopNodeClip(const QModelIndex& top) const;

    const PureRef<TRootItem> FRoot;
    TSharedTransaction FShared;
    TSummaryModel* FModel = nullptr;
    TSummaryTree* FTree = nullptr;
    TMenuMapper* FMenuMapper = nullptr;
    TArtPopupMenu* FPopupMenu = nullptr;
    PureRef<YSummaryAnimator> FAnimator;
    QPersistentModelIndex FSelectedNode;
    int FMouseMoveSkip = 0;
};
