#pragma once

#include "foundation/object/TPureObject.h"

// A factory operation that the object's class does not provide.
class EMethodNotImplemented : public Exception
{
public:
    // "Method <class of the object>.<method> is not implemented."
    EMethodNotImplemented(const YPureObject& object, const QString& method);
    QString ClassName() const override { return QStringLiteral("EMethodNotImplemented"); }
};
