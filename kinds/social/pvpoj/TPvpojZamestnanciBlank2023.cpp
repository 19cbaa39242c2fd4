/*
 * Sets two inherited FCells values, which Create reads when building cells.
 */
#include "kinds/social/pvpoj/TPvpojZamestnanciBlank2023.h"

TPvpojZamestnanciBlank2023::TPvpojZamestnanciBlank2023()
{
    FCells.SurnameCase = TCaseSensitive::csFirstUpper;
    FCells.ReasonDropWidth = 100;
}
