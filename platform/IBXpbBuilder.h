#pragma once

// Seen only by the engine layer's .cpp files: it needs Firebird's headers.

#include "platform/IBClientLibrary.h"
#include "platform/IBStatus.h"

#include <QByteArray>
#include <QString>

// Builds an engine parameter block (database, transaction or service) and
// hands over its bytes.
class TIBXpbBuilder
{
public:
    TIBXpbBuilder(TIBStatus& status, unsigned kind)
        : FStatus(status)
        , FBuilder(TIBClientLibrary::Instance().Util()->getXpbBuilder(&status, kind, nullptr, 0))
    {
        FStatus.Check();
    }
    ~TIBXpbBuilder() { FBuilder->dispose(); }
    TIBXpbBuilder(const TIBXpbBuilder&) = delete;
    TIBXpbBuilder& operator=(const TIBXpbBuilder&) = delete;

    void InsertTag(unsigned char tag)
    {
        FBuilder->insertTag(&FStatus, tag);
        FStatus.Check();
    }
    void InsertString(unsigned char tag, const QByteArray& value)
    {
        FBuilder->insertBytes(&FStatus, tag, value.constData(), static_cast<unsigned>(value.size()));
        FStatus.Check();
    }
    // Texts travel as UTF-8.
    void InsertString(unsigned char tag, const QString& value) { InsertString(tag, value.toUtf8()); }
    void InsertInt(unsigned char tag, int value)
    {
        FBuilder->insertInt(&FStatus, tag, value);
        FStatus.Check();
    }
    QByteArray Bytes()
    {
        const unsigned length = FBuilder->getBufferLength(&FStatus);
        FStatus.Check();
        const unsigned char* buffer = FBuilder->getBuffer(&FStatus);
        FStatus.Check();
        return QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(length));
    }

private:
    TIBStatus& FStatus;
    Firebird::IXpbBuilder* FBuilder;
};
