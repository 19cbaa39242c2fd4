/*
 * Embeds a separately built group of controls and passes data, checks and printing on to them.
 * BuildLayout fills the frame; data calls and checks then run through GetControls, ordered by
 * position, while GetMembers keeps a second list in tab order. Both lists are built on demand and
 * stay in use until ChildrenChanged marks them stale. Saving and loading first resolve the frame's
 * own node through DataNode.
 */
#include "formengine/TBlankFrame.h"

#include "foundation/xml/MsXml.h"
#include "formengine/YBlankActionSink.h"
#include "formengine/drawing/TBlankDrawer.h"
#include "formengine/layout/TBlankLayoutBuilder.h"

#include <memory>

namespace {

bool TakesTab(const TBlankItem* item)
{
    return item->CanFocus() && item->IsTabStop();
}

} // namespace

QList<TBlankItem*> TabOrderDescendants(const TBlankItem& item)
{
    TBlankControlList children;
    // A child that is not windowed is dropped together with everything below it, since the
    // recursion never reaches it.
    for (TBlankItem* child : item.ChildItems())
        if (child->IsWindowed())
            children.Add(child);
    children.SortByTabOrder();
    QList<TBlankItem*> result;
    for (TBlankItem* child : children.Items()) {
        result.append(child);
        // Depth first: with A before B in tab order and A1 inside A, the result is A, A1, B.
        result.append(TabOrderDescendants(*child));
    }
    return result;
}

TBlankItem* LastTabControl(const TBlankItem& item)
{
    const QList<TBlankItem*> descendants = TabOrderDescendants(item);
    for (auto it = descendants.rbegin(); it != descendants.rend(); ++it)
        if (TakesTab(*it))
            return *it;
    return nullptr;
}

TBlankFrame::TBlankFrame(QObject* parent) : TBlankItem(parent)
{
}

TBlankFrame::~TBlankFrame() = default;

void TBlankFrame::BuildLayout(const QString& name, const TBlankClassRegistry& registry,
                              const TBlankHandlers& handlers, const TBlankLayoutSource& source)
{
    const std::unique_ptr<TBlankFrame> built(BuildBlankLayout<TBlankFrame>(name, registry, handlers, nullptr, source));
    // The layout root is only a temporary carrier: children moved to this frame outlive it, while
    // whatever still belongs to it is destroyed on return.
    for (TBlankItem* child : built->ChildItems())
        child->setParent(this);
    // Only the size comes from the layout; the frame stays where its page put it.
    SetBounds(Left(), Top(), built->Width(), built->Height());
}

void TBlankFrame::SetSection(TBlankSection* value)
{
    FSection.Set(value);
}

TBlankControlList& TBlankFrame::GetControls()
{
    // Sorted doubles as the cache's validity flag, so a cleared flag means refill as well as sort.
    if (!FControls.Sorted) {
        FControls.Clear();
        for (TBlankItem* child : ChildItems())
            FControls.Add(child);
        FControls.SortByPosition();
    }
    return FControls;
}

TBlankControlList& TBlankFrame::GetMembers()
{
    if (!FMembers.Sorted) {
        FMembers.Clear();
        for (TBlankItem* child : ChildItems()) {
            const IBlankSelectable* selectable = AsContract<IBlankSelectable>(child);
            // A child that names another item as its cluster is left out here, yet still takes
            // part in GetControls.
            if (selectable && selectable->GetCluster() == this)
                FMembers.Add(child);
        }
        FMembers.SortByTabOrder();
    }
    return FMembers;
}

void TBlankFrame::ChildrenChanged()
{
    FControls.Sorted = false;
    FMembers.Sorted = false;
}

TBlankItem* TBlankFrame::FirstTabControl() const
{
    for (TBlankItem* item : TabOrderDescendants(*this))
        if (TakesTab(item))
            return item;
    return nullptr;
}

QString TBlankFrame::GetLocationName() const
{
    return FLocationName.isEmpty() ? NameToLocationName(Name()) : FLocationName;
}

TBlankItem* TBlankFrame::GetCluster() const
{
    return FSection ? static_cast<TBlankItem*>(FSection.data()) : ParentItem();
}

void TBlankFrame::FillMenu(YBlankActionSink& tools)
{
    tools.AddGenericActions();
}

void TBlankFrame::PrintTo(TBlankDrawer& drawer)
{
    if (!IsVisible())
        return;
    for (TBlankItem* child : ChildItems()) {
        IBlankPrintable* printable = AsContract<IBlankPrintable>(child);
        if (!printable)
            continue;
        // Shifts the origin so that the child draws relative to its own corner; the pop must
        // follow before the next sibling.
        drawer.PushOrigin(child->Left(), child->Top());
        printable->PrintTo(drawer);
        drawer.PopOrigin();
    }
}

TXmlNode TBlankFrame::DataNode(const TXmlNode& node, bool create) const
{
    if (FDataPath.isEmpty())
        return node;
    return XmlSelectNode(node, FDataPath, create ? TXmlSelectMode::Create : TXmlSelectMode::Find);
}

void TBlankFrame::PlaceData(const TXmlNode& node, bool force)
{
    GetControls().PlaceData(DataNode(node, true), force);
}

void TBlankFrame::SaveData(const TXmlNode& node, bool force)
{
    GetControls().SaveData(DataNode(node, true), force);
}

void TBlankFrame::LoadData(const TXmlNode& node, bool force)
{
    GetControls().LoadData(DataNode(node, false), force);
}

void TBlankFrame::ClearData()
{
    GetControls().ClearData();
}

bool TBlankFrame::IsEmpty() const
{
    // GetControls may refill its cache and so is not const, though the answer leaves the data
    // untouched.
    return const_cast<TBlankFrame*>(this)->GetControls().IsEmpty();
}

void TBlankFrame::VerifyData(TBlankReportList& reports)
{
    GetControls().VerifyData(reports);
}
