/*
 * Opens the database, first repairing what an interrupted run left, then building a missing file
 * or upgrading an old one with the update script. AttachExisting does the repair and connects, and
 * CompleteConnect passes its result, which may be nil, to UpdateDatabase. This object is handed to
 * the script runner as the conversions, and the conversion methods work inside the script's
 * transaction. They read FArchiveFolder, which UpdateDatabase sets before any script runs, and add
 * the filings they had to leave out to FSkippedArchiveFilings. File moves and copies need the
 * connection detached, which dictates much of the order here.
 */
#include "store/tools/TDbaseTools.h"

#include "database/TDbaseConnection.h"
#include "database/TDbaseScriptParser.h"
#include "foundation/collections/TPureStringList.h"
#include "foundation/system/TPureVersion.h"
#include "foundation/system/TScratchFolder.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/StringTree.h"
#include "store/archive/ArchiveToDbase.h"
#include "store/TOldSubmissionHeader.h"
#include "store/tools/DbaseToolsWork.h"
#include "store/TSubject.h"

#include <QFile>
#include <QFileInfo>

#include <exception>
#include <optional>

using namespace DbaseToolsWork;

namespace {


// Positions in the old one-line BaseData of the 5.0 submissions.
enum TOldBaseData : std::uint8_t {
    // Indexes count from 0 in the text split at "|". The pieces at 2 to 5 are not carried over, so
    // they have no name here.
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

// The copy of a database file taken before the update script changes it. A
// step that fails after one of the script's inner commits cannot simply be
// run again, so a failed upgrade puts the copy back.
class TUpgradeCopy
{
public:
    // The database must be detached when this runs. A failed copy raises before the script has
    // changed anything. There is no destructor that cleans up: the copy stays until Discard or
    // PutBack, and one that outlives the process is found by RecoverInterruptedWork.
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

