#include "ui/windows/TBaseDialog.h"

#include <QShowEvent>

TBaseDialog::TBaseDialog(QObject* owner) : TBaseForm(owner)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void TBaseDialog::showEvent(QShowEvent* event)
{
    // The dialog keeps the size it is shown with; the user cannot resize it.
    if (!event->spontaneous())
        setFixedSize(size());
    TBaseForm::showEvent(event);
}
