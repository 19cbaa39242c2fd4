/*
 * Puts the instructions frame under a tool bar in a collapsible side bar and decides when the
 * frame loads: at Attach if the bar is open, otherwise when it is next expanded. Location changes
 * and detaching pass straight to the frame. Loading and printing, the steps that write pages, run
 * inside GuardedCall.
 */
#include "filing/editor/TManualSideBar.h"

#include "filing/editor/TManualFrame.h"
#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "ui/controls/TAngleLabel.h"
#include "ui/html/TPerfectWebBrowser.h"
#include "ui/windows/TPerfectPanel.h"

#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

// The frame has no parent here; adding it to the main panel's layout below makes the panel its
// owner.
TManualSideBar::TManualSideBar(QWidget* parent) : TSideBar(parent, alRight), FFrame(new TManualFrame)
{
    TitleCaption()->SetText(QStringLiteral("Pokyny"));
    TitleCaption()->SetAngle(90);
    SetCollapsedHint(QStringLiteral("Zobrazit pokyny k vyplnění (F1)"));
    auto* toolBar = new QToolBar;
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FGoBack = toolBar->addAction(QStringLiteral("Zpět"), &FFrame->Browser(), &TPerfectWebBrowser::NavigateBack);
    FGoBack->setToolTip(QStringLiteral("Přejít zpět v pokynech k vyplnění"));
    // There is nothing to go back to yet; from here on the browser's backwardAvailable signal
    // switches the action.
    FGoBack->setEnabled(false);
    connect(&FFrame->Browser(), &QTextBrowser::backwardAvailable, FGoBack, &QAction::setEnabled);
    toolBar->addAction(QStringLiteral("Obsah"), FFrame, &TManualFrame::GoToContent)
        ->setToolTip(QStringLiteral("Přejít na obsah pokynů k vyplnění"));
    toolBar->addAction(QStringLiteral("Hledat..."), &FFrame->Browser(), &TPerfectWebBrowser::ShowFindDialog)
        ->setToolTip(QStringLiteral("Hledat v pokynech k vyplnění"));
    FPrint = toolBar->addAction(QStringLiteral("Tisknout..."), this, &TManualSideBar::Print);
    FPrint->setToolTip(QStringLiteral("Tisknout pokyny k vyplnění"));
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(FFrame);
    FFrame->setEnabled(false);
}

TManualSideBar::~TManualSideBar() = default;

void TManualSideBar::Attach(TKindFactory* kind)
{
    FFrame->Attach(kind);
    if (IsExpanded())
        Load();
}

void TManualSideBar::Detach()
{
    FFrame->Detach();
}

void TManualSideBar::ShowLocation(YLocation* location)
{
    // Passed on while collapsed too, so the frame knows the place when the bar opens.
    FFrame->ShowLocation(location);
}

void TManualSideBar::ExpandedChanging(bool newState)
{
    TSideBar::ExpandedChanging(newState);
    // A disabled frame takes no keyboard focus while the bar is collapsed.
    FFrame->setEnabled(newState);
}

void TManualSideBar::ExpandedChanged()
{
    TSideBar::ExpandedChanged();
    // Runs at each opening, but the frame returns at once when its page already has a file or
    // nothing is attached.
    if (IsExpanded())
        Load();
}

void TManualSideBar::Print()
{
    GuardedCall(QStringLiteral("TManualSideBar"), [&] {
        FFrame->Print();
    });
}

// Missing instructions are the user's to know about, not the bar's to stop.
void TManualSideBar::Load()
{
    GuardedCall(QStringLiteral("TManualSideBar"), [&] {
        FFrame->Load();
    });
}
