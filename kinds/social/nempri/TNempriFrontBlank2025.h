#pragma once

#include "formengine/TBlank.h"

// "Strana 1" of every form of the notice of 2025: the employer, the employee
// and the decisive period.
class TNempriFrontBlank2025 : public TBlank
{
    PURE_CLASS(TNempriFrontBlank2025, TBlank)
};
