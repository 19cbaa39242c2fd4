/*
 * Runs a backup or a restore of the database, from the choice of the file to the message about the
 * outcome. Both menu modes and the restore of a closed database share the file dialogs, the
 * remembered folder and the way the database tools are set up. A restore carries its failure as an
 * exception pointer, so that the database can be reopened before anything is reported. The order
 * in a menu restore is therefore fixed: choose the file, disconnect, restore, reopen, report.
 */
#include "store/widgets/TDbaseBackupRestoreCommand.h"

#include "database/TDbase.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "store/AppSetup.h"
#include "store/tools/DbaseArchiveEncryption.h"
#include "store/widgets/MainWindow.h"
#include "store/widgets/TDbaseBackupSecurityDlg.h"
#include "store/widgets/TDbasePasswordDlg.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// A path below the setup root: the folder is the LastFolder attribute of the BackupSetup element.
const QString LastFolderPath = QStringLiteral("BackupSetup/@LastFolder");
const QString BackupExtension = QStringLiteral("dka");

// The first pattern becomes *.dka; the second lets the user pick a backup that was given another
// extension.
QString BackupFilter()
{
    return PureFormat(QStringLiteral("Záloha dat (*.%s);;Všechny soubory (*)"), BackupExtension);
}

// The file dialogs open in the last folder and offer backups first.
void PrepareFileDialog(QFileDialog& dialog)
{
    dialog.setDirectory(GetLastFolder());
    dialog.setNameFilter(BackupFilter());
}

// Empty when the user cancelled.
QString SelectedFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) yields an empty string when nothing is selected, which callers treat like a cancel.
    return dialog.selectedFiles().value(0);
}

QString ChooseBackupFile()
{
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Zálohování dat"));
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt appends this only to a name typed without an extension, so "data" is saved as "data.dka".
    dialog.setDefaultSuffix(BackupExtension);
    const QDate today = QDate::currentDate();
    // Month and day are padded to two digits, so that names sort by date: the 5th of March ends in
    // "-03-05".
    dialog.selectFile(PureFormat(QStringLiteral("Zaloha %d-%0.2d-%0.2d"), today.year(), today.month(), today.day()));
    return SelectedFile(dialog);
}

QString ChooseRestoreFile()
{
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Obnova dat ze zálohy"));
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return SelectedFile(dialog);
}

void ShowWarning(const QString& text)
{
    MessageDialog().Execute(TAppVisage::ExpandMarkup(text), TMessageDialogKind::Warning, mbOK);
}

// Throws instead of returning null, so callers can use the result unchecked. Backup calls it
// inside its try block; Restore calls it before anything is closed.
PureRef<YDbaseConnection> CurrentConnection()
{
    PureRef<YDbaseConnection> connection = Dbase()->GetConnection();
    if (!connection)
        throw EDbaseError(QStringLiteral("No database connection is open."));
    return connection;
}

PureRef<YDbaseTools> NewDbaseTools(const PureRef<YImmutableDbaseConnectionSetup>& setup,
                                   const PureRef<YActivityDisplay>& activity)
{
    const PureRef<YDbaseTools> tools = PureNew<TDbaseTools>();
    tools->SetActivity(activity);
    tools->SetSetup(setup);
    return tools;
}

// Only a connection that is open again may tell the lists to reload: the new
// connect identifier makes their saved change states stale, so all of them
// read anew.
bool ReopenDatabase(YDbaseConnection* connection)
{
    try {
        connection->Reconnect();
        // A Reconnect that returns without a connection is turned into an exception too, so both
        // ways of failing end in the same message and in false.
        if (!connection->IsConnected())
            throw EDbaseError(PureFormat(QStringLiteral("Database file \"%s\" does not exist."),
                                         connection->GetSetup()->GetDatabase()));
    } catch (const std::exception& error) {
        ShowError(QStringLiteral("Databázi se po obnově dat nepodařilo znovu otevřít.|<note>Ukončete program a "
                                 "spusťte jej znovu.</note>"),
                  error);
        return false;
    }
    // One transaction serves the notified lists and the main window's summary, and is committed
    // once both have used it.
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    Dbase()->NotifyChanges(transaction.get());
    if (const PureRef<YMainWindow>& window = MainWindowService.Find())
        window->ReloadSummary(transaction.get());
    transaction->Commit();
    return true;
}

