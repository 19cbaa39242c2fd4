/*
 * Turns a failed start into one message the user can act on. Diagnose sorts the failure into a
 * cause, first from the type and codes of the exception, then from the state of the file, its
 * folder and the disk. The cause and the database flag then settle the rest: which next step
 * Message names and which buttons Show offers. Show logs the error, runs the modal dialog and
 * turns its result into an answer, which the caller has to carry out.
 */
#include "shell/setup/TDataFault.h"

#include "foundation/log/TPureLog.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "platform/IBError.h"
#include "store/tools/TDbaseTools.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

namespace {

// The next step unless Message picks another. It names the restore button, so its words have to
// match the caption set in Show.
const QString RestoreStep = QStringLiteral("Obnovte data ze zálohy tlačítkem <b>Obnovit ze zálohy</b>.");

// Native separators are used because the user reads this path in the message.
QString NearestExistingFolder(const QString& fileName)
{
    QDir folder = QFileInfo(fileName).absoluteDir();
    while (!folder.exists() && folder.cdUp()) {
    }
    return QDir::toNativeSeparators(folder.absolutePath());
}

bool IsReadOnly(const QString& fileName, const QString& folder)
{
    const QFileInfo file(fileName);
    // An existing file is judged by its own permission alone. For a missing one the folder
    // decides, since the file would have to be created there.
    return file.exists() ? !file.isWritable() : !QFileInfo(folder).isWritable();
}

// The engine's answers when another process holds the database or its lock:
// the database opened by another engine instance, a lock conflict, a
// deadlock, a lock wait that timed out.
bool IsInUse(const std::exception& error)
{
    constexpr long AlreadyOpened = 335545107;
    constexpr long InstanceConflict = 335544984;
    constexpr long LockConflict = 335544345;
    constexpr long Deadlock = 335544336;
    constexpr long LockTimeout = 335544510;
    // The cast of a pointer yields null for another kind of exception instead of throwing, so
    // errors from outside the engine count as not in use.
    const auto* engine = dynamic_cast<const EIBError*>(&error);
    if (!engine)
        return false;
    for (const long code : {AlreadyOpened, InstanceConflict, LockConflict, Deadlock, LockTimeout})
        if (engine->HasStatusCode(code))
            return true;
    return false;
}

bool IsDiskFull(const QString& folder, const std::exception& error)
{
    // Either sign is enough. With 1048575 bytes free the disk counts as full, with 1048576 only
    // the text can tell. The system's text for ENOSPC still shows the cause when room was freed
    // between the failure and this check. It comes in the local 8-bit encoding, hence the
    // conversion.
    return QStorageInfo(folder).bytesAvailable() < TDataFault::MinimumFreeBytes ||
           ExceptionMessage(error).contains(QString::fromLocal8Bit(std::strerror(ENOSPC)));
}

} // namespace

TDataFault::TDataFault(TDataFaultCause cause, QString folder, bool database)
    : FCause(cause), FFolder(std::move(folder)), FDatabase(database)
{
}

// The order of the checks decides when several causes apply. What the exception itself proves
// comes first, so a locked database on a nearly full disk is reported as InUse, not DiskFull. The
// checks of the file system follow, and Damaged is left for last.
TDataFault TDataFault::Diagnose(const QString& fileName, bool database, const std::exception& error)
{
    const QString folder = NearestExistingFolder(fileName);
    const auto fault = [&folder, database](TDataFaultCause cause) { return TDataFault(cause, folder, database); };
    if (database && dynamic_cast<const EDbaseIsNewerThanApp*>(&error))
        return fault(TDataFaultCause::NewerData);
    if (database && IsInUse(error))
        return fault(TDataFaultCause::InUse);
    if (IsReadOnly(fileName, folder))
        return fault(TDataFaultCause::ReadOnly);
    if (IsDiskFull(folder, error))
        return fault(TDataFaultCause::DiskFull);
    // Damaged is what remains, not the result of reading the file: the database exists and none of
    // the causes above applied. A database that was never created, or a log, ends as Other.
    if (database && QFileInfo::exists(fileName))
        return fault(TDataFaultCause::Damaged);
    return fault(TDataFaultCause::Other);
}

bool TDataFault::RestoreMends() const
{
    // For a database this leaves NewerData, Damaged and Other. For the log it is false whatever
    // the cause.
    return FDatabase && FCause != TDataFaultCause::ReadOnly && FCause != TDataFaultCause::DiskFull &&
           FCause != TDataFaultCause::InUse;
}

