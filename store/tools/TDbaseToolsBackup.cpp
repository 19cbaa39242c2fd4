/*
 * Backs up and restores the database through the engine's service. A backup goes straight to its
 * file or, with a password, through a scratch file that is then encrypted. A restore sorts its
 * input into zip, encrypted or plain, fills a work file from it and upgrades that with
 * UpdateDatabase; ReplaceDatabase then swaps it in by moving files, so the connection must be
 * closed. The service wait, the encryption callbacks and the unzip loop call ProcessMessages as
 * they go.
 */
#include "store/tools/TDbaseTools.h"

#include "foundation/system/TScratchFolder.h"
#include "platform/IBClientLibrary.h"
#include "platform/IBService.h"
#include "store/tools/DbaseArchiveEncryption.h"
#include "store/tools/DbaseToolsWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <zip.h>

#include <memory>

using namespace DbaseToolsWork;

namespace {

constexpr int ServicePollMs = 10;
constexpr qint64 UnzipChunkSize = 64 * 1024;

// The plain engine backup inside a scratch folder.
const QString PlainBackupName = QStringLiteral("backup.tmp");

// Goes by the first two bytes, whatever the file is called. A file that cannot be opened or is
// shorter gives false.
bool IsZipFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "PK";
}

// Where an entry of a zip lands inside folder; empty when its stored path is
// absolute, names a drive or climbs out of the folder.
QString UnzipTarget(const QString& folder, const QString& entryName)
{
    QString name = entryName;
    name.replace(u'\\', u'/');
    // Backslashes are already slashes here, so "\x" is caught by the first test and "C:\x" by the
    // second.
    if (name.startsWith(u'/') || (name.size() >= 2 && name[1] == u':'))
        return QString();
    const QString root = QDir::cleanPath(folder);
    const QString target = QDir::cleanPath(root + u'/' + name);
    // The slash in the test matters: with root "/tmp/a", the entry "../ab/x" becomes "/tmp/ab/x",
    // which a bare prefix test would let through. An empty name cleans to the root itself and is
    // refused too.
    if (!target.startsWith(root + u'/'))
        return QString();
    return target;
}

} // namespace

// Returns only when the service has stopped running, so callers may use the resulting file at
// once. The start callback merely launches the task on the attached service.
void TDbaseTools::RunService(const std::function<void(TIBService&)>& start)
{
    TIBService service(FSetup->GetServer());
    service.Params().SetValue(QStringLiteral("user_name"), FSetup->GetUser());
    service.Params().SetValue(QStringLiteral("password"), FSetup->GetPassword());
    // With no host the attachment is local and takes its configuration from the client library.
    // Like the user and password, it has to be set before Attach.
    if (FSetup->GetHost().isEmpty())
        service.Params().SetValue(QStringLiteral("config"), TIBClientLibrary::Instance().LocalAttachmentConfig());
    service.Attach();
    start(service);
    while (service.IsRunning()) {
        ProcessMessages();
        QThread::msleep(ServicePollMs);
    }
    service.Detach();
}

void TDbaseTools::BackupTo(const QString& fileName, const QString& password)
{
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    // The log records whether a password was given, not the password itself.
    DbaseLog()->NoticeFmt(QStringLiteral("BackupDbaseTo FilePath=%s, Encrypted=%s"), fileName,
                          password.isEmpty() ? QStringLiteral("False") : QStringLiteral("True"));
    const TActivityScope activity(FActivity.get(), QStringLiteral("Zálohování dat..."));
    if (password.isEmpty()) {
        BackupToFile(fileName);
        return;
    }
    // The unencrypted backup never leaves the user's private temporary folder.
    const TScratchFolder scratch;
    // The scratch folder lives to the end of the method, so the plain file is still there while
    // EncryptArchive reads it.
    const QString plain = scratch.File(PlainBackupName);
    BackupToFile(plain);
    DbaseLog()->NoticeFmt(QStringLiteral("Encrypt %s to %s"), plain, fileName);
    EncryptArchive(plain, fileName, password, [this] { ProcessMessages(); });
}

