#pragma once

#include "foundation/object/Exception.h"

// An error reported by the database engine, with the engine's two codes.
class EIBError : public Exception
{
public:
    EIBError(int sqlCode, long ibErrorCode, QString message)
        : Exception(std::move(message))
        , FSQLCode(sqlCode)
        , FIBErrorCode(ibErrorCode)
    {
    }

    QString ClassName() const override { return QStringLiteral("EIBError"); }
    int SQLCode() const { return FSQLCode; }
    long IBErrorCode() const { return FIBErrorCode; }

private:
    int FSQLCode;
    long FIBErrorCode;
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
