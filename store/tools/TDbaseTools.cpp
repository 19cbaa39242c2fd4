#include "store/tools/TDbaseTools.h"

#include "database/TDbaseConnection.h"
#include "database/TDbaseScriptParser.h"
#include "foundation/collections/TPureStringList.h"
#include "foundation/system/TPureVersion.h"
#include "foundation/system/TScratchFolder.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/StringTree.h"
#include "platform/IBClientLibrary.h"
#include "platform/IBService.h"
#include "store/archive/ArchiveToDbase.h"
#include "store/TOldSubmissionHeader.h"
#include "store/tools/DbaseArchiveEncryption.h"
#include "store/TSubject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <zip.h>

#include <exception>
#include <memory>
#include <optional>

namespace {

constexpr int ServicePollMs = 10;
constexpr qint64 UnzipChunkSize = 64 * 1024;

// Positions in the old one-line BaseData of the 5.0 submissions.
enum TOldBaseData : std::uint8_t {
    obKind = 0,
    obState = 1,
    obSequence = 6,
    obOffice = 7,
    obPeriod = 8,
    obContentFile = 9,
};

// Positions of the data-box login in a subject's old Setup.
constexpr int SetupLoginUserName = 0;
constexpr int SetupLoginPassword = 1;

const QString ConvertBaseDataKey = QStringLiteral("{5C1E3B7A-7F0D-4E59-9B1F-2A8C6D4E1F30}");
const QString EncryptLoginKey = QStringLiteral("{A3D2F6C4-1B8E-4F7A-8C5D-9E0B3A6F2D17}");

// Shows the busy indicator while it lives; nothing without a display.
class TActivityScope
{
public:
    TActivityScope(YActivityDisplay* activity, const QString& title) : FActivity(activity)
    {
        if (FActivity)
            FActivity->StartActivity(title);
    }
    ~TActivityScope()
    {
        if (!FActivity)
            return;
        try {
            FActivity->StopActivity();
        } catch (...) {
            HandleException(QStringLiteral("TDbaseTools"), std::current_exception());
        }
    }
    TActivityScope(const TActivityScope&) = delete;
    TActivityScope& operator=(const TActivityScope&) = delete;

private:
    YActivityDisplay* FActivity;
};

// A working file beside the database that goes when the work ends, however
// it ends short of a kill, which the next start repairs.
class TWorkFile
{
public:
    explicit TWorkFile(QString path) : FPath(std::move(path)) {}
    ~TWorkFile()
    {
        const QFileInfo info(FPath);
        if ((info.exists() || info.isSymLink()) && !RemoveFile(FPath))
            DbaseLog()->WarningFmt(QStringLiteral("Cannot delete \"%s\"."), FPath);
    }
    TWorkFile(const TWorkFile&) = delete;
    TWorkFile& operator=(const TWorkFile&) = delete;

    const QString& Path() const { return FPath; }

private:
    QString FPath;
};

// The plain engine backup inside a scratch folder.
const QString PlainBackupName = QStringLiteral("backup.tmp");

// The copy of a database file taken before the update script changes it. A
// step that fails after one of the script's inner commits cannot simply be
// run again, so a failed upgrade puts the copy back.
class TUpgradeCopy
{
public:
    explicit TUpgradeCopy(QString database)
        : FDatabase(std::move(database)), FCopy(TDbaseTools::UpgradeCopyFileName(FDatabase))
    {
        DbaseLog()->NoticeFmt(QStringLiteral("Copy %s to %s"), FDatabase, FCopy);
        // Written under a hidden name and renamed when complete, so that a
        // copy that exists is always whole.
        if (!CopyFileTo(FDatabase, FCopy, true))
            throw EDbaseError(
                PureFormat(QStringLiteral("Cannot copy the database \"%s\" to \"%s\" before the upgrade."), FDatabase,
                           FCopy));
    }

