/*
 * Holds helpers shared by the database layer: error and enum texts, the common log, the supported
 * schema version and the creation of a database file. The log and the version are made on first
 * use and then kept for the life of the program.
 */
#include "database/Dbase.h"

#include "database/TDbaseScriptParser.h"
#include "database/TDbaseScriptTokenList.h"
#include "platform/IBClientLibrary.h"
#include "platform/IBDatabase.h"
#include "platform/IBError.h"

QString FormatDbaseError(const std::exception& error)
{
    // The pointer form of dynamic_cast yields null for other exception types, which then fall
    // through to the general format without engine codes.
    if (const auto* engineError = dynamic_cast<const EIBError*>(&error))
        return PureFormat(QStringLiteral("Error %s SQLCode=%d, IBErrorCode=%d\r\n\r\n%s\r\n"), engineError->ClassName(),
                          engineError->SQLCode(), engineError->IBErrorCode(), engineError->Message());
    return PureFormat(QStringLiteral("Error %s\r\n\r\n%s\r\n"), ExceptionClassName(error), ExceptionMessage(error));
}

QString CommandKindName(TDbaseCommandKind kind)
{
    switch (kind) {
    case TDbaseCommandKind::Query:
        return QStringLiteral("Query");
    case TDbaseCommandKind::Change:
        return QStringLiteral("Change");
    case TDbaseCommandKind::Unmonitored:
        return QStringLiteral("Unmonitored");
    }
    // Reached only by a value outside the enumerators.
    return QString();
}

QString DbaseTopicName(TDbaseTopic topic)
{
    switch (topic) {
    case TDbaseTopic::SubmissionsTable:
        return QStringLiteral("SubmissionsTable");
    case TDbaseTopic::SubjectsTable:
        return QStringLiteral("SubjectsTable");
    case TDbaseTopic::FlowFilters:
        return QStringLiteral("FlowFilters");
    case TDbaseTopic::TagFilters:
        return QStringLiteral("TagFilters");
    case TDbaseTopic::YearFilters:
        return QStringLiteral("YearFilters");
    }
    return QString();
}

const PureRef<YPureLog>& DbaseLog()
{
    static const PureRef<YPureLog> log = PureNew<TPureLog>(QStringLiteral("Dbase"));
    return log;
}

const QString& SupportedDbaseVersion()
{
    // The lambda runs on the first call and its result is kept. If it throws, the static stays
    // uninitialised and the next call tries again.
    static const QString version = [] {
        const PureRef<YDbaseScriptLabel> label = DbaseUpdateScript()->GetLastLabel();
        if (!label)
            throw EDbaseError(QStringLiteral("The update script names no database version."));
        return label->GetName();
    }();
    return version;
}

void CreateDbaseFile(const QString& fileName)
{
    // The parameters describe the file to be created, so all of them must be set before
    // CreateDatabase. An exception from there leaves the function and reaches the caller.
    TIBDatabase database;
    database.SetDatabaseName(fileName);
    database.Params().SetValue(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    // This is the character set of the connection, while set_db_charset below is the default of
    // the database itself; the engine converts text between the two.
    database.Params().SetValue(QStringLiteral("lc_ctype"), QStringLiteral("UTF8"));
    database.Params().SetValue(QStringLiteral("config"), TIBClientLibrary::Instance().LocalAttachmentConfig());
    database.Params().SetValue(QStringLiteral("set_db_charset"), QStringLiteral("WIN1250"));
    database.Params().SetValue(QStringLiteral("force_write"), QStringLiteral("1"));
    database.CreateDatabase();
    database.Close();
}
