#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
} // namespace Firebird

class TIBStatus;
class TIBSQL;
class TIBTransaction;

// Named parameters of an attachment ("user_name", "password", "lc_ctype",
// "config", "sql_dialect") and of a database creation ("page_size",
// "set_db_charset", "force_write").
class TIBParams
{
public:
    void SetValue(const QString& name, const QString& value);
    QString Value(const QString& name) const;
    void Clear() { FItems.clear(); }
    const QList<std::pair<QString, QString>>& Items() const { return FItems; }

private:
    QList<std::pair<QString, QString>> FItems;
};

// One attachment to a database. Closing it rolls back its active transactions
// and unprepares its statements first, so that they can be used again after
// the next Open.
class TIBDatabase
{
public:
    TIBDatabase();
    ~TIBDatabase();
    TIBDatabase(const TIBDatabase&) = delete;
    TIBDatabase& operator=(const TIBDatabase&) = delete;

    // A file path, or "host/port:path" for a server.
    const QString& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& name);
    TIBParams& Params() { return FParams; }

    bool Connected() const { return FAttachment != nullptr; }
    void Open();
    // Creates the database file with Params and stays attached to it.
    void CreateDatabase();
    void Close();

    Firebird::IAttachment* Handle() const { return FAttachment; }
    // SQL texts in the connection's character set: windows-1250 bytes when
    // "lc_ctype" is WIN1250, UTF-8 otherwise.
    QByteArray EncodeSql(const QString& text) const;

private:
    friend class TIBTransaction;
    friend class TIBSQL;

    void CheckNotConnected() const;
    QByteArray BuildDpb(bool forCreation) const;

    std::unique_ptr<TIBStatus> FStatus;
    QString FDatabaseName;
    TIBParams FParams;
    Firebird::IAttachment* FAttachment = nullptr;
    std::vector<TIBTransaction*> FTransactions;
    std::vector<TIBSQL*> FStatements;
};

// One engine transaction at a time on one database. Its parameters are the
// names of the engine's transaction options ("concurrency", "nowait", ...).
// Ending it closes the cursors of its statements; destroying an active one
// rolls it back.
class TIBTransaction
{
public:
    explicit TIBTransaction(TIBDatabase* database = nullptr);
    ~TIBTransaction();
    TIBTransaction(const TIBTransaction&) = delete;
    TIBTransaction& operator=(const TIBTransaction&) = delete;

    TIBDatabase* DefaultDatabase() const { return FDatabase; }
    void SetDefaultDatabase(TIBDatabase* database);
    QStringList& Params() { return FParams; }

    bool InTransaction() const { return FTransaction != nullptr; }
    void StartTransaction();
    void Commit();
    void Rollback();

    Firebird::ITransaction* Handle() const { return FTransaction; }

private:
    friend class TIBDatabase;
    friend class TIBSQL;

    void CheckInTransaction() const;
    void CloseCursors();
    QByteArray BuildTpb() const;
    void DatabaseGone();

    std::unique_ptr<TIBStatus> FStatus;
    TIBDatabase* FDatabase = nullptr;
    QStringList FParams;
    Firebird::ITransaction* FTransaction = nullptr;
    std::vector<TIBSQL*> FStatements;
};
