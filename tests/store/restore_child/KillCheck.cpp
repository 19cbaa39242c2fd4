// The companion of restore_child for tools/killtest: makes the files a killed
// child works on, and checks what a kill left.
//
//     kill_check prepare <operation> <folder> <password>
//     kill_check check <operation> <folder> <work> <password> [--had-target]
//
// Operations: "restore" (an encrypted backup of an older database restored
// over a current one), "upgrade" (a database at an old label upgraded at
// start-up) and "backup" (an encrypted backup of a current database into
// out/backup.dka). prepare writes into folder the database Dbase/Dokalis.fdb,
// the backup to restore (input.dka), an earlier backup that a run may find at
// its target (earlier.dka), both encrypted with password, and the
// fingerprints of the rows that a check may find ("expected"). check looks at
// work, a copy of folder that the child worked on and was killed in, as the
// next start of the program finds it: a fresh InitialConnect must find the old
// or the new database whole, with no working file beside it, nothing in the
// program's private temporary folder under work/cache (the child's
// XDG_CACHE_HOME) nor in work/tmp (its TMPDIR); a backup's target,
// work/out/backup.dka, must be absent (never when --had-target) or a whole
// container of the database. It prints
// "ok <which database and backup it found>, having found <the files the kill
// left>" or what it found and the faults, one a line, and exits with 0 or 1.
//
// Both programs take the program's name, so that the check shares the child's
// private temporary folder as two runs of the program do.

#include "database/Dbase.h"
#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseEnvironment.h"
#include "database/TDbaseScriptParser.h"
#include "database/TDbaseScriptRunner.h"
#include "foundation/data/TPureData.h"
#include "foundation/system/VexCommon.h"
#include "store/tools/TDbaseTools.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

namespace {

const QString OldLabel = QStringLiteral("5.21.111");
// Enough rows and bytes that copying, restoring and enciphering take a while
// and a kill often lands in the middle of a write.
constexpr int Submissions = 120;
constexpr qsizetype AttachmentSize = 48 * 1024;

PURE_EXCEPTION(ECheckFailed, Exception)

PureRef<YImmutableDbaseConnectionSetup> Setup(const QString& database)
{
    return PureNew<TDbaseConnectionSetup>(QString(), 0, database, QStringLiteral("SYSDBA"), QString());
}

PureRef<YDbaseTools> Tools(const QString& database)
{
    const PureRef<YDbaseTools> tools = PureNew<TDbaseTools>();
    tools->SetSetup(Setup(database));
    return tools;
}

QString DatabaseIn(const QString& folder)
{
    return folder + QStringLiteral("/Dbase/Dokalis.fdb");
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

void CopyFolder(const QString& source, const QString& target)
{
    QDirIterator entries(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString file = entries.next();
        const QString copy = target + file.mid(source.size());
        if (!ForceFolder(QFileInfo(copy).absolutePath()) || !QFile::copy(file, copy))
            throw ECheckFailed(PureFormat(QStringLiteral("Cannot copy \"%s\" to \"%s\"."), file, copy));
    }
}

// Rows of a company, its filings and their documents, each document of its own
// random bytes.
void FillRows(YDbaseConnection* connection, const QString& prefix, quint32 seed)
{
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    QRandomGenerator random(seed);
    const PureRef<YDbaseCommand> subject = transaction->NewCachedCommand(QStringLiteral("subject"));
    // Older schemas keep the data-box login in Setup only.
    const bool loginColumn = transaction
                                 ->ExecuteSql(QStringLiteral("SELECT Count(*) FROM Rdb$Relation_Fields WHERE "
                                                             "Rdb$Relation_Name='SUBJECTS' AND "
                                                             "Rdb$Field_Name='ISDSLOGIN'"))
                                 ->GetAsInteger()
        > 0;
    subject->SetSql(TDbaseCommandKind::Unmonitored,
                    loginColumn ? QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                                 "VALUES (Gen_Id(Relations, 1), :Name, :Setup, '')")
                                : QStringLiteral("INSERT INTO Subjects (Id, Name, Setup) "
                                                 "VALUES (Gen_Id(Relations, 1), :Name, :Setup)"));
    const QStringList setups = {QStringLiteral("uzivatel|tajne|ISDS|Direct"), QString(), QStringLiteral("||Direct")};
    for (int i = 0; i < setups.size(); ++i) {
        subject->ParamByName(QStringLiteral("Name"))->SetAsString(PureFormat(QStringLiteral("%s %d"), prefix, i));
        subject->ParamByName(QStringLiteral("Setup"))->SetAsString(setups[i]);
        subject->Execute();
    }
    const int firstSubject = transaction->ExecuteSql(QStringLiteral("SELECT Min(Id) FROM Subjects"))->GetAsInteger();
    const PureRef<YDbaseCommand> submission = transaction->NewCachedCommand(QStringLiteral("submission"));
    submission->SetSql(TDbaseCommandKind::Unmonitored,
                       QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, "
                                      "Description, BaseData) VALUES (:Id, :SubjectId, 2, 1, 1, "
                                      "'2024-03-01 10:00:00', :Description, :BaseData)"));
    const PureRef<YDbaseCommand> attachment = transaction->NewCachedCommand(QStringLiteral("attachment"));
    attachment->SetSql(TDbaseCommandKind::Unmonitored,
                       QStringLiteral("INSERT INTO Attachments (Id, SubmissionId, Name, Content) "
                                      "VALUES (Gen_Id(Relations, 1), :SubmissionId, 'Document', :Content)"));
    QByteArray content(AttachmentSize, Qt::Uninitialized);
    for (int i = 0; i < Submissions; ++i) {
        const int id = transaction->ExecuteSql(QStringLiteral("SELECT Gen_Id(Relations, 1) FROM Rdb$Database"))
                           ->GetAsInteger();
        submission->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
        submission->ParamByName(QStringLiteral("SubjectId"))->SetAsInteger(firstSubject + i % int(setups.size()));
        submission->ParamByName(QStringLiteral("Description"))
            ->SetAsString(PureFormat(QStringLiteral("%s podání %d"), prefix, i));
        submission->ParamByName(QStringLiteral("BaseData"))
            ->SetAsString(PureFormat(QStringLiteral("DPHDP3|Finanční úřad|2024|Podáno|yes|C-%d"), i));
        submission->Execute();
        random.fillRange(reinterpret_cast<quint32*>(content.data()), content.size() / qsizetype(sizeof(quint32)));
        attachment->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(id);
        attachment->ParamByName(QStringLiteral("Content"))->SetAsData(PureNew<TPureData>(content).get());
        attachment->Execute();
    }
    transaction->Commit();
}

