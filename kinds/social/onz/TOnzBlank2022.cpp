/*
 * Builds the 2024 page from the template and pension periods frame of 2022, with that period's
 * checks.
 */
#include "kinds/social/onz/TOnzBlank2022.h"

#include "kinds/social/onz/OnzKinds.h"

TOnzBlank2022::TOnzBlank2022() : TOnzBlank2024(TDerivedPeriod{})
{
    SetUpPage(OnzTemplate2022, QStringLiteral("TOnzPensionPeriodsFrame2022"));
}

std::span<const TOnzCheck> TOnzBlank2022::Checks() const
{
    return OnzChecks2022();
}
