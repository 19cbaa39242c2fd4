/*
 * Shows one kind's instructions in a browser and keeps them at the editor's place. Attach makes
 * the page, Load writes it, and from then on ShowLocation and the timer scroll it; moves reach the
 * page only once it has a file. Printing goes through a second page and browser, so the shown page
 * is not touched.
 */
#include "filing/editor/TManualFrame.h"

#include "filing/editor/TWebPageBrowser.h"
#include "filing/kinds/TKindFactory.h"
#include "ui/controls/WaitCursor.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QApplication>
#include <QVBoxLayout>

TManualFrame::TManualFrame(QWidget* parent)
    : QWidget(parent), FBrowser(new TPerfectWebBrowser(this)), FPrintBrowser(new TPerfectWebBrowser(this)),
      FPageBrowser(std::make_unique<TWebPageBrowser>(*FBrowser)), FLocation(PureNew<TLocation>())
{
    FPrintBrowser->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    FTimer.setInterval(200);
    connect(&FTimer, &QTimer::timeout, this, [this] { TimerFired(); });
}

TManualFrame::~TManualFrame()
{
    Detach();
}

void TManualFrame::Attach(TKindFactory* kind)
{
    Detach();
    FKind = kind;
    FPage = FKind->CreateManualPage();
    FPage->AttachBrowser(FPageBrowser.get());
    FLocation->Clear();
}

void TManualFrame::Detach()
{
    FTimer.stop();
    FPendingLocation = nullptr;
    FPage.reset();
    FKind = nullptr;
    FLocation->Clear();
}

void TManualFrame::Load()
{
    if (!FPage || FPage->HasFile())
        return;
    const TWaitCursor waitCursor;
    FPage->WriteContent();
    FPage->ShowAt(FLocation.get());
}

void TManualFrame::ShowLocation(YLocation* location)
{
    // Kept even before the page is written, so that Load can open it at the latest place.
    FLocation->Assign(location);
    if (!FPage || !FPage->HasFile())
        return;
    if (FTimer.isActive())
        FPendingLocation = location->CopyLocation();
    else
        FPage->ScrollTo(location);
    // Each move restarts the 200 ms wait: with moves at 0, 50 and 120 ms the first scrolls at
    // once, the second is dropped and the third scrolls at 320 ms.
    FTimer.start();
}

void TManualFrame::TimerFired()
{
    FTimer.stop();
    if (!FPendingLocation)
        return;
    const PureRef<YLocation> pending = std::move(FPendingLocation);
    FPage->ScrollTo(pending.get());
}

void TManualFrame::GoToContent()
{
    if (FPage && FPage->HasFile())
        FPage->GoToContent();
}

void TManualFrame::Print()
{
    // Needs only the kind, so it works before Load.
    if (!FKind)
        return;
    // The page lets go of the browser when it goes, so the browser goes last.
    TWebPageBrowser printBrowser(*FPrintBrowser);
    const std::unique_ptr<TManualPage> page = FKind->CreateManualPage();
    page->ForPrint = true;
    page->WriteContent();
    page->AttachBrowser(&printBrowser);
    page->Show();
    page->Print(true);
}
