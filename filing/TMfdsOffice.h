#pragma once

#include "store/FilingServices.h"

// The tax administration, "MFDS": the office of the tax kinds.
class TMfdsOffice : public TPureObject, public virtual YOffice
{
    PURE_CLASS(TMfdsOffice, TPureObject, YOffice)
public:
    // The one instance, made on first request.
    static const PureRef<TMfdsOffice>& Instance();

    QString GetId() const { return QStringLiteral("MFDS"); }
};
