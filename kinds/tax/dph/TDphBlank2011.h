#pragma once

#include "kinds/tax/dph/TDphBlank2013.h"

// The VAT return of form version 17 (2011 and 2012) for both its kinds:
// nothing is computed, and the 2011B kind alone files with the regional
// offices and their workplaces.
class TDphBlank2011 : public TDphBlank2013
{
    PURE_CLASS(TDphBlank2011, TDphBlank2013)
public:
    TDphBlank2011();

protected:
    TDphBlank2011(const TPureObjectClass* pageClass, const TTaxHeaderTable& header);

    // The shown return files with the regional offices (the 2011B kind).
    bool HasRegionalOffices() const;

    void BeforeLoadData() override;
    void OfficeDataChange() override;
    void OfficeCompute() override;
};