// A backup holds the data of every company: only its owner may read it. The
// engine writes into a file that is already private (one left from an earlier
// backup included), so that nobody can open it while it fills. A file system
// without owners' modes, a memory stick's, ignores both steps; when the file
// cannot be made at all, the engine says why.
void TDbaseTools::BackupToFile(const QString& fileName)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    {
        // Append keeps an existing file's content, and the mode given to open applies only to a
        // file it creates, hence setPermissions for one already there. The block closes the file
        // before the engine writes to it.
        QFile file(fileName);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append, ownerOnly))
            file.setPermissions(ownerOnly);
    }
    const QString database = FSetup->GetDatabase();
    RunService([&](TIBService& service) { service.StartBackup(database, fileName); });
    // Set again because a file the engine made anew would not carry the mode set above.
    QFile::setPermissions(fileName, ownerOnly);
}

// The backup is restored and upgraded into a work file beside the database;
// only a complete result replaces the database, so a failure anywhere leaves
// the previous database as it was.
void TDbaseTools::RestoreFrom(const QString& fileName, const TDbasePasswordCallback& passwordCallback)
{
    // Has to come first: a killed run may have left the previous database only under the aside
    // name, which ReplaceDatabase is about to use again.
    RecoverInterruptedWork();
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    DbaseLog()->NoticeFmt(QStringLiteral("RestoreDbaseFrom %s"), fileName);
    const bool encrypted = IsEncryptedArchive(fileName);
    QString password;
    // Asked before the activity display starts and before the work file is set up, so a cancel by
    // exception ends the restore here. Without a callback the password stays empty.
    if (encrypted && passwordCallback)
        passwordCallback(this, password);

    const TActivityScope activity(FActivity.get(), QStringLiteral("Obnova dat..."));
    const TWorkFile work(WorkFileName(FSetup->GetDatabase()));
    // The zip test takes precedence over the encrypted one; a file that is neither goes to the
    // engine as its own backup.
    if (IsZipFile(fileName))
        RestoreFromOldArchive(fileName, work.Path());
    else if (encrypted)
        RestoreFromEncrypted(fileName, password, work.Path());
    else
        RestoreFromFile(fileName, work.Path());
    ReplaceDatabase(work.Path());
}

void TDbaseTools::RestoreFromFile(const QString& fileName, const QString& target)
{
    RunService([&](TIBService& service) { service.StartRestore(fileName, target); });
    // The setup copy points at the target, not at the live database. No archive folder is passed,
    // since the data came from the engine's backup, and no connection is kept, because
    // ReplaceDatabase must move the file afterwards.
    UpdateDatabase(SetupWithDatabase(FSetup.get(), target).get(), QString(), false, false);
}

void TDbaseTools::RestoreFromEncrypted(const QString& fileName, const QString& password, const QString& target)
{
    // Must outlive RestoreFromFile, which reads the decrypted file from it.
    const TScratchFolder scratch;
    const QString plain = scratch.File(PlainBackupName);
    DbaseLog()->NoticeFmt(QStringLiteral("Decrypt %s to %s"), fileName, plain);
    DecryptArchive(fileName, plain, password, [this] { ProcessMessages(); });
    RestoreFromFile(plain, target);
}

// Such a zip holds a file archive instead of an engine backup, so no service restore runs:
// UpdateDatabase gets the unpacked folder and the script's import step reads the data from there
// into the target.
void TDbaseTools::RestoreFromOldArchive(const QString& fileName, const QString& target)
{
    const TScratchFolder folder;
    UnzipTo(fileName, folder.Path());
    // The name is appended without a separator, so this relies on Path ending with one.
    const QString archive = folder.Path() + QStringLiteral("Archive");
    if (!QFileInfo(archive).isDir())
        throw ERestoreDbaseError(QStringLiteral("Archive folder missing in backup."));
    UpdateDatabase(SetupWithDatabase(FSetup.get(), target).get(), archive, false, false);
}

