#pragma once

#include "foundation/numbers/TDecimal.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The decisive period of a front page of the notice of 2025 as values, so
// that its checks need no widgets. A cell or total is "filled" when it has
// any text and has a value when that text is also valid.
struct TNempriPeriodCell
{
    bool Filled = false;
    std::optional<TDecimal> Value;
};

enum TNempriPeriodColumn : std::uint8_t { npcMesic, npcRok, npcPrijem, npcDny };

struct TNempriPeriodInput
{
    QDate From;
    QDate To;
    // The used rows: up to the last with any value.
    std::vector<std::array<TNempriPeriodCell, 4>> Rows;
    TNempriPeriodCell IncomeTotal;
    TNempriPeriodCell DaysTotal;
    TNempriPeriodCell Probable;
};

// Where a report points on the page.
enum class TNempriPeriodTarget : std::uint8_t {
    // secRozhodneObdobiOdDo
    Dates,
    // secRozhodneObdobi
    Period,
    // secRozhodneObdobiCelkem
    Totals,
    // A row's section.
    Row,
    // A row's cell (Column).
    Cell,
    IncomeTotal,
    DaysTotal,
};

struct TNempriPeriodReport
{
    QString Text;
    TNempriPeriodTarget Target = TNempriPeriodTarget::Period;
    int Row = -1;
    int Column = -1;

    bool operator==(const TNempriPeriodReport&) const = default;
};

// The nine checks of a period whose dates are both valid, in order; the
// first that fails stops the rest. All reports are warnings.
std::vector<TNempriPeriodReport> CheckNempriDecisivePeriod(const TNempriPeriodInput& input);
// The column's sum over the used rows; none while a cell of it has no value.
std::optional<TDecimal> SumNempriPeriodColumn(const TNempriPeriodInput& input, TNempriPeriodColumn column);
