#pragma once

#include "kinds/social/common/TCsszFormsDocument.h"

// The pension-insurance records of one employer from 2009: the root "RELDP"
// holds one "eldp09" per employee and employment, numbered in "sqnr", each
// shown on one TReldpBlank2009.
class TReldpDocument2009 : public TCsszFormsDocument
{
    PURE_CLASS(TReldpDocument2009, TCsszFormsDocument)
public:
    explicit TReldpDocument2009(TKindFactory* kind);

protected:
    // The activity's start ("comp/@fro") is the employee's own: it stays behind.
    void CopyOrganisation(const TXmlNode& source, const TXmlNode& form) override;
};
