#pragma once

#include "store/FilingServices.h"

// An authority that filings go to. Its identifier is also the "Id" attribute
// of the office's node in the settings ("OfficesSetup/Office"). Offices are
// singletons and hold nothing else.
class TOffice : public TPureObject, public virtual YOffice
{
    PURE_CLASS(TOffice, TPureObject, YOffice)
public:
    // "CSSZ", "MFDS"
    const QString& Id() const { return FId; }

protected:
    TOffice() = default;

    // Set by a concrete office's constructor.
    QString FId;
};
