#pragma once

#include "filing/document/TActivePage.h"
#include "filing/document/TLocation.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class TKindFactory;
class TPerfectWebBrowser;
class TWebPageBrowser;

// The authority's instructions for filling the document's kind, scrolled to
// the place the editor stands on. The page is written only when first shown;
// quick moves through the form scroll it once at once and once more, to the
// last place, when they stop for the timer's interval.
class TManualFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TManualFrame(QWidget* parent = nullptr);
    ~TManualFrame() override;

    // The kind makes the page; nothing is written before Load.
    void Attach(TKindFactory* kind);
    void Detach();
    // Writes the page when it has none yet and shows it at the location.
    void Load();
    void ShowLocation(YLocation* location);
    void GoToContent();
    // Writes the instructions anew for paper, with the print style and the
    // page numbers in the footer, and prints them after the print dialog.
    void Print();

    TManualPage* Page() const { return FPage.get(); }
    YLocation* Location() const { return FLocation.get(); }
    TPerfectWebBrowser& Browser() const { return *FBrowser; }
    // The hidden browser that holds the instructions while they print.
    TPerfectWebBrowser& PrintBrowser() const { return *FPrintBrowser; }
    QTimer& ScrollTimer() { return FTimer; }

private:
    void TimerFired();

    TPerfectWebBrowser* FBrowser;
    TPerfectWebBrowser* FPrintBrowser;
    std::unique_ptr<TWebPageBrowser> FPageBrowser;
    std::unique_ptr<TManualPage> FPage;
    TKindFactory* FKind = nullptr;
    PureRef<YLocation> FLocation;
    PureRef<YLocation> FPendingLocation;
    QTimer FTimer;
};