// A closed database built by the carried script up to label (the whole script
// when empty), filled with rows.
void BuildDatabase(const QString& database, const QString& label, const QString& prefix, quint32 seed)
{
    if (!ForceFolder(QFileInfo(database).absolutePath()))
        throw ECheckFailed(PureFormat(QStringLiteral("Cannot create the folder of \"%s\"."), database));
    CreateDbaseFile(database);
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    connection->Connect(Setup(database).get());
    PureRef<YDbaseScriptTokenList> tokens = DbaseUpdateScript();
    if (!label.isEmpty()) {
        const QString script = LoadDbaseUpdateScript();
        const QString end = QStringLiteral("LABEL ") + label + u';';
        tokens = ParseScript(script.left(script.indexOf(end) + end.size()));
    }
    // The database tools perform the script's conversion steps, as in the
    // program.
    TDbaseScriptRunner(connection->NewTransaction(), PureNew<TDbaseTools>()).Run(tokens.get(), 0);
    FillRows(connection.get(), prefix, seed);
    connection->Disconnect();
}

TDbasePasswordCallback Answer(const QString& password)
{
    return [password](YDbaseTools*, QString& value) { value = password; };
}

struct TFingerprint
{
    QByteArray Digest;
    QString Summary;
};

// The rows a restore or an upgrade must keep, hashed: every company, filing
// and document of the current schema.
TFingerprint Fingerprint(const QString& database)
{
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    connection->Connect(Setup(database).get());
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList counts;
    const QStringList queries = {
        QStringLiteral("SELECT Id, Name, Setup, IsdsLogin FROM Subjects ORDER BY Id"),
        QStringLiteral("SELECT Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, BaseData "
                       "FROM Submissions ORDER BY Id"),
        QStringLiteral("SELECT Id, SubmissionId, Name, Content FROM Attachments ORDER BY Id"),
    };
    for (const QString& sql : queries) {
        int rows = 0;
        for (const PureRef<YDbaseCommand> command = transaction->NewCommand(sql); !command->Eof(); command->Next()) {
            ++rows;
            const PureRef<YImmutableDbaseVariableList> fields = command->GetFields();
            for (int i = 0; i < fields->GetCount(); ++i) {
                const PureRef<YDbaseVariable> field = command->FieldByIndex(i);
                QByteArray bytes;
                if (sql.contains(QStringLiteral("Content")) && i == fields->GetCount() - 1) {
                    const PureRef<YPureData> content = field->GetAsData();
                    bytes = QByteArray(content->GetBuffer(), content->GetSize());
                } else {
                    bytes = field->GetAsString().toUtf8();
                }
                hash.addData(QByteArray::number(bytes.size()).append(':'));
                hash.addData(bytes);
            }
        }
        counts << QString::number(rows);
    }
    const QString version = transaction->ExecuteSql(QStringLiteral("SELECT DbaseVersion FROM Info"))->GetAsString();
    transaction->Commit();
    connection->Disconnect();
    return {hash.result().toHex(), QStringLiteral("version %1, rows %2").arg(version, counts.join(u'/'))};
}