    void Discard()
    {
        DbaseLog()->NoticeFmt(QStringLiteral("Delete %s"), FCopy);
        if (!RemoveFile(FCopy))
            DbaseLog()->WarningFmt(QStringLiteral("Cannot delete \"%s\"."), FCopy);
    }

    void PutBack()
    {
        DbaseLog()->NoticeFmt(QStringLiteral("Move %s back to %s"), FCopy, FDatabase);
        if (!MoveFileTo(FCopy, FDatabase, true))
            throw EDbaseError(PureFormat(QStringLiteral("The upgrade of the database failed and the database before "
                                                        "the upgrade could not be put back. It is kept in \"%s\"."),
                                         FCopy));
    }

private:
    QString FDatabase;
    QString FCopy;
};

PureRef<YImmutableDbaseConnectionSetup> SetupWithDatabase(YImmutableDbaseConnectionSetup* setup,
                                                          const QString& database)
{
    const PureRef<YDbaseConnectionSetup> copy = setup->CloneMutable();
    copy->SetDatabase(database);
    return copy;
}

PureRef<YPureVersion> ReadVersion(const QString& text)
{
    return TPureVersion::CreateFromText(text, QStringLiteral("."));
}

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
    if (name.startsWith(u'/') || (name.size() >= 2 && name[1] == u':'))
        return QString();
    const QString root = QDir::cleanPath(folder);
    const QString target = QDir::cleanPath(root + u'/' + name);
    if (!target.startsWith(root + u'/'))
        return QString();
    return target;
}

// Moves a file within its folder; a rename, so it happens whole or not at all.
bool MoveWithin(const QString& source, const QString& target)
{
    DbaseLog()->NoticeFmt(QStringLiteral("Move %s to %s"), source, target);
    return MoveFileTo(source, target, true);
}

void RemoveLeftover(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return;
    DbaseLog()->WarningFmt(QStringLiteral("Deleting %s left by an interrupted run."), fileName);
    if (!RemoveFile(fileName))
        throw EDbaseError(PureFormat(QStringLiteral("Cannot delete \"%s\"."), fileName));
}

} // namespace

QString TDbaseTools::AsideFileName(const QString& database)
{
    return database + QStringLiteral(".previous");
}

QString TDbaseTools::WorkFileName(const QString& database)
{
    return database + QStringLiteral(".building");
}

QString TDbaseTools::UpgradeCopyFileName(const QString& database)
{
    return database + QStringLiteral(".before-upgrade");
}

QString TDbaseTools::GetDescription()
{
    return FSetup ? FSetup->GetDatabase() : QString();
}

void TDbaseTools::ProcessMessages()
{
    if (FActivity)
        FActivity->ProcessActivityMessages(this);
}

// A run killed while it replaced or changed the database leaves the previous
// file beside it: the database must come out as the old or the new one,
// never as neither or as a half-changed one. A killed backup or restore also
// leaves its plain copy of the data in the private temporary folder.
void TDbaseTools::RecoverInterruptedWork()
{
    RemoveAbandonedScratchFolders();
    const QString database = FSetup->GetDatabase();
    const QString aside = AsideFileName(database);
    if (QFileInfo::exists(aside)) {
        if (QFileInfo::exists(database)) {
            RemoveLeftover(aside);
        } else {
            DbaseLog()->WarningFmt(QStringLiteral("Putting back %s moved aside by an interrupted restore."), database);
            if (!MoveWithin(aside, database))
                throw EDbaseError(PureFormat(
                    QStringLiteral("Cannot put the database back from \"%s\" to \"%s\"."), aside, database));
        }
    }
    const QString copy = UpgradeCopyFileName(database);
    if (QFileInfo::exists(copy)) {
        DbaseLog()->WarningFmt(QStringLiteral("Putting back %s as it was before an interrupted upgrade."), database);
        if (!MoveWithin(copy, database))
            throw EDbaseError(
                PureFormat(QStringLiteral("Cannot put the database back from \"%s\" to \"%s\"."), copy, database));
    }
    RemoveLeftover(WorkFileName(database));
}

