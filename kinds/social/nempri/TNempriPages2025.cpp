/*
 * Decides which page classes a form of each benefit has and registers those classes. The two
 * lookups only pick a class from the benefit; RegisterNempriPages2025 registers everything they
 * can return, and TNempriAttachBlank2025 besides, which neither of them gives.
 */
#include "kinds/social/nempri/TNempriPages2025.h"

#include "formengine/BlankPageClasses.h"

const TPureObjectClass* NempriSecondPageClass(TNempriDruh2025 druh)
{
    switch (druh) {
    case TNempriDruh2025::Nem:
        return PureClassOf<TNempriNemBlank2025>();
    case TNempriDruh2025::Ppm:
        return PureClassOf<TNempriPpmBlank2025>();
    case TNempriDruh2025::Opp:
        return PureClassOf<TNempriOppBlank2025>();
    case TNempriDruh2025::Vpm:
        return PureClassOf<TNempriVpmBlank2025>();
    case TNempriDruh2025::Ose:
        return PureClassOf<TNempriOseBlank2025>();
    case TNempriDruh2025::Dlo:
        return PureClassOf<TNempriDloBlank2025>();
    }
    // Reached only for a value outside the six cases. The switch has no default, so a new benefit
    // needs its own case here.
    return nullptr;
}

const TPureObjectClass* NempriThirdPageClass(TNempriDruh2025 druh)
{
    if (druh == TNempriDruh2025::Ose)
        return PureClassOf<TNempriOse2Blank2025>();
    if (druh == TNempriDruh2025::Dlo)
        return PureClassOf<TNempriDlo2Blank2025>();
    return nullptr;
}

void RegisterNempriPages2025()
{
    RegisterBlankClass<TNempriNemBlank2025>();
    RegisterBlankClass<TNempriPpmBlank2025>();
    RegisterBlankClass<TNempriOppBlank2025>();
    RegisterBlankClass<TNempriVpmBlank2025>();
    RegisterBlankClass<TNempriOseBlank2025>();
    RegisterBlankClass<TNempriOse2Blank2025>();
    RegisterBlankClass<TNempriDloBlank2025>();
    RegisterBlankClass<TNempriDlo2Blank2025>();
    RegisterBlankClass<TNempriAttachBlank2025>();
}