    // The connection has to let go of the file first, since the copy takes the database's place.
    // If the move fails, the message tells the user where the good data is.
    void PutBack()
    {
        DbaseLog()->NoticeFmt(QStringLiteral("Move %s back to %s"), FCopy, FDatabase);
        if (!MoveFileTo(FCopy, FDatabase, true))
            throw EDbaseError(PureFormat(QStringLiteral("The upgrade of the database failed and the database before "
                                                        "the upgrade could not be put back. It is kept in \"%s\"."),
                                         FCopy));
    }

private:
    // Declared before FCopy on purpose: the constructor derives FCopy from this member, and
    // members are initialised in the order of their declaration.
    QString FDatabase;
    QString FCopy;
};

PureRef<YPureVersion> ReadVersion(const QString& text)
{
    return TPureVersion::CreateFromText(text, QStringLiteral("."));
}

// A missing file is the normal case and does nothing. One that cannot be deleted stops the start
// with an error.
void RemoveLeftover(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return;
    DbaseLog()->WarningFmt(QStringLiteral("Deleting %s left by an interrupted run."), fileName);
    if (!RemoveFile(fileName))
        throw EDbaseError(PureFormat(QStringLiteral("Cannot delete \"%s\"."), fileName));
}

} // namespace

// The three names add a suffix to the full path, so "data.fdb" gives "data.fdb.previous" in the
// same folder and a move between them is a plain rename. Recovery finds leftovers by these names
// alone, so a changed suffix would hide files left under the old one.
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
    // All of this must run before anything connects, because it moves and deletes the database
    // files themselves.
    RemoveAbandonedScratchFolders();
    const QString database = FSetup->GetDatabase();
    const QString aside = AsideFileName(database);
    if (QFileInfo::exists(aside)) {
        // With both files present the restored database had already reached its place, and the one
        // set aside is no longer needed. With only the file set aside, the restore stopped between
        // its two moves and the old database goes back.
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
    // The copy goes back even though the database exists: the script commits in between, so that
    // file may be half upgraded. The upgrade then starts again from the old version.
    if (QFileInfo::exists(copy)) {
        DbaseLog()->WarningFmt(QStringLiteral("Putting back %s as it was before an interrupted upgrade."), database);
        if (!MoveWithin(copy, database))
            throw EDbaseError(
                PureFormat(QStringLiteral("Cannot put the database back from \"%s\" to \"%s\"."), copy, database));
    }
    // A file under the working name never became the database, so it is deleted and the build
    // starts afresh.
    RemoveLeftover(WorkFileName(database));
}

PureRef<YDbaseConnection> TDbaseTools::InitialConnect(const QString& archiveFolder)
{
    return CompleteConnect(archiveFolder, AttachExisting());
}

PureRef<YDbaseConnection> TDbaseTools::AttachExisting()
{
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    DbaseLog()->NoticeFrom(this, QStringLiteral("InitialConnect"));
    // Has to come before the test for the file: recovery may bring the database back from its side
    // name, and testing first would lead to a new, empty one being built. Nil means that there is
    // no database yet.
    RecoverInterruptedWork();
    if (!QFileInfo::exists(FSetup->GetDatabase()))
        return nullptr;
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    connection->Connect(FSetup.get());
    return connection;
}

PureRef<YDbaseConnection> TDbaseTools::CompleteConnect(const QString& archiveFolder,
                                                       const PureRef<YDbaseConnection>& attached)
{
    return UpdateDatabase(FSetup.get(), archiveFolder, true, true, attached);
}

// Brings the database of setup to the supported version, building it when there is neither a
// connection nor a file. With live set, the file is the one in use: a new one is built under the
// working name, and an old one is copied before the script changes it. Returns nil unless
// keepConnected is set.
PureRef<YDbaseConnection> TDbaseTools::UpdateDatabase(YImmutableDbaseConnectionSetup* setup,
                                                      const QString& archiveFolder, bool keepConnected, bool live,
                                                      const PureRef<YDbaseConnection>& attached)
{
    // Set before either path runs the script, since the conversions read it. An empty folder means
    // that there is no old archive.
    FArchiveFolder = archiveFolder;
    if (!attached && !QFileInfo::exists(setup->GetDatabase()))
        return BuildNewDatabase(setup, keepConnected, live);

    PureRef<YDbaseConnection> connection = attached;
    if (!connection) {
        connection = PureNew<TDbaseConnection>();
        connection->Connect(setup);
    }
    const PureRef<YDbaseScriptTokenList>& tokens = DbaseUpdateScript();
    const int start = ScriptStart(tokens.get(), connection->NewTransaction().get());
    // Optional, so the busy indicator appears only when there is something to run. It then stays
    // until this method returns, the reconnecting included.
    std::optional<TActivityScope> activity;
    if (start != -1) {
        activity.emplace(FActivity.get(), QStringLiteral("Aktualizace dat..."));
        RunScript(connection.get(), tokens.get(), start, live);
    }
    // RunScript leaves the connection detached, while a database that was already current is still
    // attached; hence the tests before disconnecting and reconnecting.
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
    // After a successful move nothing is left under the working name, and the guard finds no file
    // to delete. It does its work when an exception ends the build early.
    if (live)
        work.emplace(target);
    const PureRef<YImmutableDbaseConnectionSetup> targetSetup = SetupWithDatabase(setup, target);
    CreateDatabase(targetSetup.get());
    {
        // The inner block ends the indicator and drops the connection to the working file before
        // that file is renamed.
        const TActivityScope activity(FActivity.get(), QStringLiteral("Vytváření databáze..."));
        const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
        connection->Connect(targetSetup.get());
        // Runs from the first token, and without a copy: a file just created holds nothing worth
        // putting back.
        RunScript(connection.get(), DbaseUpdateScript().get(), 0, false);
    }
    if (live && !MoveWithin(target, database))
        throw EDbaseError(
            PureFormat(QStringLiteral("Cannot move the new database \"%s\" to \"%s\"."), target, database));
    if (!keepConnected)
        return nullptr;
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    // Uses the caller's setup, because targetSetup may still name the working file, which has been
    // moved.
    connection->Connect(setup);
    return connection;
}

void TDbaseTools::CreateDatabase(YImmutableDbaseConnectionSetup* setup)
{
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    DbaseLog()->NoticeFmt(QStringLiteral("CreateDatabase %s"), setup->GetConnectionString());
    // The folder is created first, as on a first start it may not exist and the database file
    // needs it.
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
    // Ends the reading transaction before the caller goes on to detach the connection for the
    // upgrade.
    transaction->Commit();
    if (dbVersion->IsEqualUpTo(appVersion.get(), 3))
        return -1;
    if (dbVersion->IsGreaterThan(appVersion.get(), 3))
        throw EDbaseIsNewerThanApp(
            PureFormat(QStringLiteral("Database version is %s but application only supports versions to %s."),
                       dbVersion->ToString(), appVersion->ToString()));
    // Labels in the script are padded with zeros, so version 5.0.92 is looked up as "5.00.092".
    return tokens->IndexOfLabel(dbVersion->FormatVersion(QStringLiteral("%d.%.2d.%.3d")));
}

// Runs the script from start and leaves the connection detached. With keepCopy, a failure restores
// the file as it was before the first step, and the error still reaches the caller.
void TDbaseTools::RunScript(YDbaseConnection* connection, YDbaseScriptTokenList* tokens, int start, bool keepCopy)
{
    std::optional<TUpgradeCopy> copy;
    if (keepCopy) {
        // The engine has let go of the file only once it is detached.
        connection->Disconnect();
        copy.emplace(connection->GetSetup()->GetDatabase());
        connection->Reconnect();
    }
    // Created only now, because the detaching and reconnecting above would pull the connection
    // from under an open transaction.
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    // Lets the display process its messages as the transaction reports its changes, so that the
    // window stays alive during a long script.
    if (FActivity)
        transaction->GetChangeEmitter()->Subscribe(
            TPureNotifyMethod(FActivity.get(), &YActivityDisplay::ProcessActivityMessages), QString(), false,
            TPureLogLevel::Info);
    try {
        ExecuteUpdateScript(tokens, start, transaction);
        // Inside the try, so that a failure while detaching also brings the copy back.
        connection->Disconnect();
    } catch (...) {
        if (copy) {
            // The file can be replaced only once it is detached. An error in detaching is reported
            // and no more, so that putting the copy back is still attempted and the script's own
            // error is the one passed on.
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
    // Reached only after the whole script has been committed and the file detached; until then the
    // copy is the way back.
    if (copy)
        copy->Discard();
}

void TDbaseTools::ExecuteUpdateScript(YDbaseScriptTokenList* tokens, int start,
                                      const PureRef<YDbaseTransactionControl>& transaction)
{
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    DbaseLog()->NoticeFrom(this, QStringLiteral("Execute Update Script"));
    // The runner gets this object as its conversions, for the steps that SQL alone cannot do.
    TDbaseScriptRunner(transaction, PureRef<YDbaseScriptConversions>(this)).Run(tokens, start);
    // A database without subjects, such as a new one, gets a first one, in the same transaction as
    // the end of the script.
    if (transaction->ExecuteSql(QStringLiteral("SELECT Count(*) FROM Subjects"))->GetAsInteger() == 0) {
        const PureRef<YSubject> subject = PureNew<TSubject>();
        subject->SetName(QStringLiteral("Firma 1"));
        subject->Save(transaction.get());
    }
    transaction->Commit();
}

// Rewrites the old "|" separated BaseData of each submission into the new form and, when there is
// an old archive, stores the documents of its content file as attachments.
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
        // Rows may have fewer pieces than the positions expect; a missing piece reads as empty
        // instead of going past the end.
        const auto field = [&old](int index) { return index < old->GetCount() ? old->GetString(index) : QString(); };
        const QString office = field(obOffice);
        const QString state = field(obState);
        const PureRef<TPureStringList> items = PureNew<TPureStringList>();
        items->AddString(field(obKind));
        // Keeps what follows the first dash: "12 - Brno" becomes "Brno". Without a dash indexOf
        // gives -1, the cut starts at 0 and the whole text is kept.
        items->AddString(TrimText(office.mid(office.indexOf(u'-') + 1)));
        items->AddString(field(obPeriod));
        items->AddString(ExtractWord(state, QStringLiteral("/"), 1));
        // The old state holds two words divided by a slash. The first is kept as the state, and
        // the second makes the filing accepted when it is "OK" in any letter case.
        const bool accepted = ExtractWord(state, QStringLiteral("/"), 2).compare(u"OK", Qt::CaseInsensitive) == 0;
        items->AddString(BoolToYesNo(accepted));
        items->AddString(field(obSequence));
        // Written to a column of its own, so the old BaseData is left as it was by this step.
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
            // Only a parse error is caught: the filing keeps its converted row, is counted as
            // skipped and the loop goes on. Any other exception ends the upgrade, and RunScript
            // deals with it.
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
    // Imports only into an empty table. Where submissions exist, the import would add the
    // archive's filings beside them.
    if (transaction->ExecuteSql(QStringLiteral("SELECT Count(*) FROM Submissions"))->GetAsInteger() != 0)
        return;
    DbaseLog()->WriteSeparator(TPureLogLevel::Notice);
    DbaseLog()->Notice(QStringLiteral("ConvertArchiveToDbase"));
    // A database restored from a plain backup has no old archive to import.
    if (!FArchiveFolder.isEmpty())
        FSkippedArchiveFilings += ArchiveToDbase(IncludeBackslash(FArchiveFolder), transaction);
}

// Moves the data-box login of each subject out of the readable Setup text into the encoded
// IsdsLogin column. As in the other conversion, all rows are read before the first one is changed.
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
    // Only the login is marked here: the Setup text written by this statement has both login
    // values blanked already.
    update->MarkSecret(QStringLiteral("IsdsLogin"));
    for (const auto& [id, setupText] : rows) {
        const PureRef<YStringTreeNodeList> setup = PureNew<TStringTreeNodeList>(setupText);
        // The login must be taken before the two nodes are cleared below.
        const PureRef<YIsdsLogin> login = TIsdsLogin::Create(setup->GetNode(SetupLoginUserName)->GetText(),
                                                             setup->GetNode(SetupLoginPassword)->GetText());
        // The nodes are emptied and not removed, because values in the setup are found by position
        // and the ones after them would move up.
        setup->GetNode(SetupLoginUserName)->SetText(QString());
        setup->GetNode(SetupLoginPassword)->SetText(QString());
        update->ParamByName(QStringLiteral("Setup"))->SetAsString(setup->ToText(true));
        update->ParamByName(QStringLiteral("IsdsLogin"))->SetAsString(EncodeIsdsLogin(login.get()));
        update->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
        update->Execute();
    }
}