PureRef<YDbaseConnection> TDbaseTools::InitialConnect(const QString& archiveFolder)
{
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    DbaseLog()->NoticeFrom(this, QStringLiteral("InitialConnect"));
    RecoverInterruptedWork();
    return UpdateDatabase(FSetup.get(), archiveFolder, true, true);
}

PureRef<YDbaseConnection> TDbaseTools::UpdateDatabase(YImmutableDbaseConnectionSetup* setup,
                                                      const QString& archiveFolder, bool keepConnected, bool live)
{
    FArchiveFolder = archiveFolder;
    if (!QFileInfo::exists(setup->GetDatabase()))
        return BuildNewDatabase(setup, keepConnected, live);

    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    connection->Connect(setup);
    const PureRef<YDbaseScriptTokenList>& tokens = DbaseUpdateScript();
    const int start = ScriptStart(tokens.get(), connection->NewTransaction().get());
    std::optional<TActivityScope> activity;
    if (start != -1) {
        activity.emplace(FActivity.get(), QStringLiteral("Aktualizace dat..."));
        RunScript(connection.get(), tokens.get(), start, live);
    }
    if (!keepConnected) {
        if (connection->IsConnected())
            connection->Disconnect();
        return nullptr;
    }
    if (!connection->IsConnected())
        connection->Reconnect();
    return connection;
}

// The database in use is built under a working name and moved into place once
// the whole script has run, so that a run killed half-way leaves no database
// that the next start would take for a complete one. A restore's work file is
// built where it is.
PureRef<YDbaseConnection> TDbaseTools::BuildNewDatabase(YImmutableDbaseConnectionSetup* setup, bool keepConnected,
                                                        bool live)
{
    const QString database = setup->GetDatabase();
    const QString target = live ? WorkFileName(database) : database;
    // Whatever happens, the working name is gone afterwards.
    std::optional<TWorkFile> work;
    if (live)
        work.emplace(target);
    const PureRef<YImmutableDbaseConnectionSetup> targetSetup = SetupWithDatabase(setup, target);
    CreateDatabase(targetSetup.get());
    {
        const TActivityScope activity(FActivity.get(), QStringLiteral("Vytváření databáze..."));
        const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
        connection->Connect(targetSetup.get());
        RunScript(connection.get(), DbaseUpdateScript().get(), 0, false);
    }
    if (live && !MoveWithin(target, database))
        throw EDbaseError(
            PureFormat(QStringLiteral("Cannot move the new database \"%s\" to \"%s\"."), target, database));
    if (!keepConnected)
        return nullptr;
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    connection->Connect(setup);
    return connection;
}

void TDbaseTools::CreateDatabase(YImmutableDbaseConnectionSetup* setup)
{
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    DbaseLog()->NoticeFmt(QStringLiteral("CreateDatabase %s"), setup->GetConnectionString());
    const QString folder = QFileInfo(setup->GetDatabase()).absolutePath();
    if (!ForceFolder(folder))
        throw EDbaseError(PureFormat(QStringLiteral("Cannot create the folder \"%s\"."), folder));
    CreateDbaseFile(setup->GetConnectionString());
}

// The index of the first token to run for an existing database, -1 for none.
int TDbaseTools::ScriptStart(YDbaseScriptTokenList* tokens, YDbaseTransactionControl* transaction)
{
    const PureRef<YPureVersion> appVersion = ReadVersion(SupportedDbaseVersion());
    const PureRef<YPureVersion> dbVersion =
        ReadVersion(transaction->ExecuteSql(QStringLiteral("SELECT DbaseVersion FROM Info"))->GetAsString());
    transaction->Commit();
    if (dbVersion->IsEqualUpTo(appVersion.get(), 3))
        return -1;
    if (dbVersion->IsGreaterThan(appVersion.get(), 3))
        throw EDbaseIsNewerThanApp(
            PureFormat(QStringLiteral("Database version is %s but application only supports versions to %s."),
                       dbVersion->ToString(), appVersion->ToString()));
    return tokens->IndexOfLabel(dbVersion->FormatVersion(QStringLiteral("%d.%.2d.%.3d")));
}

