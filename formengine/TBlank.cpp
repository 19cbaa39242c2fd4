/*
 * Ties a form page to the XML of a document: it builds a box of items from a layout, loads a
 * location's node into it, and saves the changes back. ShowLocation sets the current location,
 * from which saving, checking and locating items start. The box reports through two callbacks: one
 * updates the selected location, the other marks the page modified and may save at once. Items can
 * also post events, which the receiver, as the box's parent, passes to the page.
 */
#include "formengine/TBlank.h"

#include "formengine/BlankPageClasses.h"

#include "filing/document/TDocument.h"
#include "filing/document/TDocumentReportList.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/layout/TBlankLayoutBuilder.h"
#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "foundation/system/MachineSettings.h"
#include "foundation/system/VexCommon.h"

#include <QCoreApplication>

// The page's end of the Qt object tree: the box's parent, which receives
// message 1123 for the page.
class TBlank::TReceiver : public QObject
{
public:
    explicit TReceiver(TBlank& page) : FPage(page) {}
    TBlank& Page() const { return FPage; }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != TBlankControlEvent::EventType)
            return QObject::event(event);
        auto* message = static_cast<TBlankControlEvent*>(event);
        // A message that no longer has a control counts as handled and does not reach the page.
        if (!message->Control)
            return true;
        // An error of the page must not cross Qt's event loop.
        GuardedCall(FPage.ClassName(), [&] {
            FPage.HandleControlMessage(message->Code, message->Control);
        });
        return true;
    }

private:
    TBlank& FPage;
};

TBlank::TBlank()
    : FReceiver(std::make_unique<TReceiver>(*this)), FCurrentLocation(PureNew<TLocation>()),
      FSelectedLocation(PureNew<TLocation>()),
      FSmoothTracking(RegReadBoolDef(QStringLiteral("Software\\Orbo\\Dokalis"), QStringLiteral("BlankSmoothTracking"),
                                     true))
{
}

TBlank::~TBlank()
{
    // The items go with the receiver; what they report on their way out
    // reaches no page any more.
    if (FBox) {
        FBox->OnSelectedChange = nullptr;
        FBox->OnDataChange = nullptr;
    }
}

TBlankBox& TBlank::Box()
{
    // FBox is null until the first call, so the other methods go through Box() and not through the
    // field.
    if (!FBox)
        BuildBox();
    return *FBox;
}

void TBlank::BuildBox()
{
    TBlankHandlers handlers;
    AddHandlers(handlers);
    FBox = BuildBlankLayout<TBlankBox>(LayoutName(), LayoutClasses(), handlers, FReceiver.get(), LayoutSource());
    // The callbacks are attached only after the layout is built and FBox is set: nothing reported
    // during the build reaches the page, and the handlers can use Box() without starting a second
    // build.
    FBox->OnSelectedChange = [this](QObject*, TChangeOrigin origin) { BoxSelectedChange(origin); };
    FBox->OnDataChange = [this](QObject*, bool save) { BoxDataChange(save); };
}

QString TBlank::LayoutName() const
{
    return ClassName();
}

TBlankLayoutSource TBlank::LayoutSource() const
{
    return ResourceLayoutSource;
}

const TBlankClassRegistry& TBlank::LayoutClasses() const
{
    return BlankClasses();
}

void TBlank::AddHandlers(TBlankHandlers&)
{
}

void TBlank::SetEditMode(bool editMode)
{
    Box().SetEditMode(editMode);
}

void TBlank::HandleControlMessage(int, QObject*)
{
}

void TBlank::ShowLocation(YLocation* location)
{
    FCurrentLocation->Assign(location);
    // Both locations drop the item's path: the current one names the page's data only, and the
    // selected one starts without an item.
    FCurrentLocation->GetPagePath().Clear();
    FSelectedLocation->Assign(location);
    FSelectedLocation->GetPagePath().Clear();
    Box().LoadData(FCurrentLocation->GetNode(), false);
    // Cleared after the load, because a change reported while loading would set it.
    FModified = false;
}

void TBlank::SaveData()
{
    TBlankBox& box = Box();
    // The order matters: the edit in progress is committed first so that it is saved too, then
    // PlaceData creates the XML structure that SaveData fills.
    box.CommitSelected();
    const TXmlNode node = FCurrentLocation->GetNode();
    box.PlaceData(node, false);
    box.SaveData(node, false);
    if (TDocument* document = FCurrentLocation->GetDocument()) {
        document->PageDataSaved(FCurrentLocation.get());
        document->Changed(0);
    }
    // Cleared last, so a save that throws leaves the page modified and SaveIfModified tries again.
    FModified = false;
}

void TBlank::SaveIfModified()
{
    if (FModified)
        SaveData();
}

void TBlank::VerifyPage(TDocumentReportList& reports, const QString& place)
{
    TBlankBox& box = Box();
    TBlankReportList found;
    box.VerifyData(found);
    if (found.GetCount() > 1) {
        QList<const QObject*> tabOrder;
        for (TBlankItem* item : box.TabOrderList())
            tabOrder.append(item);
        found.SortByTabOrder(tabOrder);
    }
    for (int i = 0; i < found.GetCount(); ++i) {
        const TBlankReport& report = found.Items(i);
        // Each report gets its own copy, since LocateControl changes the location it is given. A
        // report without an item keeps the location of the whole page.
        PureRef<YLocation> location = FCurrentLocation->CopyLocation();
        auto* control = qobject_cast<TBlankItem*>(const_cast<QObject*>(report.Control));
        if (control)
            LocateControl(location.get(), control);
        reports.Add(TDocumentReport::CreateMessage(report.Kind, place, location, report.Text));
    }
}

