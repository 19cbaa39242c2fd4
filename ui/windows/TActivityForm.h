#pragma once

#include "foundation/events/YActivityDisplay.h"
#include "ui/windows/TBaseForm.h"

class TActivityFrame;

// The small window that shows the busy indicator while long work runs on the
// GUI thread before the main window exists: it shows itself when the
// indicator starts and hides when it stops. The user cannot close it.
class TActivityForm : public TBaseForm, public virtual YActivityDisplay
{
    Q_OBJECT
    PURE_CLASS(TActivityForm, TBaseForm, YActivityDisplay)
public:
    explicit TActivityForm(QObject* owner);

    void StartActivity(const QString& title) override;
    void ProcessActivityMessages(YPureObject* sender) override;
    void StopActivity() override;

    TActivityFrame* GetActivityFrame() const { return FActivityFrame; }

protected:
    void DoCreate() override;
    // Centred on the screen, whoever owns it.
    void PlaceOnFirstShow() override;

private:
    TActivityFrame* FActivityFrame = nullptr;
};