// The fingerprint of the database that InitialConnect makes of a copy of
// folder after work on it.
TFingerprint FingerprintAfter(const QString& folder, const std::function<void(const QString&)>& work)
{
    QTemporaryDir scratch;
    CopyFolder(folder, scratch.path());
    const QString database = DatabaseIn(scratch.path());
    if (work)
        work(database);
    Tools(database)->InitialConnect(QString())->Disconnect();
    return Fingerprint(database);
}

void Prepare(const QString& operation, const QString& folder, const QString& password)
{
    const QString database = DatabaseIn(folder);
    std::map<QString, TFingerprint> expected;
    if (operation == QLatin1StringView("upgrade")) {
        BuildDatabase(database, OldLabel, QStringLiteral("Stará"), 1);
        expected.emplace(QStringLiteral("upgraded"), FingerprintAfter(folder, {}));
    } else if (operation == QLatin1StringView("restore")) {
        BuildDatabase(database, QString(), QStringLiteral("Dnešní"), 2);
        QTemporaryDir scratch;
        const QString older = DatabaseIn(scratch.path());
        BuildDatabase(older, OldLabel, QStringLiteral("Stará"), 1);
        const QString input = folder + QStringLiteral("/input.dka");
        Tools(older)->BackupTo(input, password);
        expected.emplace(QStringLiteral("old"), FingerprintAfter(folder, {}));
        expected.emplace(QStringLiteral("new"), FingerprintAfter(folder, [&](const QString& target) {
                             Tools(target)->RestoreFrom(input, Answer(password));
                         }));
    } else if (operation == QLatin1StringView("backup")) {
        BuildDatabase(database, QString(), QStringLiteral("Dnešní"), 2);
        Tools(database)->BackupTo(folder + QStringLiteral("/earlier.dka"), password);
        expected.emplace(QStringLiteral("unchanged"), FingerprintAfter(folder, {}));
    } else {
        throw ECheckFailed(PureFormat(QStringLiteral("Unknown operation \"%s\"."), operation));
    }
    QString text;
    for (const auto& [name, fingerprint] : expected)
        text += name + u' ' + QString::fromLatin1(fingerprint.Digest) + u' ' + fingerprint.Summary + u'\n';
    WriteFileText(folder + QStringLiteral("/expected"), text);
}

// Name → digest.
std::map<QString, QByteArray> ReadExpected(const QString& folder)
{
    std::map<QString, QByteArray> expected;
    for (const QString& line : ReadFileText(folder + QStringLiteral("/expected")).split(u'\n', Qt::SkipEmptyParts))
        expected.emplace(line.section(u' ', 0, 0), line.section(u' ', 1, 1).toLatin1());
    return expected;
}

QString NameOf(const std::map<QString, QByteArray>& expected, const QByteArray& digest)
{
    for (const auto& [name, known] : expected)
        if (known == digest)
            return name;
    return QString();
}

// What the folders of a work copy hold: every entry, or only the files with
// numbers in their names shown as "N", so that runs that stopped at the same
// point of the work look alike.
QString Listing(const QString& work, bool alike)
{
    const QDir::Filters filters = (alike ? QDir::Files : QDir::AllEntries) | QDir::NoDotAndDotDot | QDir::Hidden
        | QDir::System;
    const QRegularExpression number(QStringLiteral("[0-9]+"));
    QStringList parts;
    for (const QString& folder : QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = work + u'/' + folder;
        QStringList files;
        QDirIterator entries(path, filters, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            QString file = entries.next().mid(path.size() + 1);
            files << (alike ? file.replace(number, QStringLiteral("N")) : file);
        }
        files.sort();
        parts << folder + QStringLiteral(": ") + (files.isEmpty() ? QStringLiteral("-") : files.join(u','));
    }
    return parts.join(QStringLiteral("; "));
}

