#pragma once

#include "filing/kinds/TKind.h"

#include <vector>

// A group of the new-form dialog: its heading and its kinds, in order.
struct TNewFormGroup
{
    QString Caption;
    std::vector<PureRef<TKind>> Kinds;
};

// The groups of the new-form dialog: "Obecné" with the free-form filing, then
// "Daňové" and "Sociální" with the kinds of the tax office and of the
// social-security administration that the kind table gives a place in the
// dialog, in the order of those places. Each kind is taken from the list by
// its identifier; a kind the list does not hold yet is left out, and so is a
// group left without kinds, so that the dialog grows as kinds are registered.
std::vector<TNewFormGroup> NewFormGroups(YKindList* kinds);
