/*
 * Asks for file names and puts attachment bytes on disk for viewing. OpenAttachmentCopy has
 * WriteAttachmentCopy make the file, then shows a modal notice, and hands the path to the desktop
 * after the user closes it. When writing fails, path and reason are filled for the caller's
 * message and neither the notice nor the program appears.
 */
#include "filing/editor/attachments/AttachmentFiles.h"

#include "foundation/system/VexCommon.h"
#include "store/AppPaths.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>

QString AskAttachmentFileName(const QString& title, QFileDialog::AcceptMode mode, const QString& fileName,
                              const QStringList& filters)
{
    QFileDialog dialog(QApplication::activeWindow(), title, DocumentsFolder(), filters.join(QStringLiteral(";;")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // AnyFile lets a save dialog accept a name that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool WriteAttachmentCopy(const QString& name, const QByteArray& bytes, QString& path, QString& reason)
{
    // The name is appended directly, so the folder must come with its trailing separator.
    path = AppPaths().CreateTempFolder() + name;
    QFile file(path);
    // NewOnly refuses an existing file instead of overwriting it. The flush brings out a late
    // write error, such as a full disk, before success is reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        // The reason is read before close(), which clears the error string.
        reason = file.errorString();
        if (file.isOpen()) {
            file.close();
            file.remove();
        }
        return false;
    }
    return true;
}

bool OpenAttachmentCopy(const QString& name, const QByteArray& bytes, QString& path, QString& reason)
{
    if (!WriteAttachmentCopy(name, bytes, path, reason))
        return false;
    MessageDialog().Execute(
        QStringLiteral("<b>Důležité upozornění</b><br><br>Příloha %1 bude otevřena v programu, který máte na vašem "
                       "počítači nainstalován pro práci s tímto druhem souborů. Upozorňujeme, že příloha bude "
                       "otevřena pouze pro čtení, její případné změny nebudou uloženy zpět do podání. Pokud chcete "
                       "změnit obsah přílohy, musíte změnit původní soubor a poté jej znova přidat mezi přílohy.")
            .arg(InBlueFont(name.toHtmlEscaped())),
        TMessageDialogKind::Information, mbOK, 580);
    // True tells that the copy was written, not that a program started.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return true;
}