void TBlank::LocateControl(YLocation* location, TBlankItem* control)
{
    TParametrizedPath path;
    path.SetText(Box().GetLocationPath(control));
    location->SetPagePath(path);
    location->SetCaption(GetFriendlyNameOf(control));
}

// Null when the path is not empty and no item answers to it.
TBlankItem* TBlank::ControlAt(const QString& path)
{
    TBlankBox& box = Box();
    // An empty page path names the page itself.
    return path.isEmpty() ? &box : box.FindControlByLocationPath(&box, path);
}

void TBlank::SelectLocation(YLocation* location)
{
    FSelectedLocation->Assign(location);
    TBlankItem* control = ControlAt(location->GetPagePath().GetText());
    // The box itself is not selectable here, so a path to the page, like one that finds nothing,
    // passes null.
    Box().SelectControlEx(control == &Box() ? nullptr : control, TChangeOrigin::coExternal);
}

bool TBlank::IsLocationShown(YLocation* location)
{
    if (!location->IsSamePage(FCurrentLocation.get()))
        return false;
    TBlankBox& box = Box();
    TBlankItem* control = ControlAt(location->GetPagePath().GetText());
    if (!control)
        return false;
    // One hidden item on the way up to the box hides the location, so a visible item on a hidden
    // page is not shown. Sections are exempt: their own visibility does not count. For the box
    // itself the loop does not run and the answer is true.
    for (TBlankItem* item = control; item && item != &box; item = item->ParentItem())
        if (!item->IsVisible() && !qobject_cast<TBlankSection*>(item))
            return false;
    return true;
}

void TBlank::GetVisibleLocation(YLocation* location)
{
    TBlankPage* page = Box().GetCurrentPage();
    if (!page) {
        location->Clear();
        return;
    }
    location->Assign(FCurrentLocation.get());
    LocateControl(location, page);
}

QString TBlank::GetItemCaption(const QString& path)
{
    return GetFriendlyNameOf(ControlAt(path));
}

void TBlank::FillTools(YBlankActionSink& tools)
{
    TBlankBox& box = Box();
    if (box.Selected())
        box.FillMenuOf(box.Selected(), tools);
}

void TBlank::PostToolsCommand(int command, YLocation* location)
{
    if (!FCommandTarget)
        return;
    // The event is delivered after this call returns, so it carries a reference to the page and
    // its own copy of the location, which the caller may change meanwhile. Qt deletes the event.
    QCoreApplication::postEvent(
        FCommandTarget,
        new TToolsCommandEvent(command, PureNew<TToolsCommandParams>(PureRef<TBlank>(this), location->CopyLocation())));
}

const TPureObjectClass* TBlank::PageClass() const
{
    return FindBlankClass(ClassName());
}

QString TBlank::TemplateAnchor(TBlankItem* item)
{
    // Built from the page class and the item's path alone, so the anchor does not depend on the
    // document being shown.
    const PureRef<TLocation> location = PureNew<TLocation>();
    location->SetPageClass(PageClass());
    TParametrizedPath path;
    path.SetText(Box().GetLocationPath(item));
    location->SetPagePath(path);
    return QStringLiteral("<a id=\"%1\"></a><!-- %2 -->")
        .arg(HtmlEscape(location->GetPageText()), GetFriendlyNameOf(item).replace(QStringLiteral("--"), QStringLiteral("- -")));
}

void TBlank::AddTemplateMembers(IBlankCluster& cluster, QStringList& lines)
{
    for (TBlankItem* member : cluster.GetMembers().Items()) {
        auto* selectable = AsContract<IBlankSelectable>(member);
        if (!selectable)
            continue;
        // A cluster is selectable too, so this test has to come before the plain item's branch.
        // Its members follow its anchor, depth first; only plain items get a heading.
        if (auto* inner = AsContract<IBlankCluster>(member)) {
            lines << QString() << QString() << TemplateAnchor(member) << QString();
            AddTemplateMembers(*inner, lines);
            lines << QString();
        } else {
            lines << QStringLiteral("<div class=\"Item\">") << TemplateAnchor(member)
                  << QStringLiteral("<h4>%1</h4>").arg(HtmlEscape(selectable->GetFriendlyName())) << QString()
                  << QStringLiteral("</div>");
        }
        lines << QString();
    }
}

void TBlank::ExportManualTemplate(const QString& fileName)
{
    TBlankBox& box = Box();
    QStringList lines{TemplateAnchor(&box)};
    AddTemplateMembers(box, lines);
    WriteFileText(fileName, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TBlank::BoxSelectedChange(TChangeOrigin origin)
{
    // Updated before the callback, so that a handler reading the selected location finds the new
    // item.
    LocateControl(FSelectedLocation.get(), Box().Selected());
    if (OnSelectedChange)
        OnSelectedChange(this, origin);
}

void TBlank::BoxDataChange(bool save)
{
    // Set before the save, which clears it again; the other way round a saved page would stay
    // modified.
    FModified = true;
    if (save)
        SaveData();
}

TBlank* FindParentBlank(QObject* control)
{
    for (QObject* object = control; object; object = object->parent())
        if (auto* receiver = dynamic_cast<TBlank::TReceiver*>(object))
            return &receiver->Page();
    return nullptr;
}

void PostToBlank(int code, QObject* control)
{
    // A control outside any page posts nothing. Events still waiting when the page goes are
    // dropped by Qt together with the receiver.
    if (TBlank* page = FindParentBlank(control))
        QCoreApplication::postEvent(page->FReceiver.get(), new TBlankControlEvent(code, control));
}