// Rethrows the stored exception to sort it by type. A cancelled password request arrives as EAbort
// and is passed over in silence, because the user knows about it already. The general
// std::exception handler has to stay behind the specific ones, or their messages would be lost.
void ShowRestoreFailure(const std::exception_ptr& failure, const QString& fileName)
{
    try {
        std::rethrow_exception(failure);
    } catch (const EAbort&) {
    } catch (const EIncorrectPassword&) {
        ShowWarning(QStringLiteral(
            "<b>Nesprávné heslo pro dešifrování zálohy.</b>|Heslo je jiné než bylo použito při zálohování nebo je "
            "soubor se zálohou porušen.||<note>Při zadávání hesla musí být přesně dodržena malá a velká písmena.|"
            "Ujistěte se, že nemáte na klávesnici zapnutý režim velkých písmen (Caps Lock).</note>"));
    } catch (const EDbaseIsNewerThanApp&) {
        ShowWarning(PureFormat(QStringLiteral("Obnova dat nemůže být provedena, protože záloha byla vytvořena v "
                                              "novější verzi programu.|<note>Pro obnovení dat z této zálohy musíte "
                                              "aktualizovat program (menu %s).</note>"),
                               QStringLiteral("Údržba » Aktualizovat program")));
    } catch (const std::exception& error) {
        ShowErrorFmt(QStringLiteral("Při obnově dat ze souboru <distinct>%s</distinct> došlo k chybě.|<note>Soubor buď "
                                    "neobsahuje zálohu dat nebo je porušený.</note>"),
                     {QFileInfo(fileName).fileName()}, error);
    }
}

void ShowSkippedArchiveFilings(int skipped)
{
    if (skipped == 0)
        return;
    // Czech needs three forms, for 1, for 2 to 4 and for 5 or more: 1 písemnost, 3 písemnosti, 5
    // písemností.
    const QString filings =
        CzechPlural(skipped, QStringLiteral("%d písemnost|%d písemnosti|%d písemností"), 1);
    MessageDialog().Execute(
        TAppVisage::ExpandMarkup(PureFormat(QStringLiteral("Data byla obnovena, ale %s ze staré zálohy nebylo možné "
                                                           "načíst.|<note>Podrobnosti jsou v protokolu "
                                                           "programu.</note>"),
                                            filings)),
        TMessageDialogKind::Information, mbOK);
}

// Restores the chosen backup into the closed database of the setup. The
// tools put the previous database back on any failure, which is answered;
// nil after success, with the old archive's unreadable filings counted.
std::exception_ptr RestoreChosenFile(const QString& fileName, const PureRef<YImmutableDbaseConnectionSetup>& setup,
                                     const PureRef<YActivityDisplay>& activity, int& skippedArchiveFilings)
{
    // Remembered before the restore starts, so that the next dialog opens in the same folder even
    // after a failed attempt.
    SetLastFolder(QFileInfo(fileName).absolutePath());
    try {
        const PureRef<YDbaseTools> tools = NewDbaseTools(setup, activity);
        tools->RestoreFrom(fileName, &AskRestorePassword);
        // Read only after RestoreFrom has returned normally; on a failure the caller's count keeps
        // its initial zero.
        skippedArchiveFilings = tools->GetSkippedArchiveFilings();
        return nullptr;
    } catch (...) {
        // Kept rather than shown here, because the menu's restore must reopen the database before
        // a message box holds up the program.
        return std::current_exception();
    }
}

} // namespace

TDbaseBackupRestoreCommand::TDbaseBackupRestoreCommand(TDbaseBackupRestoreMode mode)
    : TCustomUserCommand(QString(), QString(), QString(), true, false)
    , FMode(mode)
{
}

