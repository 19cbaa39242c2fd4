#pragma once

#include "filing/document/TBlankReport.h"
#include "filing/document/TLocation.h"
#include "filing/offices/YProgress.h"
#include "store/TPvsSubmission.h"
#include "ui/windows/TSideBar.h"

#include <QTimer>
#include <functional>

class QLabel;
class QProgressBar;
class QStackedWidget;
class QTabBar;
class TDocument;
class TOutcomeFrame;
class TVerifyFrame;

// The editor's check pane below the page: the reports of the last check on
// its first tab, the authority's processing results on its second. A check
// runs each time the pane is opened on its check tab after it was closed,
// and at the first opening; a clean check says so for a few seconds. Long
// checks show their progress.
class TVerifySideBar : public TSideBar
{
    Q_OBJECT
public:
    enum TTab : std::uint8_t { CheckTab = 0, OutcomeTab = 1 };

    explicit TVerifySideBar(QWidget* parent);
    ~TVerifySideBar() override;

    void Attach(YPvsSubmission* submission, TDocument* document);
    void Detach();
    void ShowLocation(YLocation* location);
    // Opens the pane on the authority's processing results.
    void ShowOutcome();
    // Checks; when the result reaches the minimum severity the pane opens on
    // its check tab (focusing the first report with focusFirst).
    TReportKind Verify(TReportKind minimum, bool focusFirst);
    void SelectTab(TTab tab);
    TTab ActiveTab() const;
    // The keyboard to the list of the open tab.
    void FocusActive();
    YLocation* Location() const { return FLocation.get(); }

    TVerifyFrame& Frame() const { return *FFrame; }
    // The place of the outcome frame.
    QWidget& OutcomeHost() const { return *FOutcomeHost; }
    TOutcomeFrame& Outcome() const { return *FOutcome; }
    QLabel& SuccessLabel() const { return *FSuccessLabel; }
    QProgressBar& ProgressBar() const { return *FProgressBar; }
    QTimer& SuccessTimer() { return FSuccessTimer; }
    YProgress& Progress() const;

    std::function<void(TVerifySideBar* sender)> OnLocationChange;
    std::function<void(TVerifySideBar* sender, bool focusFirst)> OnGoToPage;

protected:
    void ExpandedChanging(bool newState) override;

private:
    class TProgressSink;

    TReportKind RunCheck();
    // Beside the band's title, centred on it.
    void PlaceOnBand(QWidget* widget) const;
    void UpdateTabState(bool expanded, TTab tab);
    void ShowProgress(int maximum, int position);
    void FrameLocationChanged();

    TVerifyFrame* FFrame;
    QWidget* FOutcomeHost;
    TOutcomeFrame* FOutcome = nullptr;
    QStackedWidget* FPages;
    QTabBar* FTabs;
    QLabel* FSuccessLabel;
    QProgressBar* FProgressBar;
    QTimer FSuccessTimer;
    PureRef<TProgressSink> FProgress;
    PureRef<YLocation> FLocation;
    bool FCheckPending = true;
};
