#pragma once

#include "kinds/tax/silda/TSildaDocument2021.h"

// The road-tax return of 2015 to 2020 ("Pisemnost/DSLDP1"): the return of
// 2021 with its own header, section III and file-attachment pages. The
// kinds 2015 and 2016 share it; the vehicles page is the kind's.
class TSildaDocument2015 : public TSildaDocument2021
{
    PURE_CLASS(TSildaDocument2015, TSildaDocument2021)
public:
    explicit TSildaDocument2015(TKindFactory* kind);

protected:
    // TSildaVozidlaBlank2015 for the kind of 2015, TSildaVozidlaBlank2016
    // for that of 2016 to 2020.
    const TPureObjectClass* VehiclesPageClass() const override;
};
