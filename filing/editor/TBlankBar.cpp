/*
 * Keeps one form page in step with a requested location. ShowLocation compares the request with
 * FLocation and closes, creates, reloads or merely selects; creating and reloading both end in
 * SelectInPage, which records where the page really stands. The page's edits are saved before it
 * is closed, replaced or reloaded. A document change only raises FForceReload, which the next
 * ShowLocation uses up, while selections made in the page come back through PageSelectionChanged.
 */
#include "filing/editor/TBlankBar.h"

#include "filing/document/TDocument.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidget.h"
#include "foundation/system/VexCommon.h"
#include "ui/controls/WaitCursor.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

} // namespace

TBlankBar::TBlankBar(QWidget* parent) : QWidget(parent), FLocation(PureNew<TLocation>())
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, BackgroundColor());
    setPalette(colours);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TBlankBar::~TBlankBar()
{
    Detach();
    // The frame was built on a reference to the page, so it goes while FPage still holds that
    // page; QWidget's own child cleanup would come only after FPage is gone.
    delete FPageFrame;
}

QColor TBlankBar::BackgroundColor()
{
    return QColor(0xF5, 0xF5, 0xF5);
}

void TBlankBar::Attach(TDocument* document)
{
    // Detaching first keeps a single registration even when the same document is attached again; a
    // null document just detaches.
    Detach();
    FDocument = document;
    if (FDocument)
        FDocument->AddChangeListener(TDocumentChangeListener(this, &TBlankBar::DocumentChanged));
}

void TBlankBar::Detach()
{
    if (FDocument)
        FDocument->RemoveChangeListener(TDocumentChangeListener(this, &TBlankBar::DocumentChanged));
    FDocument = nullptr;
}

void TBlankBar::DocumentChanged(TDocument*)
{
    // Nothing is reloaded here, so several changes in a row cost one reload, at the next
    // ShowLocation.
    FForceReload = true;
}

void TBlankBar::ShowLocation(YLocation* location)
{
    // Lowers the flag on every way out, early return and exception included. It also drops a
    // change reported by the saves made during this call, which would otherwise force a second
    // reload.
    const struct TClearForceReload
    {
        bool& Flag;
        ~TClearForceReload() { Flag = false; }
    } clearForceReload{FForceReload};
    if (!FForceReload && location->Equals(FLocation.get()))
        return;
    if (location->IsEmpty())
        ClosePage();
    else if (!FPage || location->GetPageClass() != FLocation->GetPageClass())
        CreatePage(location);
    else if (FForceReload || !location->IsSamePage(FLocation.get()))
        ReloadPage(location);
    else
        SelectInPage(location);
}

void TBlankBar::ClosePage()
{
    FLocation->Clear();
    if (!FPage)
        return;
    FPage->SaveIfModified();
    // The frame goes before FPage lets go of the page it refers to.
    delete FPageFrame;
    FPage = nullptr;
}

void TBlankBar::CreatePage(YLocation* location)
{
    const TWaitCursor waitCursor;
    bool hadFocus = false;
    if (FPage) {
        FPage->SaveIfModified();
        hadFocus = FPageFrame && FPageFrame->IsFocused();
    }
    // The new page stays in a local reference until its frame stands; if building it throws, FPage
    // and FPageFrame still hold the old pair.
    const PureRef<TBlank> page = CreateBlank(location->GetPageClass());
    page->SetEditMode(FEditable);
    page->OnSelectedChange = [this](TBlank* sender, TChangeOrigin origin) { PageSelectionChanged(sender, origin); };
    page->SetCommandTarget(this);
    page->ShowLocation(location);
    auto* frame = new TBlankWidget(*page, this);
    layout()->addWidget(frame);
    frame->show();
    // The old page goes only once the new one stands in its place, so that
    // nothing empty shows while the new page builds.
    delete FPageFrame;
    FPageFrame = frame;
    // This may release the old page, so it has to follow the deletion of the frame that referred
    // to it.
    FPage = page;
    SelectInPage(location);
    if (hadFocus)
        FPageFrame->FocusSelected(false);
}

void TBlankBar::ReloadPage(YLocation* location)
{
    FPage->SaveIfModified();
    FPage->ShowLocation(location);
    SelectInPage(location);
    FPageFrame->update();
}

// A place the page does not show is replaced by the page's current one, so FLocation never keeps a
// location that was not found. Both are settled before the message appears.
void TBlankBar::SelectInPage(YLocation* location)
{
    if (FPage->IsLocationShown(location)) {
        FLocation->Assign(location);
        FPage->SelectLocation(location);
        return;
    }
    FLocation->Assign(FPage->CurrentLocation());
    FPage->SelectLocation(FPage->CurrentLocation());
    MessageDialog().ExecuteFmt(QStringLiteral("<b>Položka nebyla na formuláři nalezena.</b><br>Požadovaná položka %s "
                                              "byla pravděpodobně odstraněna."),
                               {InBlueFont(HtmlEscape(location->GetCaption()))}, TMessageDialogKind::Information,
                               mbOK);
}

// FLocation follows a selection change of either origin, but only coSender is announced to the
// listener.
void TBlankBar::PageSelectionChanged(TBlank* page, TChangeOrigin origin)
{
    FLocation->Assign(page->SelectedLocation());
    if (origin == TChangeOrigin::coSender && OnLocationChange)
        OnLocationChange(this);
}

void TBlankBar::SetEditable(bool editable)
{
    FEditable = editable;
    if (FPage)
        FPage->SetEditMode(editable);
}

void TBlankBar::StorePage()
{
    if (FPage)
        FPage->SaveIfModified();
    // The save can come back through DocumentChanged; with the flag left up, the next ShowLocation
    // would reload the page from what it has just written.
    FForceReload = false;
}

bool TBlankBar::IsSelectionInView() const
{
    return FPageFrame && FPageFrame->IsSelectedVisible(true);
}

void TBlankBar::ScrollSelectionIntoView()
{
    if (FPageFrame)
        FPageFrame->ScrollSelectedIntoView();
}

void TBlankBar::FocusPage(bool firstFocusable)
{
    if (FPageFrame)
        FPageFrame->FocusSelected(firstFocusable);
}

void TBlankBar::GetCurrentItemLocation(YLocation* location) const
{
    if (FPage)
        FPage->GetVisibleLocation(location);
    else
        location->Clear();
}

void TBlankBar::FillEditTools(YBlankActionSink& tools)
{
    if (FPage)
        FPage->FillTools(tools);
}

void TBlankBar::ExportManualTemplate(const QString& fileName)
{
    if (FPage)
        FPage->ExportManualTemplate(fileName);
}

bool TBlankBar::event(QEvent* event)
{
    if (event->type() != TToolsCommandEvent::EventType)
        return QWidget::event(event);
    auto* command = static_cast<TToolsCommandEvent*>(event);
    if (OnToolsCommand)
        OnToolsCommand(command->Command, command->Params->Location.get(), command->Params->Blank.get());
    // The command counts as handled even when no OnToolsCommand is set.
    return true;
}
