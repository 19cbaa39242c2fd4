#pragma once

#include "foundation/object/Exception.h"

#include <QList>

// An error reported by the database engine, with the engine's two codes and
// every error code of its status, the first one first.
class EIBError : public Exception
{
public:
    EIBError(int sqlCode, long ibErrorCode, QString message, QList<long> statusCodes = {})
        : Exception(std::move(message))
        , FSQLCode(sqlCode)
        , FIBErrorCode(ibErrorCode)
        , FStatusCodes(std::move(statusCodes))
    {
    }

    QString ClassName() const override { return QStringLiteral("EIBError"); }
    int SQLCode() const { return FSQLCode; }
    long IBErrorCode() const { return FIBErrorCode; }
    // Whether the engine gave the code anywhere in its status: the first
    // code is often only the operation that failed ("I/O error during lock"),
    // and the reason follows it.
    bool HasStatusCode(long code) const { return code == FIBErrorCode || FStatusCodes.contains(code); }

private:
    int FSQLCode;
    long FIBErrorCode;
    QList<long> FStatusCodes;
};

// Misuse of the database components found before the engine is asked: an
// unknown parameter, a conversion a column cannot make, a statement used
// without its transaction. Both codes are 0.
class EIBClientError : public EIBError
{
public:
    explicit EIBClientError(QString message) : EIBError(0, 0, std::move(message)) {}

    QString ClassName() const override { return QStringLiteral("EIBClientError"); }
};
