#pragma once

#include "kinds/social/common/TTableLines.h"
#include "kinds/social/nempri/TNempriBenefitBlank2025.h"

#include <memory>

class TBlankTableCell;
class TBlankTableLine;
struct TPlace;

// "Strana 2" of a maternity form: the employer's confirmation, the claim
// with the children taken into care (at most ten lines, numbered in line
// order when saved), the payment block and the remarks.
class TNempriPpmBlank2025 : public TNempriBenefitBlank2025
{
    PURE_CLASS(TNempriPpmBlank2025, TNempriBenefitBlank2025)
public:
    static constexpr const char* DetiPath = "davka/ppm/zadostODavku/deti";

    TNempriPpmBlank2025();
    ~TNempriPpmBlank2025() override;

    TTableLines& Deti() { return *FDeti; }

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    void AfterLoadData(const TXmlNode& form) override;
    void AfterSaveData(const TXmlNode& form) override;
    void CollectRules(const TNempriPageValues& values, TNempriPageRules& rules) override;

private:
    void BuildDetiCell(TBlankDynamicTable& table, TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);

    std::unique_ptr<TTableLines> FDeti;
};
