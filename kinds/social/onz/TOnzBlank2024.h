#pragma once

#include "kinds/social/onz/TOnzBlank.h"

// One employee's notice from 7.2024 ("employee") on two pages and the
// attachments page of one box: the action, the office, the employment, the
// employee with three addresses, the employer, the pension, the foreign
// insurer, the health and sickness insurance on the first; the unemployment
// data and the date of filling on the second.
class TOnzBlank2024 : public TOnzBlank
{
    PURE_CLASS(TOnzBlank2024, TOnzBlank)
public:
    TOnzBlank2024();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    std::span<const TOnzCheck> Checks() const override;

private:
    // Empty elements go, but for those a form always has and the lines.
    static void PruneForm(const TXmlNode& form);
};
