/*
 * Runs a dialog in a local event loop and turns button clicks, keys and close requests into one
 * modal result. ShowModal waits in the loop, and SetModalResult or an accepted close ends it
 * through FModalLoop, which is set just for that time. Painting posts a message to the form, whose
 * arrival starts AfterFirstPaint once.
 */
#include "ui/windows/TPerfectForm.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "ui/windows/CloseButton.h"
#include "ui/windows/DialogKeys.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>

TPerfectForm::TPerfectForm(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
}

void TPerfectForm::SetBorderCloseEnabled(bool enabled)
{
    FBorderCloseEnabled = enabled;
    SetCloseButtonEnabled(this, enabled, Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
}

TModalResult TPerfectForm::ShowModal()
{
    if (FModalLoop)
        throw EPureError(PureFormat(QStringLiteral("Form %s is already shown modally."), objectName()));
    FModalResult = mrNone;
    const Qt::WindowModality modality = windowModality();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    FModalLoop = &loop;
    show();
    loop.exec(QEventLoop::DialogExec);
    // The loop is a local object, so the pointer is cleared before it goes out of scope.
    FModalLoop = nullptr;
    hide();
    setWindowModality(modality);
    return FModalResult;
}

void TPerfectForm::SetModalResult(TModalResult result)
{
    FModalResult = result;
    if (result == mrNone || !FModalLoop)
        return;
    hide();
    FModalLoop->quit();
}

void TPerfectForm::AfterFirstPaint()
{
}

void TPerfectForm::SystemCloseRequested()
{
}

void TPerfectForm::keyPressEvent(QKeyEvent* event)
{
    if (QAbstractButton* button = DialogKeyButton(this, event, FCancelButton))
        button->click();
    else if (IsCancelKey(event))
        RequestClose();
    else
        QWidget::keyPressEvent(event);
}

// Escape without a cancel button stands for the title bar's close button; a
// form it closes is cancelled, shown modally or not.
void TPerfectForm::RequestClose()
{
    // The close event sent by close() is not spontaneous, so closeEvent does not report the
    // request; it is reported here instead.
    GuardedCall(QStringLiteral("TPerfectForm"), [&] {
        SystemCloseRequested();
    });
    if (FBorderCloseEnabled && close() && FModalResult == mrNone)
        FModalResult = mrCancel;
}

void TPerfectForm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Repeated paints before the message arrives post no second one.
    if (FFirstPaintDone || FAfterPaintPosted)
        return;
    FAfterPaintPosted = true;
    QCoreApplication::postEvent(this, new QEvent(AfterPaintMessage));
}

void TPerfectForm::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        GuardedCall(QStringLiteral("TPerfectForm"), [&] {
            SystemCloseRequested();
        });
        // Refuses requests from the window system alone; a close() made by the program still goes
        // through.
        if (!FBorderCloseEnabled) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
    if (FModalLoop && event->isAccepted() && FModalResult == mrNone)
        SetModalResult(mrCancel);
}

bool TPerfectForm::event(QEvent* event)
{
    if (event->type() != AfterPaintMessage)
        return QWidget::event(event);
    FAfterPaintPosted = false;
    if (FFirstPaintDone)
        return true;
    // Set before the repaint below, whose paintEvent would otherwise post the message again.
    FFirstPaintDone = true;
    GuardedCall(QStringLiteral("TPerfectForm"), [&] {
        repaint();
        AfterFirstPaint();
    });
    return true;
}
