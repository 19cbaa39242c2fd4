#include "shell/TDeferredActivityForm.h"

void TDeferredActivityForm::StartActivity(const QString& title)
{
    Form().StartActivity(title);
}

// A form that never started shows nothing, so it would have nothing to process.
void TDeferredActivityForm::ProcessActivityMessages(YPureObject* sender)
{
    if (FForm)
        FForm->ProcessActivityMessages(sender);
}

void TDeferredActivityForm::StopActivity()
{
    if (FForm)
        FForm->StopActivity();
}

TActivityForm& TDeferredActivityForm::Form()
{
    if (!FForm)
        FForm = PureNew<TActivityForm>(ReferenceCountedOwner());
    return *FForm;
}
