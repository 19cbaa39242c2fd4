/*
 * Shows a filing's results and carries locations both ways. The editor's moves come in through
 * ShowLocation, which thins them out with a timer; links followed in the page come in through
 * PageLocation, which tells the listener at once and asks for the focus later by a posted event.
 * Attach only remembers the filing and the document; Load makes and writes the page from them.
 */
#include "filing/editor/TOutcomeFrame.h"

#include "filing/editor/TWebPageBrowser.h"
#include "filing/kinds/TKindFactory.h"
#include "ui/controls/WaitCursor.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QCoreApplication>
#include <QVBoxLayout>

TOutcomeFrame::TOutcomeFrame(QWidget* parent)
    : QWidget(parent),
      FBrowser(new TPerfectWebBrowser(this)),
      FPageBrowser(std::make_unique<TWebPageBrowser>(*FBrowser)),
      FLocation(PureNew<TLocation>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    FBrowser->SetDocumentPopupMenuEnabled(false);
    FTimer.setInterval(200);
    connect(&FTimer, &QTimer::timeout, this, [this] { TimerFired(); });
}

TOutcomeFrame::~TOutcomeFrame()
{
    Detach();
}

void TOutcomeFrame::Attach(YPvsSubmission* submission, TDocument* document)
{
    // Drops the page made for the previous filing; Load would otherwise take it as already
    // written.
    Detach();
    FSubmission = PureRef<YPvsSubmission>(submission);
    FDocument = document;
}

void TOutcomeFrame::Detach()
{
    FTimer.stop();
    FPendingLocation = nullptr;
    FPage.reset();
    FSubmission = nullptr;
    FDocument = nullptr;
    FLocation->Clear();
}

// The page is made at the first showing: kinds without processing results
// never make one.
void TOutcomeFrame::Load(YProgress* progress)
{
    if (!FSubmission || (FPage && FPage->HasFile()))
        return;
    TWaitCursor wait;
    // A page left without a file by an earlier attempt is kept and only written again.
    if (!FPage) {
        FPage = FSubmission->GetKind()->AsObject<TKindFactory>()->CreateOutcomePage();
        FPage->Submission = FSubmission;
        FPage->Document = FDocument;
        FPage->OnLocation = [this](TActivePage*, YLocation* location) { PageLocation(location); };
        FPage->AttachBrowser(FPageBrowser.get());
    }
    FPage->WriteContent(progress);
    FPage->Show();
}

// A burst of moves reaches the page once at once and once at its end.
void TOutcomeFrame::ShowLocation(YLocation* location)
{
    FLocation->Assign(location);
    if (!FPage || !FPage->HasFile())
        return;
    // While the timer runs only the latest place is kept; a further move replaces it and starts
    // the 200 ms over.
    if (FTimer.isActive())
        FPendingLocation = location->CopyLocation();
    else
        FPage->ShowLocation(location);
    FTimer.start();
}

void TOutcomeFrame::TimerFired()
{
    FTimer.stop();
    if (!FPendingLocation)
        return;
    const PureRef<YLocation> pending = std::move(FPendingLocation);
    FPage->ShowLocation(pending.get());
}

void TOutcomeFrame::PageLocation(YLocation* location)
{
    // Stored first, as the listener gets only the frame and can read the place from Location().
    FLocation->Assign(location);
    if (OnLocationChange)
        OnLocationChange(this);
    // Qt owns the posted event and delivers it from the event loop, or drops it if the frame is
    // destroyed first.
    QCoreApplication::postEvent(this, new QEvent(GoToPageMessage));
}

bool TOutcomeFrame::event(QEvent* event)
{
    if (event->type() != GoToPageMessage)
        return QWidget::event(event);
    if (OnGoToPage)
        OnGoToPage(this, false);
    return true;
}