void TDbaseTools::RunScript(YDbaseConnection* connection, YDbaseScriptTokenList* tokens, int start, bool keepCopy)
{
    std::optional<TUpgradeCopy> copy;
    if (keepCopy) {
        // The engine has let go of the file only once it is detached.
        connection->Disconnect();
        copy.emplace(connection->GetSetup()->GetDatabase());
        connection->Reconnect();
    }
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    if (FActivity)
        transaction->GetChangeEmitter()->Subscribe(
            TPureNotifyMethod(FActivity.get(), &YActivityDisplay::ProcessActivityMessages), QString(), false,
            TPureLogLevel::Info);
    try {
        ExecuteUpdateScript(tokens, start, transaction);
        connection->Disconnect();
    } catch (...) {
        if (copy) {
            try {
                if (connection->IsConnected())
                    connection->Disconnect();
            } catch (...) {
                HandleException(ClassName(), std::current_exception());
            }
            copy->PutBack();
        }
        throw;
    }
    if (copy)
        copy->Discard();
}

void TDbaseTools::ExecuteUpdateScript(YDbaseScriptTokenList* tokens, int start,
                                      const PureRef<YDbaseTransactionControl>& transaction)
{
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    DbaseLog()->NoticeFrom(this, QStringLiteral("Execute Update Script"));
    TDbaseScriptRunner(transaction, PureRef<YDbaseScriptConversions>(this)).Run(tokens, start);
    if (transaction->ExecuteSql(QStringLiteral("SELECT Count(*) FROM Subjects"))->GetAsInteger() == 0) {
        const PureRef<YSubject> subject = PureNew<TSubject>();
        subject->SetName(QStringLiteral("Firma 1"));
        subject->Save(transaction.get());
    }
    transaction->Commit();
}

void TDbaseTools::ConvertDataTo5_00_092(YDbaseTransaction* transaction)
{
    // Read whole before the rows are changed: the cursor must not meet rows
    // this step has already rewritten.
    QList<std::pair<int, QString>> rows;
    const PureRef<YDbaseCommand> select =
        transaction->NewCommand(QStringLiteral("SELECT Id, BaseData FROM Submissions"));
    for (; !select->Eof(); select->Next())
        rows.append({select->FieldByName(QStringLiteral("Id"))->GetAsInteger(),
                      select->FieldByName(QStringLiteral("BaseData"))->GetAsString()});
    if (rows.isEmpty())
        return;
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    DbaseLog()->Notice(QStringLiteral("ConvertDataTo5_00_092"));

    const PureRef<YDbaseCommand> update = transaction->NewCachedCommand(ConvertBaseDataKey);
    update->SetSql(TDbaseCommandKind::Change,
                   QStringLiteral("UPDATE Submissions SET BaseDataNew=:BaseDataNew WHERE Id=:Id"));
    for (const auto& [id, baseData] : rows) {
        const PureRef<TPureStringList> old = TPureStringList::CreateSplit(baseData, QStringLiteral("|"), false);
        const auto field = [&old](int index) { return index < old->GetCount() ? old->GetString(index) : QString(); };
        const QString office = field(obOffice);
        const QString state = field(obState);
        const PureRef<TPureStringList> items = PureNew<TPureStringList>();
        items->AddString(field(obKind));
        items->AddString(TrimText(office.mid(office.indexOf(u'-') + 1)));
        items->AddString(field(obPeriod));
        items->AddString(ExtractWord(state, QStringLiteral("/"), 1));
        const bool accepted = ExtractWord(state, QStringLiteral("/"), 2).compare(u"OK", Qt::CaseInsensitive) == 0;
        items->AddString(BoolToYesNo(accepted));
        items->AddString(field(obSequence));
        update->ParamByName(QStringLiteral("BaseDataNew"))
            ->SetAsString(TOldSubmissionHeader::JoinBaseData(items.get()));
        update->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
        update->Execute();

        // Without the old archive there is nothing the content could come
        // from; a content file that is gone or unreadable costs that filing
        // its documents, not the whole upgrade.
        if (FArchiveFolder.isEmpty())
            continue;
        const QString contentFile = IncludeBackslash(FArchiveFolder) + field(obContentFile);
        try {
            StoreArchiveAttachments(id, contentFile, transaction);
        } catch (const EXmlParseError& error) {
            ++FSkippedArchiveFilings;
            DbaseLog()->WarningFmt(QStringLiteral("The documents of submission %d were not converted: %s"), id,
                                   error.Message());
        }
    }
}

