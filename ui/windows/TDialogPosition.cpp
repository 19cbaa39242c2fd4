/*
 * Filters the events of one file dialog, so that its place is set as it is shown and read back as
 * it is hidden. Attach moves the filter to another dialog and the destructor removes it.
 */
#include "ui/windows/TDialogPosition.h"

#include <QEvent>
#include <QFileDialog>

TDialogPosition::TDialogPosition(QFileDialog* dialog, QObject* parent) : QObject(parent)
{
    Attach(dialog);
}

TDialogPosition::~TDialogPosition()
{
    Detach();
}

void TDialogPosition::Attach(QFileDialog* dialog)
{
    Detach();
    FDialog = dialog;
    if (FDialog) {
        FDialog->setSizeGripEnabled(true);
        FDialog->installEventFilter(this);
    }
}

void TDialogPosition::Detach()
{
    // The QPointer is null once the dialog has been deleted, so no dead object is touched here.
    if (FDialog)
        FDialog->removeEventFilter(this);
    FDialog = nullptr;
}

bool TDialogPosition::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FDialog) {
        if (event->type() == QEvent::Show)
            Apply();
        else if (event->type() == QEvent::Hide)
            Record();
    }
    return QObject::eventFilter(watched, event);
}

void TDialogPosition::Apply()
{
    // Without a recorded size the dialog keeps its own and is merely moved.
    if (Width > 0 && Height > 0)
        FDialog->setGeometry(Left, Top, Width, Height);
    else
        FDialog->move(Left, Top);
}

void TDialogPosition::Record()
{
    const QRect rectangle = FDialog->geometry();
    Left = rectangle.left();
    Top = rectangle.top();
    Width = rectangle.width();
    Height = rectangle.height();
}
