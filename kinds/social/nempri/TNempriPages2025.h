#pragma once

#include "formengine/TBlank.h"
#include "kinds/social/nempri/NempriDruh2025.h"
#include "kinds/social/nempri/TNempriAttachBlank2025.h"
#include "kinds/social/nempri/TNempriNemBlank2025.h"
#include "kinds/social/nempri/TNempriOppBlank2025.h"
#include "kinds/social/nempri/TNempriOseBlank2025.h"
#include "kinds/social/nempri/TNempriPpmBlank2025.h"

// The long-term care pages of a notice of 2025: each a
// page of its own class, so that a form's locations name the page its
// benefit shows; their items come with the benefits' own pages.
#define DOKALIS_NEMPRI_PAGE_2025(Name)                                                                                \
    class Name : public TBlank                                                                                        \
    {                                                                                                                 \
        PURE_CLASS(Name, TBlank)                                                                                      \
    };

DOKALIS_NEMPRI_PAGE_2025(TNempriDloBlank2025)
DOKALIS_NEMPRI_PAGE_2025(TNempriDlo2Blank2025)

#undef DOKALIS_NEMPRI_PAGE_2025

// "Strana 2" of a form of the benefit.
const TPureObjectClass* NempriSecondPageClass(TNempriDruh2025 druh);
// "Strana 3": only the care benefits have one; nil for the others.
const TPureObjectClass* NempriThirdPageClass(TNempriDruh2025 druh);
// Every page class above.
void RegisterNempriPages2025();
