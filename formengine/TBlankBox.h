#pragma once

#include "foundation/events/NotifyEvent.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankPopupMenu.h"

#include <QEvent>
#include <QPointer>
#include <cstdint>

class TBlankPage;

// Whether the selection was changed by the box itself or by its host.
enum class TChangeOrigin : std::uint8_t { coSender = 0, coExternal = 1 };

using TSelectedChangeEvent = std::function<void(QObject*, TChangeOrigin)>;
using TDataChangeEvent = std::function<void(QObject*, bool save)>;

// Message 1157 as a posted event: move the focus on from the selected item.
class TSelectNextFieldEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(QEvent::User + 1157);
    explicit TSelectNextFieldEvent(bool backward) : QEvent(EventType), Backward(backward) {}
    const bool Backward;
};

// What the box asks of its widget; without one (a page built for checking)
// nothing is shown, focused or scrolled.
class YBlankBoxView : public YBlankItemView
{
public:
    // Scrolls the item into view in every container from its parent up to the box.
    virtual void ScrollIntoViewAll(TBlankItem* item) = 0;
    // The item lies (fully, or at least partly) inside the visible area of every
    // container up to the box.
    virtual bool IsShownInAllContainers(bool fully, TBlankItem* item) const = 0;
    // Moves the focus to the next (or previous) tab stop after the selected item.
    virtual void MoveFocus(bool backward) = 0;

protected:
    ~YBlankBoxView() = default;
};

// The place where pages sit in the box's content, from the box's client area.
struct TBlankPagesGeometry
{
    int ClientWidth = 0;
    bool VertScrollBarShown = false;
    // The platform's width of a vertical scroll bar.
    int SystemScrollBarWidth = 0;
};

// The scrolling area that stacks the paper pages of a form. It owns the
// user's position in the form: the selected item, edit mode, the location
// path of an item, and the layout of its pages.
class TBlankBox : public TBlankContainer
{
    Q_OBJECT
public:
    explicit TBlankBox(QObject* parent = nullptr);

    bool EditMode() const { return FEditMode; }
    void SetEditMode(bool value);
    TBlankItem* Selected() const { return FSelected; }
    // True while the box loads data.
    bool Loading() const { return FLoading; }
    // The context menu of items that have none of their own.
    TBlankPopupMenu* CustomControlsMenu() const { return FCustomControlsMenu; }
    void SetCustomControlsMenu(TBlankPopupMenu* value) { FCustomControlsMenu = value; }

    TSelectedChangeEvent OnSelectedChange;
    TNotifyEvent OnSelectedEnter;
    TNotifyEvent OnSelectedExit;
    TDataChangeEvent OnDataChange;

    void SelectControl(TBlankItem* control) { SelectControlEx(control, TChangeOrigin::coSender); }
    void SelectControlEx(TBlankItem* control, TChangeOrigin origin);
    void SetSelected(TBlankItem* control, bool focus, TChangeOrigin origin);
    void FocusSelected(bool firstFocusable);
    bool IsBoxFocused() const;
    // The selected item (or an ancestor of it) is going away; the box also
    // hears it by itself when the selected item is destroyed.
    void ControlRemoved(TBlankItem* component);
    void CommitSelected();
    // The location names from the outermost cluster below the box down to the
    // item, joined by "/"; empty for an item outside the box.
    QString GetLocationPath(TBlankItem* item) const;
    // Walks the "/"-separated steps through the clusters' members, each step a
    // mask; nil as soon as a step finds nothing.
    TBlankItem* FindControlByLocationPath(TBlankItem* cluster, const QString& path) const;
    void FillMenuOf(TBlankItem* item, YBlankActionSink& tools) const;
    // Sends (or posts) message 1157 to the box.
    void SelectNextField(bool backward, bool post);
    // Every windowed item inside the box, each container's children in tab
    // order after the container itself.
    QList<TBlankItem*> TabOrderList() const;
    // The page that shows most of the visible area; the earlier one on a tie.
    TBlankPage* GetCurrentPage() const;
    // Centres the visible pages, stacked in tab order, in content coordinates
    // (scroll position 0); answers the margin below the last page.
    int LayoutPages(const TBlankPagesGeometry& geometry);
    // The visible part of the content, kept by the box's widget.
    void SetVisibleArea(const QRect& area) { FVisibleArea = area; }
    QRect VisibleArea() const { return FVisibleArea; }

    void DataChanged(TBlankItem* control, bool save);
    void SelectedEnter(TBlankItem* control);
    void SelectedExit(TBlankItem* control);

    void LoadData(const TXmlNode& node, bool force) override;

protected:
    bool event(QEvent* event) override;

private:
    YBlankBoxView* BoxView() const;
    void StoreSelected(TBlankItem* control);
    TBlankItem* FirstFocusable(TBlankItem* cluster) const;

    bool FEditMode = true;
    // Cleared through the item's destroyed() signal.
    TBlankItem* FSelected = nullptr;
    QMetaObject::Connection FSelectedWatch;
    bool FLoading = false;
    QPointer<TBlankPopupMenu> FCustomControlsMenu;
    QRect FVisibleArea;
};

// The nearest container (box) among the item and its ancestors; nil when none.
TBlankContainer* FindParentContainer(TBlankItem* item);
TBlankBox* FindParentBox(TBlankItem* item);
