/*
 * Ties the check list, the outcome list and the band beside the title into one pane at the bottom.
 * FCheckPending decides whether opening the pane runs a check: closing sets it, and UpdateTabState
 * uses it up once the check tab is open. RunCheck passes FLocation and the progress sink to the
 * frame, and the sink calls back to move the progress bar. A place chosen in either list is copied
 * to FLocation and then announced through OnLocationChange, unless it is empty.
 */
#include "filing/editor/TVerifySideBar.h"

#include "filing/editor/TOutcomeFrame.h"
#include "filing/editor/TVerifyFrame.h"
#include "ui/controls/TAngleLabel.h"
#include "ui/controls/TBox.h"
#include "ui/windows/TPerfectPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>

// The pane as the progress sink of a check; it never aborts.
class TVerifySideBar::TProgressSink : public TPureObject, public virtual YProgress
{
    PURE_CLASS(TProgressSink, TPureObject, YProgress)
public:
    explicit TProgressSink(TVerifySideBar& bar) : FBar(bar) {}

    void StepBegin(const QString&) override {}
    void Progress(const QString&, int maximum, int position, bool) override { FBar.ShowProgress(maximum, position); }
    void StepEnd(const QString&) override { FBar.FProgressBar->hide(); }

private:
    TVerifySideBar& FBar;
};

namespace {

// Fewer pages check in a blink: no bar for them.
constexpr int ProgressBarMinimum = 5;

} // namespace

TVerifySideBar::TVerifySideBar(QWidget* parent)
    : TSideBar(parent, alBottom), FFrame(new TVerifyFrame), FOutcomeHost(new QWidget), FPages(new QStackedWidget),
      FTabs(new QTabBar), FSuccessLabel(new QLabel(QStringLiteral("Nebyly nalezeny chyby"))),
      FProgressBar(new QProgressBar), FProgress(PureNew<TProgressSink>(*this)), FLocation(PureNew<TLocation>())
{
    TitleCaption()->SetText(QStringLiteral("Kontrola"));
    SetCollapsedHint(QStringLiteral("Zobrazit výsledky kontroly a zpracování (Ctrl+K)"));
    FTabs->addTab(QStringLiteral("Výsledky kontroly"));
    FTabs->addTab(QStringLiteral("Výsledky zpracování"));
    FSuccessLabel->setStyleSheet(QStringLiteral("color: #007000"));
    FSuccessLabel->hide();
    FProgressBar->hide();
    FProgressBar->setTextVisible(false);
    // The pages go in the order of the TTab values, since the tab index serves unchanged as the
    // page index.
    FPages->addWidget(FFrame);
    FPages->addWidget(FOutcomeHost);
    auto* outcomeLayout = new QVBoxLayout(FOutcomeHost);
    outcomeLayout->setContentsMargins(0, 0, 0, 0);
    FOutcome = new TOutcomeFrame(FOutcomeHost);
    outcomeLayout->addWidget(FOutcome);

    // What a check says shows on the band beside the title, where a
    // collapsed pane still shows it.
    FSuccessLabel->setParent(BandBox());
    FProgressBar->setParent(BandBox());
    FProgressBar->setFixedSize(150, 12);
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(FTabs);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(FPages);

    FSuccessTimer.setInterval(5000);
    FSuccessTimer.setSingleShot(true);
    connect(&FSuccessTimer, &QTimer::timeout, FSuccessLabel, &QWidget::hide);
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged. From here on a tab change can start the pending check or load the outcome
    // before the page is turned.
    connect(FTabs, &QTabBar::currentChanged, this, [this](int index) {
        UpdateTabState(IsExpanded(), static_cast<TTab>(index));
        FPages->setCurrentIndex(index);
    });
    FFrame->OnLocationChange = [this](TVerifyFrame*) { FrameLocationChanged(); };
    FFrame->OnGoToPage = [this](TVerifyFrame*, bool focusFirst) {
        if (OnGoToPage && !FFrame->Location()->IsEmpty())
            OnGoToPage(this, focusFirst);
    };
    FOutcome->OnLocationChange = [this](TOutcomeFrame*) {
        FLocation->Assign(FOutcome->Location());
        if (!FLocation->IsEmpty() && OnLocationChange)
            OnLocationChange(this);
    };
    FOutcome->OnGoToPage = [this](TOutcomeFrame*, bool focusFirst) {
        if (OnGoToPage)
            OnGoToPage(this, focusFirst);
    };
}

TVerifySideBar::~TVerifySideBar() = default;

