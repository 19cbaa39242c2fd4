/*
 * Runs a modal Qt file dialog and hands back the one path chosen, or an empty string after a
 * cancel, so a caller tests isEmpty() before using it.
 */
#include "filing/editor/attachments/AttachmentFileDialog.h"

#include "foundation/system/VexCommon.h"

#include <QApplication>

QString AskAttachmentFileName(const QString& title, QFileDialog::AcceptMode mode, const QString& fileName,
                              const QStringList& filters)
{
    // Qt splits the filter string at ";;", which turns the list's entries into separate choices.
    QFileDialog dialog(QApplication::activeWindow(), title, DocumentsFolder(), filters.join(QStringLiteral(";;")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
