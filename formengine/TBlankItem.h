#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVarLengthArray>

class TBlankItem;

// What an item tells the widget that shows it. Items live without widgets
// (checking builds whole pages that way); a widget attaches itself as the
// item's view while it exists.
class YBlankItemView
{
public:
    // Geometry, visibility, colours or the text changed: show them again.
    virtual void ItemChanged() = 0;
    // Whether the widget has the keyboard focus.
    virtual bool ItemHasFocus() const = 0;
    // Gives the widget the focus; false when it cannot take it.
    virtual bool FocusItem() = 0;
    // Windowed children were added after the widgets were made (the lines
    // of a dynamic table, a selection border): they need widgets too.
    virtual void ChildItemsAdded() {}
    // Children change in bulk: the widget stops repainting until resumed.
    virtual void SuspendUpdates(bool suspended) { (void)suspended; }

protected:
    ~YBlankItemView() = default;
};

// Hears of the destruction of the items it watches (TBlankItem::AddWatcher),
// while the item's own children still live.
class YBlankItemWatcher
{
public:
    virtual void WatchedItemDestroyed(TBlankItem* item) = 0;

protected:
    ~YBlankItemWatcher() = default;
};

// An item of a form page: a component with a name, a place on its parent
// and a parent item. Items are built from page layouts, own their children
// (Qt's parent-child ownership) and are told of selection and edit-mode
// changes by virtual calls that the box broadcasts over the item tree.
class TBlankItem : public QObject
{
    Q_OBJECT
public:
    explicit TBlankItem(QObject* parent = nullptr);
    ~TBlankItem() override;

    QString Name() const { return objectName(); }
    TBlankItem* ParentItem() const { return qobject_cast<TBlankItem*>(parent()); }
    // The child items in the order they were added.
    QList<TBlankItem*> ChildItems() const;
    // The nearest ancestor (or the item itself) of the class.
    template <typename T>
    T* FindSelfOrAncestor()
    {
        for (TBlankItem* item = this; item; item = item->ParentItem())
            if (auto* found = dynamic_cast<T*>(item))
                return found;
        return nullptr;
    }
    // Whether the item lies inside ancestor (not the ancestor itself).
    bool IsInside(const TBlankItem* ancestor) const;

    int Left() const { return FBounds.left(); }
    int Top() const { return FBounds.top(); }
    int Width() const { return FBounds.width(); }
    int Height() const { return FBounds.height(); }
    void SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
    void SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
    void SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }
    void SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }
    // In the parent's coordinates.
    QRect Bounds() const { return FBounds; }
    void SetBounds(int left, int top, int width, int height);
    // In the coordinates of ancestor (the item's own when ancestor is itself).
    QRect BoundsIn(const TBlankItem* ancestor) const;

    // The item's own flag; a hidden parent hides it too (see IsShowing).
    bool IsVisible() const { return FVisible; }
    void SetVisible(bool value);
    bool IsShowing() const;
    bool IsEnabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // How a control list shows or hides the item; buttons that follow edit
    // mode show through their own rule.
    virtual void SetVisibleByList(bool value) { SetVisible(value); }

    // Windowed items (fields, containers, sections, buttons) take part in the
    // tab order; drawn items count as tab order -1.
    virtual bool IsWindowed() const { return false; }
    // Whether the windowed item has its widget made while hidden. Markers
    // that show only now and then get theirs when first shown: a page has
    // a section frame per line of every table, and most never show.
    virtual bool ViewWhileHidden() const { return true; }
    int TabOrder() const { return IsWindowed() ? FTabOrder : -1; }
    void SetTabOrder(int value);
    bool IsTabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    // Windowed, showing and enabled up to the root; with a widget shown, the
    // widget decides nothing more.
    bool CanFocus() const;
    bool HasFocus() const { return FView && FView->ItemHasFocus(); }

    // Message 1144: the box made the item its selected item, or took that away.
    virtual void SelectionChanged(bool selected);
    // Message 1145: edit mode switched on or off.
    virtual void EditModeChanged(bool on);
    // 1145 to the item and every item below it, parents before children.
    void BroadcastEditMode(bool on);

    // True while the item is being built from its page layout: its property
    // setters then fire no events.
    bool IsLoadingLayout() const { return FLoadingLayout; }
    void BeginLayoutLoading() { FLoadingLayout = true; }
    // Every property and reference of the layout is set.
    void EndLayoutLoading();

    YBlankItemView* View() const { return FView; }
    void SetView(YBlankItemView* view);
    // A view made for the item (its widget on a shown page) goes with the
    // item; one freed before it is forgotten.
    void OwnView(QObject* view) { FOwnedViews.append(view); }
    // The watcher hears of the item's destruction for as long as guard lives.
    void AddWatcher(QObject* guard, YBlankItemWatcher* watcher) { FWatchers.append({guard, watcher}); }
    // Tells the view that windowed children were added at run time.
    void ShowNewChildren();

Q_SIGNALS:
    void BoundsChanged();
    void VisibilityChanged();
    // Something a painting shows changed.
    void AppearanceChanged();

protected:
    // Tells the view and the signal's listeners.
    void NotifyChanged();
    void childEvent(QChildEvent* event) override;
    // A child item was added or removed: sorted caches are stale.
    virtual void ChildrenChanged() {}
    // Runs when the layout has set everything, still counting as loading.
    virtual void LayoutLoaded() {}

private:
    QRect FBounds;
    bool FVisible = true;
    bool FEnabled = true;
    bool FTabStop = true;
    int FTabOrder = 0;
    bool FLoadingLayout = false;
    YBlankItemView* FView = nullptr;
    QVarLengthArray<QPointer<QObject>, 1> FOwnedViews;
    struct TWatch
    {
        QPointer<QObject> Guard;
        YBlankItemWatcher* Watcher;
    };
    QVarLengthArray<TWatch, 1> FWatchers;
};