// Restores a backup into a database of its own and answers its fingerprint.
TFingerprint FingerprintOfBackup(const QString& backup, const QString& password)
{
    QTemporaryDir scratch;
    const QString database = DatabaseIn(scratch.path());
    if (!ForceFolder(QFileInfo(database).absolutePath()))
        throw ECheckFailed(PureFormat(QStringLiteral("Cannot create the folder of \"%s\"."), database));
    Tools(database)->RestoreFrom(backup, Answer(password));
    return Fingerprint(database);
}

int Check(const QString& operation, const QString& folder, const QString& work, const QString& password,
          bool hadTarget)
{
    const QString found = Listing(work, false);
    const QString foundAlike = Listing(work, true);
    QStringList faults;
    const auto expectEntries = [&faults](const QString& what, const QStringList& entries, const QStringList& allowed) {
        for (const QString& entry : entries)
            if (!allowed.contains(entry))
                faults << PureFormat(QStringLiteral("%s left: %s"), what, entry);
    };
    const QString database = DatabaseIn(work);
    // From here on the program's private temporary folder is the child's.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(work + QStringLiteral("/cache")));
    QString state;
    try {
        Tools(database)->InitialConnect(QString())->Disconnect();
        const TFingerprint fingerprint = Fingerprint(database);
        state = NameOf(ReadExpected(folder), fingerprint.Digest);
        if (state.isEmpty())
            faults << QStringLiteral("the database is neither the old nor the new one: ") + fingerprint.Summary;
        expectEntries(QStringLiteral("beside the database"), Entries(QFileInfo(database).absolutePath()),
                      {QStringLiteral("Dokalis.fdb")});
        expectEntries(QStringLiteral("in the private temporary folder"), Entries(TempFolder()), {});
        expectEntries(QStringLiteral("in the system's temporary folder"), Entries(work + QStringLiteral("/tmp")), {});
        if (operation == QLatin1StringView("backup")) {
            const QString out = work + QStringLiteral("/out");
            expectEntries(QStringLiteral("beside the backup"), Entries(out), {QStringLiteral("backup.dka")});
            const QString target = out + QStringLiteral("/backup.dka");
            if (!QFileInfo::exists(target)) {
                state += QStringLiteral(", no backup");
                if (hadTarget)
                    faults << QStringLiteral("the earlier backup is gone");
            } else {
                state += QStringLiteral(", backup whole");
                try {
                    if (FingerprintOfBackup(target, password).Digest != fingerprint.Digest)
                        faults << QStringLiteral("the backup holds other rows than the database");
                } catch (const std::exception& error) {
                    faults << QStringLiteral("the backup cannot be restored: ") + ExceptionMessage(error).simplified();
                }
            }
        }
    } catch (const std::exception& error) {
        faults << QStringLiteral("the database cannot be opened: ") + ExceptionMessage(error).simplified();
    }
    if (faults.isEmpty()) {
        std::printf("ok %s, having found %s\n", qPrintable(state), qPrintable(foundAlike));
        return 0;
    }
    std::printf("found %s\n", qPrintable(found));
    for (const QString& fault : faults)
        std::printf("FAULT %s\n", qPrintable(fault));
    return 1;
}

int Usage()
{
    std::fputs("usage: kill_check prepare <restore|upgrade|backup> <folder> <password>\n"
               "       kill_check check <restore|upgrade|backup> <folder> <work> <password> [--had-target]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Dokalis"));
    QStringList arguments = app.arguments().mid(1);
    const bool hadTarget = arguments.removeOne(QStringLiteral("--had-target"));
    const QString mode = arguments.value(0);
    const bool prepare = mode == QLatin1StringView("prepare") && arguments.size() == 4;
    const bool check = mode == QLatin1StringView("check") && arguments.size() == 5;
    if (!prepare && !check)
        return Usage();
    try {
        const PureRef<YDbaseEnvironment> environment =
            PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
        const QString folder = QDir(arguments[2]).absolutePath();
        if (prepare) {
            Prepare(arguments[1], folder, arguments[3]);
            return 0;
        }
        return Check(arguments[1], folder, QDir(arguments[3]).absolutePath(), arguments[4], hadTarget);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", qPrintable(ExceptionMessage(error)));
        return 2;
    }
}
