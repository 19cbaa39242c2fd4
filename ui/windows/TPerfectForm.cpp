#include "ui/windows/TPerfectForm.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>

TPerfectForm::TPerfectForm(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
}

void TPerfectForm::SetBorderCloseEnabled(bool enabled)
{
    FBorderCloseEnabled = enabled;
    Qt::WindowFlags flags = windowFlags();
    // Only customised hints can leave the close button out; the others stay
    // as they were.
    if (!flags.testFlag(Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    flags.setFlag(Qt::WindowCloseButtonHint, enabled);
    const bool visible = isVisible();
    setWindowFlags(flags);
    // Changing the flags hides a shown window.
    if (visible)
        show();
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

void TPerfectForm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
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
    FFirstPaintDone = true;
    GuardedCall(QStringLiteral("TPerfectForm"), [&] {
        repaint();
        AfterFirstPaint();
    });
    return true;
}
