#pragma once

#include <QFileDialog>
#include <QLineEdit>

// Chooses a file in a shown file dialog, as a user typing its path would, and
// accepts it. selectFile alone leaves the name edit as it is while the edit
// has the focus, which a shown dialog gains at a moment that depends on the
// machine's load.
inline void ChooseFile(QFileDialog& dialog, const QString& fileName)
{
    dialog.selectFile(fileName);
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(fileName);
    static_cast<QDialog&>(dialog).accept();
}