YProgress& TVerifySideBar::Progress() const
{
    return *FProgress;
}

void TVerifySideBar::Attach(YPvsSubmission* submission, TDocument* document)
{
    FFrame->Attach(document);
    if (submission)
        FOutcome->Attach(submission, document);
    const bool rejected = submission && submission->GetState().StateClass == TSubmissionStateClass::Rejected;
    SelectTab(rejected ? OutcomeTab : CheckTab);
    // A pane that is already open gets no ExpandedChanging, so the check of the new document
    // starts here; a closed pane checks when it is next opened on the check tab.
    if (IsExpanded() && ActiveTab() == CheckTab) {
        FCheckPending = true;
        UpdateTabState(true, CheckTab);
    }
}

void TVerifySideBar::Detach()
{
    FOutcome->Detach();
    FFrame->Detach();
}

void TVerifySideBar::ShowLocation(YLocation* location)
{
    FLocation->Assign(location);
    FOutcome->ShowLocation(location);
}

void TVerifySideBar::ShowOutcome()
{
    // The tab is chosen before the pane opens, so that the opening finds the outcome tab and
    // starts no check. The load at the end serves a pane already open on this tab, where neither
    // call changes anything.
    SelectTab(OutcomeTab);
    SetExpanded(true);
    FOutcome->Load(FProgress.get());
}

TReportKind TVerifySideBar::Verify(TReportKind minimum, bool focusFirst)
{
    const TReportKind result = RunCheck();
    if (result < minimum)
        return result;
    // The check has just run. The flag is cleared before the tab and the pane change, or opening
    // the pane would run it a second time; below the minimum it stays as it was.
    FCheckPending = false;
    SelectTab(CheckTab);
    SetExpanded(true);
    if (focusFirst)
        FFrame->FocusFirst();
    return result;
}

void TVerifySideBar::SelectTab(TTab tab)
{
    if (ActiveTab() != tab)
        FTabs->setCurrentIndex(tab);
}

TVerifySideBar::TTab TVerifySideBar::ActiveTab() const
{
    return static_cast<TTab>(FTabs->currentIndex());
}

void TVerifySideBar::FocusActive()
{
    if (ActiveTab() == OutcomeTab)
        FOutcomeHost->setFocus();
    else
        FFrame->Tree().setFocus();
}

TReportKind TVerifySideBar::RunCheck()
{
    FSuccessLabel->hide();
    const TReportKind result = FFrame->Check(FLocation.get(), FProgress.get());
    if (result < rkWarning) {
        PlaceOnBand(FSuccessLabel);
        FSuccessLabel->show();
        // Starting a running timer begins its interval anew, so a second clean check 3 seconds
        // after the first keeps the label up for another 5.
        FSuccessTimer.start();
    }
    return result;
}

void TVerifySideBar::PlaceOnBand(QWidget* widget) const
{
    // Sized first, because the height enters the position. A title ending at x 80 and centred on y
    // 12 puts a label 16 high at x 92, y 4.
    widget->adjustSize();
    const QRect title = TitleBox()->geometry();
    widget->move(title.right() + 12, title.center().y() - widget->height() / 2);
}

void TVerifySideBar::UpdateTabState(bool expanded, TTab tab)
{
    if (expanded && tab == CheckTab && FCheckPending) {
        // Cleared before the check, so that a nested call does not start another. Opening on the
        // outcome tab leaves the flag set, and the check then waits for the switch to the check
        // tab.
        FCheckPending = false;
        RunCheck();
    }
    FFrame->setEnabled(expanded && tab == CheckTab);
    FOutcomeHost->setEnabled(expanded && tab == OutcomeTab);
    if (expanded && tab == OutcomeTab)
        FOutcome->Load(FProgress.get());
}

void TVerifySideBar::ExpandedChanging(bool newState)
{
    TSideBar::ExpandedChanging(newState);
    if (!newState)
        FCheckPending = true;
    UpdateTabState(newState, ActiveTab());
}

void TVerifySideBar::ShowProgress(int maximum, int position)
{
    if (maximum < ProgressBarMinimum)
        return;
    FProgressBar->setMaximum(maximum);
    FProgressBar->setValue(position);
    PlaceOnBand(FProgressBar);
    FProgressBar->show();
}

void TVerifySideBar::FrameLocationChanged()
{
    // An empty place still overwrites FLocation, but the owner is not told of it.
    FLocation->Assign(FFrame->Location());
    if (!FLocation->IsEmpty() && OnLocationChange)
        OnLocationChange(this);
}
