/*
 * Joins a page that writes the receipt as HTML with the browser that displays it. Activation
 * writes the page from the submitter's present state and shows it, while printing uses the page
 * last written. The page works through a browser adapter that is attached in the constructor and
 * detached in the destructor.
 */
#include "shell/general/TGeneralIsdsDeliveryFrame.h"

#include "filing/editor/TWebPageBrowser.h"
#include "shell/general/TGeneralIsdsDeliveryPage.h"
#include "shell/general/TGeneralIsdsSubmitter.h"
#include "ui/commands/TMethodUserCommand.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/html/TPerfectWebBrowser.h"

// The browser must exist before the adapter that refers to it. The page gets a plain pointer to
// the submitter, which FSubmitter keeps alive for as long as the page exists.
TGeneralIsdsDeliveryFrame::TGeneralIsdsDeliveryFrame(PureRef<TGeneralIsdsSubmitter> submitter, QObject* owner)
    : TMessageDocumentFrame(owner)
    , FSubmitter(std::move(submitter))
    , FBrowser(new TPerfectWebBrowser(GetContentFrame()))
    , FPageBrowser(std::make_unique<TWebPageBrowser>(*FBrowser))
    , FPage(std::make_unique<TGeneralIsdsDeliveryPage>(FSubmitter.get()))
{
    FBrowser->SetDocumentPopupMenuEnabled(false);
    FBrowser->setGeometry(GetContentFrame()->rect());
    FPage->AttachBrowser(FPageBrowser.get());
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    commands->Add(PureNew<TMethodUserCommand>(nullptr, TUserCommandMethod(this, &TGeneralIsdsDeliveryFrame::PrintPage),
                                              QStringLiteral("Tisknout"), QStringLiteral("Tisk doručenky"), QString(),
                                              true, false)
                      .get());
    GetMenuFrame()->SetCommands(commands->FreezeCommands());
}

// The page lets go of the browser before the browser goes.
TGeneralIsdsDeliveryFrame::~TGeneralIsdsDeliveryFrame()
{
    FPage->DetachBrowser();
}

void TGeneralIsdsDeliveryFrame::Activate()
{
    FPage->WriteContent();
    FPage->Show();
}

bool TGeneralIsdsDeliveryFrame::ShowsTab(YMessageTab* tab)
{
    // A null tab matches nothing and never reaches the comparison.
    return tab && FSubmitter->Equals(tab);
}

void TGeneralIsdsDeliveryFrame::PrintPage()
{
    // Printing can be asked for before the tab was ever activated; the page is then written first.
    if (!FPage->HasFile())
        Activate();
    FPage->Print(true);
}

void TGeneralIsdsDeliveryFrame::PrintTo(QPrinter& printer)
{
    if (!FPage->HasFile())
        Activate();
    // An empty header or footer is handed over as one space, never as empty text.
    FBrowser->PrintTo(printer, FPage->Header.isEmpty() ? QStringLiteral(" ") : FPage->Header,
                      FPage->Footer.isEmpty() ? QStringLiteral(" ") : FPage->Footer);
}

void TGeneralIsdsDeliveryFrame::resizeEvent(QResizeEvent* event)
{
    TMessageDocumentFrame::resizeEvent(event);
    // No layout manages the browser, so it takes the content frame's rectangle by hand after the
    // base class has handled the event.
    FBrowser->setGeometry(GetContentFrame()->rect());
}
