#pragma once

#include "store/FilingServices.h"

// The social-security administration, "CSSZ": the office of the social-security kinds.
class TCsszOffice : public TPureObject, public virtual YOffice
{
    PURE_CLASS(TCsszOffice, TPureObject, YOffice)
public:
    // The one instance, made on first request.
    static const PureRef<TCsszOffice>& Instance();

    QString GetId() const { return QStringLiteral("CSSZ"); }
};
