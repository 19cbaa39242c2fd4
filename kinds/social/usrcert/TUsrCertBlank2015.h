#pragma once

#include "kinds/social/usrcert/TUsrCertBlank2009.h"

// The notice of a renewed signing certificate since 2015 on one A5 page: the
// holder's birth number, the new certificate and the previous one that
// signs; the checks of the certificates are those of 2009.
class TUsrCertBlank2015 : public TUsrCertBlank2009
{
    PURE_CLASS(TUsrCertBlank2015, TUsrCertBlank2009)
public:
    TUsrCertBlank2015() : TUsrCertBlank2009(QStringLiteral("TUsrCertBlank2015")) {}

protected:
    void AddClosingReports(TBlankReportList&) override {}
};
