#include "kinds/social/onz/TOnzBlank2022.h"

#include "kinds/social/onz/TOnzDocument2022.h"

TOnzBlank2022::TOnzBlank2022() : TOnzBlank2024(TDerivedPeriod{})
{
    SetUpPage(TOnzDocument2022::TemplateName);
}

std::span<const TOnzCheck> TOnzBlank2022::Checks() const
{
    return OnzChecks2022();
}