void TDbaseTools::UnzipTo(const QString& fileName, const QString& folder)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    if (!zip) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        // Copied into a QString before zip_error_fini, which releases what the reason holds.
        const QString message = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        throw ERestoreDbaseError(PureFormat(QStringLiteral("Cannot open the backup \"%s\": %s"), fileName, message));
    }
    // Closes the zip on every way out, exceptions included. Each entry's handle is declared inside
    // the loop and so is closed before it.
    const std::unique_ptr<zip_t, int (*)(zip_t*)> closer(zip, zip_close);
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    QByteArray buffer(UnzipChunkSize, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        // A null name from the library becomes an empty string, which UnzipTarget refuses, so the
        // entry ends in the error below.
        const QString name = QString::fromUtf8(zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS));
        const auto fail = [&name] {
            return ERestoreDbaseError(PureFormat(QStringLiteral("Unzip file \"%s\" error."), name));
        };
        const QString target = UnzipTarget(folder, name);
        if (target.isEmpty())
            throw fail();
        // A trailing separator marks a folder entry. Both kinds are tested because name is still
        // as stored; UnzipTarget converted only its own copy.
        if (name.endsWith(u'/') || name.endsWith(u'\\')) {
            if (!ForceFolder(target))
                throw fail();
            continue;
        }
        // A zip need not list a folder before the files in it, or at all.
        if (!ForceFolder(QFileInfo(target).absolutePath()))
            throw fail();
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(
            zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0), zip_fclose);
        // NewOnly makes a second entry with the same target raise instead of overwriting the
        // first.
        QFile file(target);
        if (!entry || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw fail();
        for (;;) {
            // Reads at most 65536 bytes a turn: an entry of 150000 bytes can come as 65536, 65536
            // and 18928, then 0 for the end. A negative count or a short write, as on a full disk,
            // raises.
            const zip_int64_t read = zip_fread(entry.get(), buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
            if (read < 0 || (read > 0 && file.write(buffer.constData(), read) != read))
                throw fail();
            if (read == 0)
                break;
            ProcessMessages();
        }
    }
}

// Two moves make the swap, and the first is undone if the second fails. Between them no file bears
// the database's name, a state that RecoverInterruptedWork has to repair after a kill.
void TDbaseTools::ReplaceDatabase(const QString& restored)
{
    const QString database = FSetup->GetDatabase();
    const QString aside = AsideFileName(database);
    // Remembered before anything moves; without a previous database there is nothing to bring back
    // or delete.
    const bool hadDatabase = QFileInfo::exists(database);
    if (hadDatabase && !MoveWithin(database, aside))
        throw ERestoreDbaseError(
            PureFormat(QStringLiteral("Cannot move the database \"%s\" aside to \"%s\"."), database, aside));
    if (!MoveWithin(restored, database)) {
        // When the way back fails as well, the message names the aside file, the only place where
        // the previous data now is.
        if (hadDatabase && !MoveWithin(aside, database))
            throw ERestoreDbaseError(PureFormat(QStringLiteral("The restored database could not be put in place and "
                                                               "the previous database could not be brought back. It "
                                                               "is kept in \"%s\"."),
                                                aside));
        throw ERestoreDbaseError(
            PureFormat(QStringLiteral("Cannot move the restored database \"%s\" to \"%s\"."), restored, database));
    }
    if (hadDatabase) {
        DbaseLog()->NoticeFmt(QStringLiteral("Delete %s"), aside);
        // Only a warning, because the restored database is already in place.
        if (!RemoveFile(aside))
            DbaseLog()->WarningFmt(QStringLiteral("Cannot delete \"%s\"."), aside);
    }
}
