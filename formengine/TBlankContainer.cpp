/*
 * Carries data between an XML node and a container's child controls, and prints and paints pages.
 * Placing, saving and loading share Traverse, which resolves the container's node, lets a handler
 * decide whether to go on, runs the children and fires the closing event. Children are cached in
 * two lists, by position for data and by tab order for location paths; ChildrenChanged makes both
 * stale and has to follow a change of position or order.
 */
#include "formengine/TBlankContainer.h"

#include "foundation/xml/MsXml.h"
#include "formengine/BlankEvents.h"
#include "formengine/TBlankSection.h"
#include "formengine/YBlankActionSink.h"
#include "formengine/drawing/TBlankDrawer.h"

TBlankContainer::TBlankContainer(QObject* parent) : TBlankItem(parent)
{
    SetTabStop(false);
    FDesignGrid.OnChange = [this] { NotifyChanged(); };
}

TBlankContainer::~TBlankContainer() = default;

void TBlankContainer::SetSection(TBlankSection* value)
{
    FSection.Set(value);
}

TBlankControlList& TBlankContainer::GetControls()
{
    // Sorted doubles as the mark that the cache is current. The list is refilled in place, so a
    // reference held by a caller sees the new content.
    if (!FControls.Sorted) {
        FControls.Clear();
        for (TBlankItem* child : ChildItems())
            FControls.Add(child);
        FControls.SortByPosition();
    }
    return FControls;
}

TBlankControlList& TBlankContainer::GetMembers()
{
    if (!FMembers.Sorted) {
        FMembers.Clear();
        for (TBlankItem* child : ChildItems()) {
            const IBlankSelectable* selectable = AsContract<IBlankSelectable>(child);
            // A child linked to a section has that section as its cluster and is left out here,
            // although GetControls still lists it for data.
            if (selectable && selectable->GetCluster() == this)
                FMembers.Add(child);
        }
        FMembers.SortByTabOrder();
    }
    return FMembers;
}

void TBlankContainer::ChildrenChanged()
{
    FControls.Sorted = false;
    FMembers.Sorted = false;
}

void TBlankContainer::Traverse(TTraversal traversal, const TXmlNode& node, bool force)
{
    // Only a starting value: the event fires for a hidden container too, and its handler can
    // switch processing on or off.
    bool process = IsVisible();
    TXmlNode controlsNode = node;
    // Loading only looks for the node, so that reading does not add to the document; placing and
    // saving create it. This precedes the event, which receives the resolved node.
    if (!FXPath.isEmpty())
        controlsNode = XmlSelectNode(node, FXPath,
                                     traversal == TTraversal::Load ? TXmlSelectMode::Find : TXmlSelectMode::Create);
    const TBeforeStoreDataEvent& before = traversal == TTraversal::Place  ? OnBeforePlaceData
                                          : traversal == TTraversal::Save ? OnBeforeSaveData
                                                                          : OnBeforeLoadData;
    FireBlankEvent(this, before, node, process, controlsNode);
    if (!process)
        return;
    // Fetched after the event, so children the handler added or moved are included once
    // ChildrenChanged has been called.
    const TBlankControlList& controls = GetControls();
    switch (traversal) {
    case TTraversal::Place:
        controls.PlaceData(controlsNode, force);
        FireBlankEvent(this, OnAfterPlaceData, node, controlsNode);
        break;
    case TTraversal::Save:
        controls.SaveData(controlsNode, force);
        FireBlankEvent(this, OnAfterSaveData, node, controlsNode);
        break;
    case TTraversal::Load:
        controls.LoadData(controlsNode, force);
        FireBlankEvent(this, OnAfterLoadData, node, controlsNode);
        break;
    }
}

void TBlankContainer::PlaceData(const TXmlNode& node, bool force)
{
    Traverse(TTraversal::Place, node, force);
}

void TBlankContainer::SaveData(const TXmlNode& node, bool force)
{
    Traverse(TTraversal::Save, node, force);
}

void TBlankContainer::LoadData(const TXmlNode& node, bool force)
{
    Traverse(TTraversal::Load, node, force);
}

void TBlankContainer::ClearData()
{
    // Unlike the data passes, clearing reaches the children of a hidden container as well and
    // fires no event here.
    GetControls().ClearData();
}

bool TBlankContainer::IsEmpty() const
{
    // The cast is needed because asking may rebuild the cached list.
    return const_cast<TBlankContainer*>(this)->GetControls().IsEmpty();
}

void TBlankContainer::VerifyData(TBlankReportList& reports)
{
    // As in Traverse, a hidden container is skipped unless the handler turns processing on.
    bool process = IsVisible();
    FireBlankEvent(this, OnBeforeVerifyData, process, reports);
    if (!process)
        return;
    GetControls().VerifyData(reports);
    FireBlankEvent(this, OnAfterVerifyData, reports);
}

QString TBlankContainer::GetLocationName() const
{
    return NameToLocationName(Name());
}

TBlankItem* TBlankContainer::GetCluster() const
{
    return FSection ? static_cast<TBlankItem*>(FSection.data()) : ParentItem();
}

void TBlankContainer::FillMenu(YBlankActionSink& tools)
{
    tools.AddGenericActions();
}

TBlankPage::TBlankPage(QObject* parent) : TBlankContainer(parent)
{
    FBrush.OnChange = [this] { NotifyChanged(); };
    FShadowEdge.OnChange = [this] { NotifyChanged(); };
}

void TBlankPage::PrintTo(TBlankDrawer& drawer)
{
    if (!IsVisible())
        return;
    // The background goes first, since filling it later would cover the children.
    FBrush.ApplyTo(drawer);
    drawer.FillRect(0, 0, Width(), Height());
    for (TBlankItem* child : ChildItems()) {
        IBlankPrintable* printable = AsContract<IBlankPrintable>(child);
        if (!printable)
            continue;
        // Each child draws from its own (0, 0): one at left 40, top 25 lands at (40, 25) on the
        // page. The pop must match the push, or later children would be shifted.
        drawer.PushOrigin(child->Left(), child->Top());
        printable->PrintTo(drawer);
        drawer.PopOrigin();
    }
}

void TBlankPage::PaintOn(TBlankDrawer& drawer)
{
    // Bounds are in the parent's coordinates, so the drawer's origin must be the box's here,
    // whereas PrintTo draws from the page's own corner and leaves out the shadow.
    if (IsVisible())
        FShadowEdge.PaintTo(drawer, Bounds());
}
