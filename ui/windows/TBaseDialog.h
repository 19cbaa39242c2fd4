#pragma once

#include "ui/windows/TBaseForm.h"

class YBaseDialog : public virtual YPureObject
{
    PURE_INTERFACE("{33E59399-6694-4604-AD22-F66A19398A55}")
};

// The base of the modal dialogs: a window of fixed size whose title bar
// offers only the system menu and the close button.
class TBaseDialog : public TBaseForm, public virtual YBaseDialog
{
    Q_OBJECT
    PURE_CLASS(TBaseDialog, TBaseForm, YBaseDialog)
public:
    explicit TBaseDialog(QObject* owner);

protected:
    void showEvent(QShowEvent* event) override;
};
