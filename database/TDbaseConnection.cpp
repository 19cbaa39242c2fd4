/*
 * Opens and closes one database attachment and enrolls it in the Connections table. Connect stores
 * a copy of the setup, which Reconnect uses again after a Disconnect, and tells a missing database
 * apart from other failures by its result. Enroll runs on an open connection inside the caller's
 * transaction; it checks the database, removes rows of other server processes, and then adds a row
 * for this attachment. The user and session ids are set only by a successful enrollment and
 * cleared by Disconnect.
 */
#include "database/TDbaseConnection.h"

#include "database/TDbaseCommand.h"
#include "database/TDbaseCommandsCache.h"
#include "database/TDbaseTransaction.h"
#include "platform/IBClientLibrary.h"
#include "platform/IBDatabase.h"
#include "platform/IBError.h"

#include <QFileInfo>
#include <QUuid>
#include <exception>

namespace {

// The engine's input/output error, which it raises for a missing file.
constexpr long IoErrorCode = 335544344;
// Enroll takes an error as a missing procedure only when this code and the SQL code below both
// match; other errors are passed on.
constexpr long DsqlErrorCode = 335544569;
constexpr int UnknownObjectSqlCode = -204;
// Counts distinct session ids, not connections. With four present a new session is admitted as the
// fifth; with five it is refused.
constexpr int MaxSessions = 5;

} // namespace

TDbaseConnection::TDbaseConnection()
    : FDatabase(std::make_unique<TIBDatabase>())
    , FCommandsCache(PureNew<TDbaseCommandsCache>())
{
}

TDbaseConnection::~TDbaseConnection()
{
    try {
        // Disconnect rethrows a failed close, and an exception leaving a destructor would end the
        // process, so it is caught here.
        if (IsConnected())
            Disconnect();
    } catch (...) {
        HandleException(ClassName(), std::current_exception());
    }
}

PureRef<YDbaseTransactionControl> TDbaseConnection::NewTransaction()
{
    return PureNew<TDbaseTransaction>(this);
}

bool TDbaseConnection::IsConnected()
{
    return FDatabase->Connected();
}

QString TDbaseConnection::GetDescription()
{
    return FSetup ? FSetup->GetConnectionString() : QString();
}

void TDbaseConnection::LogWarning(const std::exception& error)
{
    if (DbaseLog()->Accepts(TPureLogLevel::Warning))
        DbaseLog()->WarningFrom(this, FormatDbaseError(error));
}

// Returns true when the database does not exist and false once it is open; other failures throw. A
// caller must therefore test the result before using the connection.
bool TDbaseConnection::Connect(YImmutableDbaseConnectionSetup* setup)
{
    if (IsConnected())
        throw EDbaseError(PureFormat(QStringLiteral("Connection %o is already connected."), this));
    // Cloned, so that later changes to the caller's setup do not reach Reconnect. Reconnect passes
    // FSetup itself; that works because the clone is finished before the old object is released,
    // and setup is not read after this line.
    FSetup = setup->CloneMutable();
    FConnectGuid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    FDatabase->SetDatabaseName(FSetup->GetConnectionString());
    TIBParams& params = FDatabase->Params();
    params.Clear();
    params.SetValue(QStringLiteral("user_name"), FSetup->GetUser());
    params.SetValue(QStringLiteral("password"), FSetup->GetPassword());
    // The engine converts between UTF-8 and the database's WIN1250 and refuses
    // characters that WIN1250 cannot hold.
    params.SetValue(QStringLiteral("lc_ctype"), QStringLiteral("UTF8"));
    const QString localConfig = TIBClientLibrary::Instance().LocalAttachmentConfig();
    // Only an attachment without a host gets the local configuration.
    if (FSetup->GetHost().isEmpty() && !localConfig.isEmpty())
        params.SetValue(QStringLiteral("config"), localConfig);
    DbaseLog()->WriteSeparator(TPureLogLevel::Info);
    DbaseLog()->NoticeFmt(QStringLiteral("Connect %o"), FSetup);
    try {
        FDatabase->Open();
    } catch (const EIBError& error) {
        // The same error stands for a local file that exists but cannot be
        // opened; that one is a failure, not a missing database.
        const bool missing = error.IBErrorCode() == IoErrorCode
            && (!FSetup->GetHost().isEmpty() || !QFileInfo::exists(FSetup->GetDatabase()));
        if (missing) {
            DbaseLog()->NoticeFmt(QStringLiteral("Database not exists: %s"), FormatDbaseError(error));
            return true;
        }
        LogWarning(error);
        throw;
    } catch (const std::exception& error) {
        LogWarning(error);
        throw;
    }
    return false;
}

