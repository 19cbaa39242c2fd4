#pragma once

#include "filing/document/TLocation.h"
#include "ui/windows/TSideBar.h"

class QAction;
class TKindFactory;
class TManualFrame;

// The side bar of the authority's instructions for filling, on the far side
// of the page. The instructions are written only when the bar first opens.
class TManualSideBar : public TSideBar
{
    Q_OBJECT
public:
    explicit TManualSideBar(QWidget* parent);
    ~TManualSideBar() override;

    void Attach(TKindFactory* kind);
    void Detach();
    void ShowLocation(YLocation* location);

    TManualFrame& Frame() const { return *FFrame; }
    QAction& GoBackAction() const { return *FGoBack; }
    QAction& PrintAction() const { return *FPrint; }

protected:
    void ExpandedChanging(bool newState) override;
    void ExpandedChanged() override;

private:
    void Load();
    void Print();

    TManualFrame* FFrame;
    QAction* FGoBack;
    QAction* FPrint;
};