void TDbaseTools::ConvertArchiveToDbase(YDbaseTransaction* transaction)
{
    if (transaction->ExecuteSql(QStringLiteral("SELECT Count(*) FROM Submissions"))->GetAsInteger() != 0)
        return;
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    DbaseLog()->Notice(QStringLiteral("ConvertArchiveToDbase"));
    // A database restored from a plain backup has no old archive to import.
    if (!FArchiveFolder.isEmpty())
        FSkippedArchiveFilings += ArchiveToDbase(IncludeBackslash(FArchiveFolder), transaction);
}

void TDbaseTools::EncryptIsdsLogin(YDbaseTransaction* transaction)
{
    QList<std::pair<int, QString>> rows;
    const PureRef<YDbaseCommand> select = transaction->NewCachedCommand(QString());
    select->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT Id, Setup FROM Subjects"));
    // Until this step the setup holds the login in the clear.
    select->MarkSecret(QStringLiteral("Setup"));
    select->Execute();
    for (; !select->Eof(); select->Next())
        rows.append({select->FieldByName(QStringLiteral("Id"))->GetAsInteger(),
                      select->FieldByName(QStringLiteral("Setup"))->GetAsString()});

    const PureRef<YDbaseCommand> update = transaction->NewCachedCommand(EncryptLoginKey);
    update->SetSql(TDbaseCommandKind::Change,
                   QStringLiteral("UPDATE Subjects SET Setup=:Setup, IsdsLogin=:IsdsLogin WHERE Id=:Id"));
    update->MarkSecret(QStringLiteral("IsdsLogin"));
    for (const auto& [id, setupText] : rows) {
        const PureRef<YStringTreeNodeList> setup = PureNew<TStringTreeNodeList>(setupText);
        const PureRef<YIsdsLogin> login = TIsdsLogin::Create(setup->GetNode(SetupLoginUserName)->GetText(),
                                                             setup->GetNode(SetupLoginPassword)->GetText());
        setup->GetNode(SetupLoginUserName)->SetText(QString());
        setup->GetNode(SetupLoginPassword)->SetText(QString());
        update->ParamByName(QStringLiteral("Setup"))->SetAsString(setup->ToText(true));
        update->ParamByName(QStringLiteral("IsdsLogin"))->SetAsString(EncodeIsdsLogin(login.get()));
        update->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
        update->Execute();
    }
}

void TDbaseTools::RunService(const std::function<void(TIBService&)>& start)
{
    TIBService service(FSetup->GetServer());
    service.Params().SetValue(QStringLiteral("user_name"), FSetup->GetUser());
    service.Params().SetValue(QStringLiteral("password"), FSetup->GetPassword());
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
    DbaseLog()->NoticeFmt(QStringLiteral("BackupDbaseTo FilePath=%s, Encrypted=%s"), fileName,
                          password.isEmpty() ? QStringLiteral("False") : QStringLiteral("True"));
    const TActivityScope activity(FActivity.get(), QStringLiteral("Zálohování dat..."));
    if (password.isEmpty()) {
        BackupToFile(fileName);
        return;
    }
    // The unencrypted backup never leaves the user's private temporary folder.
    const TScratchFolder scratch;
    const QString plain = scratch.File(PlainBackupName);
    BackupToFile(plain);
    DbaseLog()->NoticeFmt(QStringLiteral("Encrypt %s to %s"), plain, fileName);
    EncryptArchive(plain, fileName, password, [this] { ProcessMessages(); });
}

