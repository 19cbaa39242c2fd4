/*
 * Manages an attachment to a Firebird database and the transactions on it. Parameters given by
 * name are translated through two tables into the tagged buffers the engine expects, and each
 * engine call reports into FStatus, whose Check throws on failure. A database keeps lists of its
 * statements and transactions; transactions enter and leave theirs in SetDefaultDatabase and the
 * destructor. Close uses the lists to end everything before it detaches, and a transaction can
 * start only on a connected database.
 */
#include "platform/IBDatabase.h"

#include "foundation/object/Pure.h"
#include "platform/IBClientLibrary.h"
#include "platform/IBError.h"
#include "platform/IBSQL.h"
#include "platform/IBStatus.h"
#include "platform/IBXpbBuilder.h"

#include <algorithm>
#include <exception>

namespace {

// IsNumber decides whether the text is converted and stored as an integer. ForCreationOnly marks
// what is passed on only when a database is created.
struct TDpbItem
{
    const char* Name;
    unsigned char Tag;
    bool IsNumber;
    bool ForCreationOnly;
};

// The known parameters; BuildDpb refuses a name that has no row here.
constexpr TDpbItem DpbItems[] = {
    {"user_name", isc_dpb_user_name, false, false},
    {"password", isc_dpb_password, false, false},
    {"lc_ctype", isc_dpb_lc_ctype, false, false},
    {"config", isc_dpb_config, false, false},
    {"sql_dialect", isc_dpb_sql_dialect, true, false},
    {"page_size", isc_dpb_page_size, true, true},
    {"set_db_charset", isc_dpb_set_db_charset, false, true},
    {"force_write", isc_dpb_force_write, true, true},
};

struct TTpbItem
{
    const char* Name;
    unsigned char Tag;
};

constexpr TTpbItem TpbItems[] = {
    {"concurrency", isc_tpb_concurrency},
    {"consistency", isc_tpb_consistency},
    {"read_committed", isc_tpb_read_committed},
    {"rec_version", isc_tpb_rec_version},
    {"no_rec_version", isc_tpb_no_rec_version},
    {"wait", isc_tpb_wait},
    {"nowait", isc_tpb_nowait},
    {"read", isc_tpb_read},
    {"write", isc_tpb_write},
};

// Takes out every occurrence of the item, and does nothing if it is not in the list.
template <class T>
void RemoveItem(std::vector<T*>& items, T* item)
{
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

} // namespace

// Names differ only by their letters, not by case: setting "PAGE_SIZE" after "page_size" replaces
// the value and keeps the first spelling and place.
void TIBParams::SetValue(const QString& name, const QString& value)
{
    for (auto& item : FItems) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return;
        }
    }
    FItems.append({name, value});
}

QString TIBParams::Value(const QString& name) const
{
    for (const auto& item : FItems) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return item.second;
    }
    // A missing parameter reads the same as one with an empty value.
    return QString();
}

TIBDatabase::TIBDatabase()
    : FStatus(std::make_unique<TIBStatus>())
{
}

TIBDatabase::~TIBDatabase()
{
    // An exception must not leave a destructor, so a failed Close is passed to HandleException and
    // the cleanup below still runs.
    try {
        Close();
    } catch (...) {
        HandleException(QStringLiteral("TIBDatabase"), std::current_exception());
    }
    // What a failed Close left behind is dropped without asking the engine.
    for (TIBSQL* statement : std::vector<TIBSQL*>(FStatements))
        statement->FreeHandle();
    // DatabaseGone clears the transaction's own pointers and leaves this list alone, so it can be
    // walked without a copy.
    for (TIBTransaction* transaction : FTransactions)
        transaction->DatabaseGone();
    // Still set only if the detach did not succeed, as Close clears it after a successful one.
    if (FAttachment)
        FAttachment->release();
}

void TIBDatabase::CheckNotConnected() const
{
    if (Connected())
        throw EIBClientError(QStringLiteral("The database is connected."));
}

void TIBDatabase::SetDatabaseName(const QString& name)
{
    CheckNotConnected();
    FDatabaseName = name;
}

