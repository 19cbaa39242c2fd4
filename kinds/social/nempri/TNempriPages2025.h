#pragma once

#include "formengine/TBlank.h"
#include "kinds/social/nempri/NempriDruh2025.h"
#include "kinds/social/nempri/TNempriAttachBlank2025.h"
#include "kinds/social/nempri/TNempriDlo2Blank2025.h"
#include "kinds/social/nempri/TNempriDloBlank2025.h"
#include "kinds/social/nempri/TNempriNemBlank2025.h"
#include "kinds/social/nempri/TNempriOppBlank2025.h"
#include "kinds/social/nempri/TNempriOseBlank2025.h"
#include "kinds/social/nempri/TNempriPpmBlank2025.h"

// "Strana 2" of a form of the benefit.
const TPureObjectClass* NempriSecondPageClass(TNempriDruh2025 druh);
// "Strana 3": only the care benefits have one; nil for the others.
const TPureObjectClass* NempriThirdPageClass(TNempriDruh2025 druh);
// Every page class above.
void RegisterNempriPages2025();