bool TDbaseConnection::Reconnect()
{
    if (!FSetup)
        throw EDbaseError(PureFormat(QStringLiteral("Connection %o was never connected."), this));
    return Connect(FSetup.get());
}

void TDbaseConnection::Disconnect()
{
    DbaseLog()->WriteSeparator(TPureLogLevel::Info);
    DbaseLog()->NoticeFmt(QStringLiteral("Disconnect (CachedCommands: %d)"), FCommandsCache->GetIdleCount());
    // Cleared before closing, so that the ids are gone even if Close throws.
    FUserId = NullInteger;
    FSessionId = NullInteger;
    try {
        FDatabase->Close();
    } catch (const std::exception& error) {
        LogWarning(error);
        throw;
    }
}

TDbaseEnrollResult TDbaseConnection::Enroll(YDbaseTransaction* transaction, int sessionId)
{
    try {
        // Comes first because a database without this procedure is reported as not supported
        // before its INFO table is read.
        transaction->NewCommandOfKind(TDbaseCommandKind::Change, QStringLiteral("EXECUTE PROCEDURE EnrollConnection"));
    } catch (const EIBError& error) {
        if (error.SQLCode() == UnknownObjectSqlCode && error.IBErrorCode() == DsqlErrorCode)
            return erNotSupported;
        throw;
    }

    const PureRef<YDbaseCommand> info =
        transaction->NewCommand(QStringLiteral("SELECT DbaseVersion, ExclusiveAttachmentId FROM INFO"));
    if (!info->FieldByName(QStringLiteral("ExclusiveAttachmentId"))->GetIsNull())
        return erExclusive;
    if (info->FieldByName(QStringLiteral("DbaseVersion"))->GetAsString() != SupportedDbaseVersion())
        return erOtherVersion;

    const int serverPid =
        transaction->ExecuteSql(QStringLiteral("SELECT FIRST 1 Mon$Server_PID FROM Mon$Attachments"))->GetAsInteger();

    // Rows with another server process id do not belong to the running server. They must go before
    // the sessions are counted, or they would use up places under MaxSessions.
    const PureRef<YDbaseCommand> cleanup = PureNew<TDbaseCommand>(
        transaction, QStringLiteral("DELETE FROM Connections WHERE ServerPID <> :CurrentServerPID"),
        TDbaseCommandKind::Change);
    cleanup->ParamByName(QStringLiteral("CurrentServerPID"))->SetAsInteger(serverPid);
    cleanup->Execute();

    const PureRef<YDbaseCommand> user =
        transaction->NewCommand(QStringLiteral("SELECT Id, UserName FROM Users WHERE UserName=Current_User"));
    if (user->Eof())
        return erUnknownUser;
    const int userId = user->FieldByName(QStringLiteral("Id"))->GetAsInteger();

    // A given session id joins that session and skips the limit; NullInteger asks for a new
    // session, whose id the generator supplies within the INSERT.
    QString sessionValue = QStringLiteral(":SessionId");
    if (sessionId == NullInteger) {
        const int sessions =
            transaction
                ->ExecuteSql(QStringLiteral("SELECT Count(*) FROM (SELECT SessionId FROM Connections GROUP BY SessionId)"))
                ->GetAsInteger();
        if (sessions >= MaxSessions)
            return erTooManySessions;
        sessionValue = QStringLiteral("Gen_Id(Relations, 1)");
    }
    const PureRef<YDbaseCommand> insert =
        PureNew<TDbaseCommand>(transaction,
                               QStringLiteral("INSERT INTO Connections (Id, UserId, SessionId, ServerPID)\r\n"
                                              "VALUES (Current_Connection, :UserId, %1, :CurrentServerPID)\r\n"
                                              "RETURNING SessionId")
                                   .arg(sessionValue),
                               TDbaseCommandKind::Change);
    // The parameter is in the text only when an id was given; otherwise ParamByName would throw
    // for an unknown name.
    if (sessionId != NullInteger)
        insert->ParamByName(QStringLiteral("SessionId"))->SetAsInteger(sessionId);
    insert->ParamByName(QStringLiteral("UserId"))->SetAsInteger(userId);
    insert->ParamByName(QStringLiteral("CurrentServerPID"))->SetAsInteger(serverPid);
    insert->Execute();
    // Set after the insert, so a refused or failed enrollment leaves both ids as they were. The
    // session id is read from RETURNING, since a generated one is not known beforehand.
    FUserId = userId;
    FSessionId = insert->FieldByName(QStringLiteral("SessionId"))->GetAsInteger();
    return erEnrolled;
}