// The bytes must match the character set of the connection. Only lc_ctype WIN1250 selects the ANSI
// encoding; with another value or none the text goes out as UTF-8.
QByteArray TIBDatabase::EncodeSql(const QString& text) const
{
    return FParams.Value(QStringLiteral("lc_ctype")).compare(u"WIN1250", Qt::CaseInsensitive) == 0 ? AnsiEncode(text)
                                                                                                   : text.toUtf8();
}

QByteArray TIBDatabase::BuildDpb(bool forCreation) const
{
    TIBXpbBuilder dpb(*FStatus, Firebird::IXpbBuilder::DPB);
    for (const auto& [name, value] : FParams.Items()) {
        const auto item =
            std::find_if(std::begin(DpbItems), std::end(DpbItems), [&key = name](const TDpbItem& candidate) {
                return key.compare(QLatin1StringView(candidate.Name), Qt::CaseInsensitive) == 0;
            });
        if (item == std::end(DpbItems))
            throw EIBClientError(PureFormat(QStringLiteral("Unknown database parameter \"%s\"."), name));
        // Skipped before the value is looked at, so a page_size that is no number is reported by
        // CreateDatabase but not by Open.
        if (item->ForCreationOnly && !forCreation)
            continue;
        if (item->IsNumber) {
            bool ok = false;
            const int number = value.toInt(&ok);
            if (!ok)
                throw EIBClientError(
                    PureFormat(QStringLiteral("Database parameter \"%s\" needs a number, not \"%s\"."), name, value));
            dpb.InsertInt(item->Tag, number);
        } else {
            dpb.InsertString(item->Tag, value.toUtf8());
        }
    }
    // Dialect 3 is the default. An entry with an empty value has already failed as a number in the
    // loop, so this is reached only when the parameter is missing.
    if (FParams.Value(QStringLiteral("sql_dialect")).isEmpty())
        dpb.InsertInt(isc_dpb_sql_dialect, SQL_DIALECT_V6);
    return dpb.Bytes();
}

void TIBDatabase::Open()
{
    CheckNotConnected();
    // Built before the engine is called, so an unknown or malformed parameter throws while the
    // database is still closed.
    const QByteArray dpb = BuildDpb(false);
    const QByteArray name = FDatabaseName.toUtf8();
    FAttachment = TIBClientLibrary::Instance().Dispatcher()->attachDatabase(
        &*FStatus, name.constData(), static_cast<unsigned>(dpb.size()),
        reinterpret_cast<const unsigned char*>(dpb.constData()));
    FStatus->Check();
}

void TIBDatabase::CreateDatabase()
{
    CheckNotConnected();
    // Passing true lets page_size, set_db_charset and force_write into the buffer, which Open
    // leaves out.
    const QByteArray dpb = BuildDpb(true);
    const QByteArray name = FDatabaseName.toUtf8();
    FAttachment = TIBClientLibrary::Instance().Dispatcher()->createDatabase(
        &*FStatus, name.constData(), static_cast<unsigned>(dpb.size()),
        reinterpret_cast<const unsigned char*>(dpb.constData()));
    FStatus->Check();
}

void TIBDatabase::Close()
{
    if (!Connected())
        return;
    // Copies: the statements and transactions leave the lists while ending.
    for (TIBSQL* statement : std::vector<TIBSQL*>(FStatements))
        statement->FreeHandle();
    // Rollback ends the engine's transaction but keeps the object in the list, so it can be
    // started again after the next Open.
    for (TIBTransaction* transaction : FTransactions) {
        if (transaction->InTransaction())
            transaction->Rollback();
    }
    // A successful detach also releases the interface, so the pointer is only cleared. If Check
    // throws, the pointer stays and the database still counts as connected.
    FAttachment->detach(&*FStatus);
    FStatus->Check();
    FAttachment = nullptr;
}

TIBTransaction::TIBTransaction(TIBDatabase* database)
    : FStatus(std::make_unique<TIBStatus>())
{
    SetDefaultDatabase(database);
}