void TDbaseTools::BackupToFile(const QString& fileName)
{
    const QString database = FSetup->GetDatabase();
    RunService([&](TIBService& service) { service.StartBackup(database, fileName); });
}

// The backup is restored and upgraded into a work file beside the database;
// only a complete result replaces the database, so a failure anywhere leaves
// the previous database as it was.
void TDbaseTools::RestoreFrom(const QString& fileName, const TDbasePasswordCallback& passwordCallback)
{
    RecoverInterruptedWork();
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    DbaseLog()->NoticeFmt(QStringLiteral("RestoreDbaseFrom %s"), fileName);
    const bool encrypted = IsEncryptedArchive(fileName);
    QString password;
    if (encrypted && passwordCallback)
        passwordCallback(this, password);

    const TActivityScope activity(FActivity.get(), QStringLiteral("Obnova dat..."));
    const TWorkFile work(WorkFileName(FSetup->GetDatabase()));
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
    UpdateDatabase(SetupWithDatabase(FSetup.get(), target).get(), QString(), false, false);
}

void TDbaseTools::RestoreFromEncrypted(const QString& fileName, const QString& password, const QString& target)
{
    const TScratchFolder scratch;
    const QString plain = scratch.File(PlainBackupName);
    DbaseLog()->NoticeFmt(QStringLiteral("Decrypt %s to %s"), fileName, plain);
    DecryptArchive(fileName, plain, password, [this] { ProcessMessages(); });
    RestoreFromFile(plain, target);
}

void TDbaseTools::RestoreFromOldArchive(const QString& fileName, const QString& target)
{
    const TScratchFolder folder;
    UnzipTo(fileName, folder.Path());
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
        const QString message = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        throw ERestoreDbaseError(PureFormat(QStringLiteral("Cannot open the backup \"%s\": %s"), fileName, message));
    }
    const std::unique_ptr<zip_t, int (*)(zip_t*)> closer(zip, zip_close);
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    QByteArray buffer(UnzipChunkSize, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS));
        const auto fail = [&name] {
            return ERestoreDbaseError(PureFormat(QStringLiteral("Unzip file \"%s\" error."), name));
        };
        const QString target = UnzipTarget(folder, name);
        if (target.isEmpty())
            throw fail();
        if (name.endsWith(u'/') || name.endsWith(u'\\')) {
            if (!ForceFolder(target))
                throw fail();
            continue;
        }
        if (!ForceFolder(QFileInfo(target).absolutePath()))
            throw fail();
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(
            zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0), zip_fclose);
        QFile file(target);
        if (!entry || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw fail();
        for (;;) {
            const zip_int64_t read = zip_fread(entry.get(), buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
            if (read < 0 || (read > 0 && file.write(buffer.constData(), read) != read))
                throw fail();
            if (read == 0)
                break;
            ProcessMessages();
        }
    }
}

void TDbaseTools::ReplaceDatabase(const QString& restored)
{
    const QString database = FSetup->GetDatabase();
    const QString aside = AsideFileName(database);
    const bool hadDatabase = QFileInfo::exists(database);
    if (hadDatabase && !MoveWithin(database, aside))
        throw ERestoreDbaseError(
            PureFormat(QStringLiteral("Cannot move the database \"%s\" aside to \"%s\"."), database, aside));
    if (!MoveWithin(restored, database)) {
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
        if (!RemoveFile(aside))
            DbaseLog()->WarningFmt(QStringLiteral("Cannot delete \"%s\"."), aside);
    }
}
