#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// The data-box services' published message and box schemas, loaded once with
// their target namespace bound to the given one. Validates the payload of a
// SOAP body (the first element inside "Body") of a request or an answer.
class TTestIsdsSchema
{
public:
    enum class TKind { Messages, Boxes };

    // The schema of kind in namespaceUri; loaded on first use, shared by all
    // threads.
    static const TTestIsdsSchema& Of(TKind kind, const QString& namespaceUri);

    ~TTestIsdsSchema();
    TTestIsdsSchema(const TTestIsdsSchema&) = delete;
    TTestIsdsSchema& operator=(const TTestIsdsSchema&) = delete;

    // The schema's complaints about the body's payload, one a line; empty when
    // it is valid. A body that is no SOAP envelope is a complaint of its own.
    QString Validate(const QByteArray& soapEnvelope) const;

private:
    struct TData;
    TTestIsdsSchema(TKind kind, const QString& namespaceUri);
    std::unique_ptr<TData> FData;
};

// The directory the carried schemas are in.
QString TestSchemasDirectory();
