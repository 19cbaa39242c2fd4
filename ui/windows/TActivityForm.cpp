/*
 * Wraps a TActivityFrame in a top-level window and forwards the activity calls to it. DoCreate
 * makes the frame, so it must have run before those calls; afterwards the frame's callback shows
 * and hides the window.
 */
#include "ui/windows/TActivityForm.h"

#include "ui/windows/TActivityFrame.h"

#include <QScreen>

TActivityForm::TActivityForm(QObject* owner) : TBaseForm(owner)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    resize(650, 490);
}

void TActivityForm::StartActivity(const QString& title)
{
    FActivityFrame->Start(title);
}

void TActivityForm::ProcessActivityMessages(YPureObject*)
{
    FActivityFrame->ProcessMessages();
}

void TActivityForm::StopActivity()
{
    FActivityFrame->Stop();
}

void TActivityForm::DoCreate()
{
    TBaseForm::DoCreate();
    FActivityFrame = PureNew<TActivityFrame>(this).get();
    FActivityFrame->move(0, 0);
    // isHidden reads the frame's own flag, so the frame counts as shown while this window is still
    // hidden.
    FActivityFrame->OnVisibleChanged = [this](TActivityFrame* frame) { setVisible(!frame->isHidden()); };
    setFixedSize(FActivityFrame->size());
    setWindowTitle(QStringLiteral("Dokalis"));
    SetBorderCloseEnabled(false);
}

void TActivityForm::PlaceOnFirstShow()
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}