// The caption follows from the mode on each call, so the constructor passes the base only empty
// strings.
QString TDbaseBackupRestoreCommand::GetCaption()
{
    return FMode == TDbaseBackupRestoreMode::Backup ? QStringLiteral("Zálohovat data...")
                                                     : QStringLiteral("Obnovit data ze zálohy...");
}

void TDbaseBackupRestoreCommand::Execute()
{
    if (FMode == TDbaseBackupRestoreMode::Backup)
        Backup();
    else
        Restore();
}

// Protection is asked for first and the file second; a cancel in either dialog ends the command
// before anything is written. An empty password from the first dialog stands for an unencrypted
// backup.
void TDbaseBackupRestoreCommand::Backup()
{
    QString password;
    if (!ExecuteBackupSecurityDlg(password))
        return;
    const QString fileName = ChooseBackupFile();
    if (fileName.isEmpty())
        return;
    try {
        SetLastFolder(QFileInfo(fileName).absolutePath());
        // The engine's backup service reads the database while it stays open.
        NewDbaseTools(CurrentConnection()->GetSetup(), GetActivityDisplay())->BackupTo(fileName, password);
    } catch (const std::exception& error) {
        ShowError(QStringLiteral("Při zálohování došlo k chybě.|<note>Na cílovém disku možná není dostatek místa pro "
                                 "uložení zálohy.</note>"),
                  error);
    }
}

// The file is chosen while the database is still open, so a cancelled dialog leaves the connection
// untouched.
void TDbaseBackupRestoreCommand::Restore()
{
    const QString fileName = ChooseRestoreFile();
    if (fileName.isEmpty())
        return;
    // This reference is held across the disconnect, because the same object supplies the setup for
    // the restore and is reconnected afterwards.
    const PureRef<YDbaseConnection> connection = CurrentConnection();
    connection->Disconnect();
    // The connection is reopened on either the restored or the previous data.
    int skippedArchiveFilings = 0;
    const std::exception_ptr failure =
        RestoreChosenFile(fileName, connection->GetSetup(), GetActivityDisplay(), skippedArchiveFilings);
    // Done whether or not the restore failed, and ahead of any report. Skipping it after a failure
    // would leave the program without a database.
    const bool reopened = ReopenDatabase(connection.get());
    // A restore failure takes precedence. The skipped filings are mentioned only when the data was
    // restored and opened again; if reopening failed, ReopenDatabase has already told the user.
    if (failure)
        ShowRestoreFailure(failure, fileName);
    else if (reopened)
        ShowSkippedArchiveFilings(skippedArchiveFilings);
}

// There is no connection to close or reopen here, so the failure is reported at once. A cancelled
// password request also gives false, but without a message.
bool RestoreClosedDatabase(const PureRef<YImmutableDbaseConnectionSetup>& setup,
                           const PureRef<YActivityDisplay>& activity)
{
    const QString fileName = ChooseRestoreFile();
    if (fileName.isEmpty())
        return false;
    int skippedArchiveFilings = 0;
    const std::exception_ptr failure = RestoreChosenFile(fileName, setup, activity, skippedArchiveFilings);
    if (failure) {
        ShowRestoreFailure(failure, fileName);
        return false;
    }
    ShowSkippedArchiveFilings(skippedArchiveFilings);
    return true;
}

// The callback returns nothing, so an exception is its way to stop the restore. ShowRestoreFailure
// recognises the type and stays quiet.
void AskRestorePassword(YDbaseTools*, QString& password)
{
    if (!ExecutePasswordDlg(password))
        throw EAbort(QStringLiteral("Password request cancelled."));
}

QString GetLastFolder()
{
    const QString folder = XmlGetText(AppSetupRootElement(), LastFolderPath);
    // isDir is false both for a path that is gone and for one that now names a plain file.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return DesktopFolder();
    return folder;
}

void SetLastFolder(const QString& folder)
{
    // Without a setup root the folder is not remembered, and the next dialog falls back on what
    // GetLastFolder finds.
    if (const TXmlNode root = AppSetupRootElement())
        XmlSelectNode(root, LastFolderPath, TXmlSelectMode::Create).SetText(folder);
}

PureRef<YActivityDisplay> GetActivityDisplay()
{
    return MainWindowService.Find();
}