TIBTransaction::~TIBTransaction()
{
    // A transaction still active is rolled back, never committed, and a failure is handed on
    // because a destructor must not throw.
    try {
        if (InTransaction())
            Rollback();
    } catch (...) {
        HandleException(QStringLiteral("TIBTransaction"), std::current_exception());
    }
    // Set only when the rollback failed; the interface then still has to be released here.
    if (FTransaction)
        FTransaction->release();
    // The statements are told to forget this object. The list itself is walked, so TransactionGone
    // must not change it.
    for (TIBSQL* statement : FStatements)
        statement->TransactionGone();
    if (FDatabase)
        RemoveItem(FDatabase->FTransactions, this);
}

// Moves the transaction from the old database's list to the new one's; null only takes it out.
// Being in the list is what lets Close roll it back and the database's destructor cut the link.
void TIBTransaction::SetDefaultDatabase(TIBDatabase* database)
{
    if (database == FDatabase)
        return;
    if (InTransaction())
        throw EIBClientError(QStringLiteral("Cannot change the database of an active transaction."));
    if (FDatabase)
        RemoveItem(FDatabase->FTransactions, this);
    FDatabase = database;
    if (FDatabase)
        FDatabase->FTransactions.push_back(this);
}

void TIBTransaction::CheckInTransaction() const
{
    if (!InTransaction())
        throw EIBClientError(QStringLiteral("Transaction is not active."));
}

// Inserts one tag for each parameter, in the order given: read_committed, rec_version, nowait
// become three tags in that order. The names carry no values.
QByteArray TIBTransaction::BuildTpb() const
{
    TIBXpbBuilder tpb(*FStatus, Firebird::IXpbBuilder::TPB);
    for (const QString& param : FParams) {
        const auto item = std::find_if(std::begin(TpbItems), std::end(TpbItems), [&](const TTpbItem& candidate) {
            return param.compare(QLatin1StringView(candidate.Name), Qt::CaseInsensitive) == 0;
        });
        if (item == std::end(TpbItems))
            throw EIBClientError(PureFormat(QStringLiteral("Unknown transaction parameter \"%s\"."), param));
        tpb.InsertTag(item->Tag);
    }
    return tpb.Bytes();
}

void TIBTransaction::StartTransaction()
{
    if (InTransaction())
        throw EIBClientError(QStringLiteral("Transaction is already active."));
    if (!FDatabase || !FDatabase->Connected())
        throw EIBClientError(QStringLiteral("The transaction's database is not connected."));
    // An unknown parameter throws here, before the engine has started anything.
    const QByteArray tpb = BuildTpb();
    FTransaction = FDatabase->Handle()->startTransaction(&*FStatus, static_cast<unsigned>(tpb.size()),
                                                         reinterpret_cast<const unsigned char*>(tpb.constData()));
    FStatus->Check();
}

// Called by the database's destructor. The handle is released without a commit or rollback, and
// with FDatabase null the transaction's own destructor does not reach into the list of a destroyed
// database.
void TIBTransaction::DatabaseGone()
{
    CloseCursors();
    if (FTransaction)
        FTransaction->release();
    FTransaction = nullptr;
    FDatabase = nullptr;
}

// Closes the cursors but keeps the statements in the list; Commit and Rollback call it first, so
// no cursor is left open when the transaction ends.
void TIBTransaction::CloseCursors()
{
    for (TIBSQL* statement : FStatements)
        statement->Close();
}

void TIBTransaction::Commit()
{
    CheckInTransaction();
    CloseCursors();
    // A successful commit releases the interface as well, so it is cleared without a release. When
    // Check throws, FTransaction keeps its value and the caller can still roll back.
    FTransaction->commit(&*FStatus);
    FStatus->Check();
    FTransaction = nullptr;
}

void TIBTransaction::Rollback()
{
    CheckInTransaction();
    CloseCursors();
    // Follows the same rule as Commit: the pointer is cleared only after success, and after a
    // failure the destructor or DatabaseGone releases it.
    FTransaction->rollback(&*FStatus);
    FStatus->Check();
    FTransaction = nullptr;
}
