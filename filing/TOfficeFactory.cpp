/*
 * Builds the error text from the class name the object itself reports and the method name the
 * caller passes.
 */
#include "filing/TOfficeFactory.h"

EMethodNotImplemented::EMethodNotImplemented(const YPureObject& object, const QString& method)
    : Exception(PureFormat(QStringLiteral("Method %s.%s is not implemented."), object.ClassName(), method))
{
}
