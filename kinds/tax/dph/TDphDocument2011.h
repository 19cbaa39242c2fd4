#pragma once

#include "kinds/tax/dph/TDphDocument.h"

// The VAT return of form version 17 (2011 and 2012), on TDphBlank2011, for
// both its kinds: nothing is computed, so nothing is checked after loading.
// The 2011B kind files with the regional offices of 2013, the 2011 kind with
// the offices before them.
class TDphDocument2011 : public TDphDocument
{
    PURE_CLASS(TDphDocument2011, TDphDocument)
public:
    explicit TDphDocument2011(TKindFactory* kind);

    // The kind that files with the regional offices and their workplaces.
    bool HasRegionalOffices() const;

    QString GetOfficeName() override;
};
