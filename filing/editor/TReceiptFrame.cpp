/*
 * Shows the receipt of one filing: Attach makes the page and its tools, Load writes the content on
 * the first showing, and Detach takes both away before another filing comes or the frame goes.
 */
#include "filing/editor/TReceiptFrame.h"

#include "filing/editor/TKindTools.h"
#include "filing/editor/TWebPageBrowser.h"
#include "filing/kinds/TKindFactory.h"
#include "ui/controls/WaitCursor.h"

TReceiptFrame::TReceiptFrame(QWidget* parent)
    : TPageFrame(QStringLiteral("KindTools:ReceiptToolBar"), 148,
                 QStringLiteral("Načítání a ověřování údajů doručenky..."), parent)
{
}

TReceiptFrame::~TReceiptFrame()
{
    Detach();
}

void TReceiptFrame::Attach(YPvsSubmission* submission)
{
    Detach();
    TKindFactory* kind = submission->GetKind()->AsObject<TKindFactory>();
    FPage = kind->CreateReceiptPage();
    FPage->Mode = TReceiptMode::Screen;
    FPage->Submission = PureRef<YPvsSubmission>(submission);
    FPage->OnShowOutcome = [this](TActivePage*) {
        if (OnShowOutcome)
            OnShowOutcome(this);
    };
    const PureRef<YKindTools> tools = kind->CreateTools();
    PureRef<TKindTools> kindTools(tools->AsObject<TKindTools>());
    kindTools->SetSubmission(submission);
    InsertTools(std::move(kindTools));
}

void TReceiptFrame::Detach()
{
    RemoveTools();
    FPage.reset();
}

void TReceiptFrame::Load()
{
    // A page that already has its file stays as it is, so returning to the tab writes nothing
    // again.
    if (!FPage || FPage->HasFile())
        return;
    SetWaiting(true);
    // The destructor ends the waiting state even when writing or showing the page raises.
    struct TEndWaiting
    {
        TReceiptFrame* Frame;
        ~TEndWaiting() { Frame->SetWaiting(false); }
    } endWaiting{this};
    TWaitCursor wait;
    FPage->WriteContent();
    FPage->AttachBrowser(&PageBrowser());
    FPage->Show();
}
