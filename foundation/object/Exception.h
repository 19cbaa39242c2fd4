#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <typeinfo>

// The root of every exception the program raises: a message, nothing more.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);

    const QString& Message() const noexcept { return FMessage; }
    // The class name shown in logs and error texts ("EPureError").
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define PURE_EXCEPTION(Class, Base) \
    class Class : public Base \
    { \
    public: \
        using Base::Base; \
        QString ClassName() const override { return QStringLiteral(#Class); } \
    };

// A text that cannot be read as the value asked for, and a format that does
// not fit its arguments.
PURE_EXCEPTION(EConvertError, Exception)

// The silent exception: it ends an operation the user cancelled, and the
// central handler lets it pass without a message or a log line.
PURE_EXCEPTION(EAbort, Exception)

// The library's exceptions. Messages are built with PureFormat, so they may
// show objects through "%o".
PURE_EXCEPTION(EPureException, Exception)
// Misuse: reference errors, failed casts, index ranges, changes of frozen values.
PURE_EXCEPTION(EPureError, EPureException)
PURE_EXCEPTION(EPureEncryptionError, EPureError)
PURE_EXCEPTION(EPureConversionError, EPureError)

// The class name and message of any exception, for logs and the error display.
QString ExceptionClassName(const std::exception& e);
QString ExceptionMessage(const std::exception& e);
// The readable C++ name of a type ("TPureList", "std::bad_alloc").
QString DemangledTypeName(const std::type_info& type);