QString TDataFault::Message() const
{
    // The message is markup, so a folder name with "&" or "<" has to be escaped before it goes in.
    const QString folder = QStringLiteral("<b>%1</b>").arg(HtmlEscape(FFolder));
    QString cause;
    // Damaged and a database's Other keep this step; the remaining cases replace it.
    QString step = RestoreStep;
    switch (FCause) {
    case TDataFaultCause::ReadOnly:
        cause = PureFormat(QStringLiteral("Do složky %s nelze zapisovat: je jen pro čtení, nebo k ní nemáte právo "
                                          "zápisu."),
                           folder);
        step = QStringLiteral("Povolte zápis do této složky a spusťte program znovu.");
        break;
    case TDataFaultCause::DiskFull:
        cause = PureFormat(QStringLiteral("Na disku se složkou %s nezbylo volné místo."), folder);
        step = QStringLiteral("Uvolněte na tomto disku místo a spusťte program znovu.");
        break;
    case TDataFaultCause::NewerData:
        cause = PureFormat(QStringLiteral("Databázi ve složce %s zapsala novější verze programu; tato verze ji "
                                          "neumí otevřít."),
                           folder);
        step = QStringLiteral("Nainstalujte novější verzi programu, nebo obnovte data ze zálohy vytvořené touto "
                              "verzí tlačítkem <b>Obnovit ze zálohy</b>.");
        break;
    case TDataFaultCause::InUse:
        cause = PureFormat(QStringLiteral("Databázi ve složce %s právě používá jiný spuštěný program, nebo ji ještě "
                                          "drží program, který před chvílí skončil. Data nejsou poškozená."),
                           folder);
        step = QStringLiteral("Ukončete ostatní spuštěné programy, které s daty pracují, a zkuste to znovu "
                              "tlačítkem <b>Zkusit znovu</b>.");
        break;
    case TDataFaultCause::Damaged:
        cause = PureFormat(QStringLiteral("Databáze ve složce %s je poškozená, nebo to není databáze programu."),
                           folder);
        break;
    case TDataFaultCause::Other:
        // No restore is offered for the log, so its step must not mention that button.
        if (FDatabase) {
            cause = PureFormat(QStringLiteral("Databázi ve složce %s se nepodařilo otevřít ani vytvořit."), folder);
        } else {
            cause = PureFormat(QStringLiteral("Protokol programu ve složce %s se nepodařilo otevřít."), folder);
            step = QStringLiteral("Zkontrolujte tuto složku a spusťte program znovu.");
        }
        break;
    }
    // Both texts go in with one call, which replaces the markers in a single pass. A folder named
    // "a%2" therefore stays as it is; two chained calls would put the step into its name.
    return QStringLiteral("<b>Program nemůže pracovat se svými daty.</b><br>%1<br><br>%2").arg(cause, step);
}

TDataFaultAnswer TDataFault::Show(const std::exception& error) const
{
    // Logged before the modal dialog, so the record does not wait for the user's choice.
    AppLog()->ErrorFmt(QStringLiteral("The data in \"%s\" cannot be used: %s"), FFolder, ExceptionMessage(error));
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetKind(TMessageDialogKind::Error);
    dialog.SetMarkup(TMessageDialogText::Message, Message());
    dialog.SetErrorDetails(error);
    TMessageDialogButtons buttons = mbCancel;
    dialog.SetButtonCaption(mbCancel, QStringLiteral("&Ukončit"));
    // The same two conditions choose the buttons here and check the result below. A new cause has
    // to be placed in them and in the switch of Message.
    if (RestoreMends()) {
        buttons |= mbOK;
        dialog.SetButtonCaption(mbOK, QStringLiteral("&Obnovit ze zálohy..."));
    }
    if (TryingAgainMends()) {
        buttons |= mbRetry;
        dialog.SetButtonCaption(mbRetry, QStringLiteral("&Zkusit znovu"));
    }
    dialog.SetButtons(buttons);
    dialog.SetDefaultButton(mbCancel);
    // Closing the dialog in another way quits. A result whose button was not offered also quits,
    // so no restore or new try starts for a cause it does not mend.
    switch (dialog.ShowModal()) {
    case mrOk:
        return RestoreMends() ? TDataFaultAnswer::Restore : TDataFaultAnswer::Quit;
    case mrRetry:
        return TryingAgainMends() ? TDataFaultAnswer::TryAgain : TDataFaultAnswer::Quit;
    default:
        return TDataFaultAnswer::Quit;
    }
}
