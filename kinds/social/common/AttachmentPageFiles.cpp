/*
 * Carries an attachment between the user's disk and a form, and reports refusals and failures in
 * message boxes instead of raising them. A new attachment passes a count check, the open dialog
 * and then a read that tests type and size; what comes back is plain bytes, which the caller
 * stores. In the other direction the bytes go to a private copy for viewing or to a file the user
 * picks. The functions share no state, so the caller keeps their order.
 */
#include "kinds/social/common/AttachmentPageFiles.h"

#include "filing/editor/attachments/AttachmentFiles.h"
#include "foundation/system/TSafeSave.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QFile>
#include <QFileInfo>

namespace {

void ShowFileBox(const QString& pattern, const QString& fileName, const QString& reason, TMessageDialogKind kind)
{
    // The box shows HTML, so both texts are escaped. Both places are filled in one arg call, so a
    // name that contains "%2" is not itself replaced by the reason.
    MessageDialog().Execute(pattern.arg(InBlueFont(fileName.toHtmlEscaped()), reason.toHtmlEscaped()), kind, mbOK);
}

} // namespace

bool AttachmentCountReached(qsizetype count, int maxCount)
{
    // With maxCount 10, a count of 9 passes and 10 is refused, so the question belongs before a
    // file is added.
    if (count < maxCount)
        return false;
    MessageDialog().ExecuteFmt(QStringLiteral("Více příloh už nelze přidat (maximální počet příloh je %d pro "
                                              "každý formulář v podání)."),
                               {maxCount}, TMessageDialogKind::Information, mbOK);
    return true;
}

QStringList AttachmentFileMasks(const QStringList& extensions)
{
    QStringList masks;
    for (const QString& extension : extensions)
        masks << QStringLiteral("*.") + extension.toLower();
    return masks;
}

QStringList AttachmentFileFilters(const QStringList& extensions)
{
    // The masks share one pair of brackets, separated by spaces: "pdf" and "JPG" give "(*.pdf
    // *.jpg)".
    return {QStringLiteral("Soubory příloh (%1)").arg(AttachmentFileMasks(extensions).join(u' ')),
            QStringLiteral("Všechny soubory (*)")};
}

QString AskChosenAttachmentFile(const QStringList& filters)
{
    return AskAttachmentFileName(QStringLiteral("Načtení přílohy"), QFileDialog::AcceptOpen, QString(), filters);
}

std::optional<QByteArray> ReadChosenAttachment(const QString& fileName, const QStringList& extensions,
                                               qint64 maxSize)
{
    const QFileInfo info(fileName);
    const QString name = InBlueFont(info.fileName().toHtmlEscaped());
    // The suffix is what follows the last dot, so "a.tar.gz" is judged as "gz". A name without one
    // is refused even if the list held an empty entry.
    const QString suffix = info.suffix();
    if (suffix.isEmpty() || !extensions.contains(suffix, Qt::CaseInsensitive)) {
        MessageDialog().Execute(QStringLiteral("Soubor %1 není povoleného typu.<br>Jako příloha mohou být přidány "
                                               "pouze soubory s příponami %2.")
                                    .arg(name, extensions.join(QStringLiteral(", "))),
                                TMessageDialogKind::Warning, mbOK);
        return std::nullopt;
    }
    // Serves the check before the read and the one after it, so both give the same message. The
    // sizes are rounded down to whole KB: 2600000 bytes show as 2539.
    const auto tooLarge = [&name, maxSize](qint64 size) {
        if (size <= maxSize)
            return false;
        MessageDialog().Execute(QStringLiteral("Soubor %1 je příliš velký.<br>Maximální povolená velikost přílohy je "
                                               "%2 KB vkládaný soubor má však %3 KB.")
                                    .arg(name)
                                    .arg(maxSize / 1024)
                                    .arg(size / 1024),
                                TMessageDialogKind::Information, mbOK);
        return true;
    };
    // A file that no longer exists has size 0 and passes here; the failed open below then reports
    // it.
    if (tooLarge(info.size()))
        return std::nullopt;
    QFile file(fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(maxSize + 1);
    // One test covers a failed open and a failed read. Without the error check a broken read would
    // look like a short or empty file, while a file that really is empty is accepted and gives an
    // empty array.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        ShowAttachmentReadFailure(info.fileName(), file.errorString());
        return std::nullopt;
    }
    // If the limit is 1000 and the file has grown to 5000 bytes since the first check, 1001 bytes
    // arrive here and are refused.
    if (tooLarge(bytes.size()))
        return std::nullopt;
    return bytes;
}

void ShowAttachmentReadFailure(const QString& name, const QString& reason)
{
    ShowFileBox(QStringLiteral("Soubor %1 nelze načíst.<br>%2"), name, reason, TMessageDialogKind::Information);
}

bool MayOpenAttachment(const QString& name, bool listedType)
{
    // The caller has already judged the type; this turns the answer into a message and a go-ahead,
    // and opens nothing itself.
    if (listedType)
        return true;
    MessageDialog().Execute(QStringLiteral("Přílohu %1 nelze zobrazit, protože není povoleného typu.<br>Uložte ji "
                                           "příkazem „Exportovat přílohu“.")
                                .arg(InBlueFont(name.toHtmlEscaped())),
                            TMessageDialogKind::Warning, mbOK);
    return false;
}

void OpenAttachmentBytes(const QString& name, const QByteArray& bytes)
{
    QString path;
    QString reason;
    // The call reports failure by its result and fills in the reason, so there is nothing to catch
    // here.
    if (!OpenAttachmentCopy(name, bytes, path, reason))
        ShowFileBox(QStringLiteral("Soubor %1 nelze uložit.<br>%2"), name, reason, TMessageDialogKind::Warning);
}

void ExportAttachmentBytes(const QString& name, const QByteArray& bytes)
{
    const QString fileName = AskAttachmentFileName(QStringLiteral("Export přílohy"), QFileDialog::AcceptSave, name,
                                                   {QStringLiteral("Všechny soubory (*)")});
    // An empty name means the dialog was cancelled: nothing is written and no message appears.
    if (fileName.isEmpty())
        return;
    // EFCreateError becomes a message here; an exception of another type goes on to the caller.
    // The box names the chosen file without its folder.
    try {
        SaveFileSafely(fileName, bytes);
    } catch (const EFCreateError& error) {
        ShowFileBox(QStringLiteral("Soubor %1 nelze uložit.<br>%2"), QFileInfo(fileName).fileName(), error.Message(),
                    TMessageDialogKind::Warning);
    }
}
