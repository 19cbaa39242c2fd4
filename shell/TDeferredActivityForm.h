#pragma once

#include "foundation/events/YActivityDisplay.h"
#include "ui/windows/TActivityForm.h"

// The busy window of work that is seldom long: made when the work first
// shows activity, so that a start with nothing to show builds no window.
class TDeferredActivityForm : public TPureObject, public virtual YActivityDisplay
{
    PURE_CLASS(TDeferredActivityForm, TPureObject, YActivityDisplay)
public:
    void StartActivity(const QString& title) override;
    void ProcessActivityMessages(YPureObject* sender) override;
    void StopActivity() override;

private:
    TActivityForm& Form();

    PureRef<TActivityForm> FForm;
};
