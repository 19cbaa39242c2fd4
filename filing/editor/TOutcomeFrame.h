#pragma once

#include "filing/document/TActivePage.h"
#include "filing/document/TLocation.h"
#include "store/TPvsSubmission.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class TDocument;
class TPerfectWebBrowser;
class TWebPageBrowser;
class YProgress;

// The authority's processing results of a filing, on the check pane's second
// tab. A link to a form moves the editor there; the keyboard goes to the page
// only once the browser has finished with the click.
class TOutcomeFrame : public QWidget
{
    Q_OBJECT
public:
    // Posted to the frame after a form link was followed.
    static constexpr QEvent::Type GoToPageMessage = static_cast<QEvent::Type>(QEvent::User + 1095);

    explicit TOutcomeFrame(QWidget* parent = nullptr);
    ~TOutcomeFrame() override;

    // The kind makes the page when it is first loaded.
    void Attach(YPvsSubmission* submission, TDocument* document);
    void Detach();
    // Writes the page when it has none yet.
    void Load(YProgress* progress);
    void ShowLocation(YLocation* location);

    TOutcomePage* Page() const { return FPage.get(); }
    YLocation* Location() const { return FLocation.get(); }
    TPerfectWebBrowser& Browser() const { return *FBrowser; }

    std::function<void(TOutcomeFrame* sender)> OnLocationChange;
    std::function<void(TOutcomeFrame* sender, bool focusFirst)> OnGoToPage;

protected:
    bool event(QEvent* event) override;

private:
    void PageLocation(YLocation* location);
    void TimerFired();

    TPerfectWebBrowser* FBrowser;
    std::unique_ptr<TWebPageBrowser> FPageBrowser;
    std::unique_ptr<TOutcomePage> FPage;
    PureRef<YPvsSubmission> FSubmission;
    TDocument* FDocument = nullptr;
    PureRef<YLocation> FLocation;
    PureRef<YLocation> FPendingLocation;
    QTimer FTimer;
};
