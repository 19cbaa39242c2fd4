#pragma once

#include "kinds/social/nempri/TNempriObdobiBlank2025.h"

class TBlankItem;

// "Strana 3" of a long-term care form: other entitled persons, the shifts in
// turn, the planned shifts with their schedule, the days worked and the days
// off (three date-range tables), the return to work, the last day of care and
// the remarks-and-contact block.
class TNempriDlo2Blank2025 : public TNempriObdobiBlank2025
{
    PURE_CLASS(TNempriDlo2Blank2025, TNempriObdobiBlank2025)
public:
    static constexpr const char* RozvrhSmenPath = "davka/dlo/podkladyProVyplatDavky/seznamRozvrhuSmen";
    static constexpr const char* PraceVeDnechPath = "davka/dlo/podkladyProVyplatDavky/seznamPraceVeDnech";
    static constexpr const char* PracovniVolnoPath = "davka/dlo/podkladyProVyplatDavky/pracovniVolno";
    // Between a table's bottom and the group of controls that follows it.
    static constexpr int FooterDistance = 20;
    static constexpr int MinPageHeight = 1000;

    TNempriDlo2Blank2025();

    TNempriObdobiTableManager& RozvrhSmen() { return Obdobi(0); }
    TNempriObdobiTableManager& PraceVeDnech() { return Obdobi(1); }
    TNempriObdobiTableManager& PracovniVolno() { return Obdobi(2); }

    // The days off and what follows them ("UpperFooter") stay below the lower
    // of the schedule and the days worked, the return to work and the remarks
    // ("LowerFooter") below the days off, each table's section around its
    // table, and the page as high as its content, at least MinPageHeight.
    static void ArrangeFooters(TBlankItem& page);

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    void CollectRules(const TNempriPageValues& values, TNempriPageRules& rules) override;
};
