/*
 * Runs an ordered chain of checks over a decisive period and gathers warnings that point at places
 * on the page. The steps share one input, which they only read, and one list of reports, to which
 * they append. The order matters, because early steps prove what later ones take for granted, such
 * as dates in order or a row that names a real month. Spans and rows are compared by month number
 * rather than by date.
 */
#include "kinds/social/nempri/NempriDecisivePeriod2025.h"

#include "foundation/text/PureFormat.h"

#include <algorithm>
#include <functional>

namespace {

const QString FromName = QStringLiteral("Rozhodné období od");
const QString ToName = QStringLiteral("Rozhodne období do");
const QString IncomeName = QStringLiteral("Započitatelný příjem celkem");
const QString DaysName = QStringLiteral("Vyloučené dny celkem");
const QString ProbableName = QStringLiteral("Pravděpodobná výše příjmu");
constexpr int MaxMonths = 12;

using TReports = std::vector<TNempriPeriodReport>;
// A step adds its reports and answers whether the chain goes on.
using TStep = std::function<bool(const TNempriPeriodInput&, TReports&)>;

// Numbers the months without a gap between years, so that they can be subtracted and compared:
// December 2024 gives 24299 and January 2025 gives 24300.
int MonthIndex(const QDate& date)
{
    return date.year() * 12 + date.month() - 1;
}

// Both end months count, hence the 1 added, and days are ignored: 31 January to 1 March of one
// year makes 3. With the dates in order the result is at least 1.
int Months(const TNempriPeriodInput& input)
{
    return MonthIndex(input.To) - MonthIndex(input.From) + 1;
}

// Reads the value without testing it, so the caller must know that the cell has one. A number that
// yields no 64-bit integer becomes 0.
int Whole(const TNempriPeriodCell& cell)
{
    return static_cast<int>(cell.Value->RoundedToInt64().value_or(0));
}

// The first day of a row's month; none while month or year has no value or
// names no month.
std::optional<QDate> RowMonth(const std::array<TNempriPeriodCell, 4>& row)
{
    if (!row[npcMesic].Value || !row[npcRok].Value)
        return std::nullopt;
    const QDate first(Whole(row[npcRok]), Whole(row[npcMesic]), 1);
    return first.isValid() ? std::optional<QDate>(first) : std::nullopt;
}

bool DatesInOrder(const TNempriPeriodInput& input, TReports& reports)
{
    if (input.To >= input.From)
        return true;
    reports.push_back({PureFormat(QStringLiteral("Položka %s nemůže mít novější datum než %s."), FromName, ToName),
                       TNempriPeriodTarget::Dates});
    return false;
}

bool AtMostTwelveMonths(const TNempriPeriodInput& input, TReports& reports)
{
    // Calendar months touched are counted, not the time elapsed: 15 January 2024 to 14 January
    // 2025 makes 13 and is reported.
    if (Months(input) <= MaxMonths)
        return true;
    reports.push_back({PureFormat(QStringLiteral("Rozhodné období může mít délku maximálně %d kalendářních měsíců (nyní "
                                                 "zadané rozmezí od-do rozhodného období je %d měsíců)."),
                                  MaxMonths, Months(input)),
                       TNempriPeriodTarget::Dates});
    return false;
}

bool WholeRows(const TNempriPeriodInput& input, TReports& reports)
{
    bool passed = true;
    for (std::size_t i = 0; i < input.Rows.size(); ++i) {
        const auto& row = input.Rows[i];
        // Counts cells with any text, valid or not. Wrong text in the month or year is left to
        // MonthsInPeriod, which finds no month in such a row.
        const auto filled = std::count_if(row.begin(), row.end(), [](const TNempriPeriodCell& c) { return c.Filled; });
        if (filled == 4)
            continue;
        passed = false;
        // The used rows end at the last one with a value, so a wholly empty row met here has a
        // used row below it.
        reports.push_back({filled == 0 ? QStringLiteral("Prázdné řádky mohou být jen na konci tabulky.")
                                       : QStringLiteral("Na řádku musí být vyplněny všechny položky."),
                           TNempriPeriodTarget::Row, static_cast<int>(i)});
    }
    return passed;
}

bool RowPerMonth(const TNempriPeriodInput& input, TReports& reports)
{
    // Each end is tested against its own year only. That is enough because the earlier steps hold
    // the span to twelve months, so 1 January and 31 December must then fall in the same year.
    const bool calendarYear = input.From == QDate(input.From.year(), 1, 1) &&
                              input.To == QDate(input.To.year(), 12, 31);
    const int rows = static_cast<int>(input.Rows.size());
    // A whole calendar year or a valid probable income lifts the demand for one row per month.
    // Otherwise a period from March to May needs exactly 3 rows.
    if (calendarYear || input.Probable.Value || rows == Months(input))
        return true;
    reports.push_back({PureFormat(QStringLiteral("Počet vyplněných řádků tabulky (%d) neodpovídá počtu kalendářních "
                                                 "měsíců (%d) v rozhodném období."),
                                  rows, Months(input)),
                       TNempriPeriodTarget::Period});
    return false;
}

// Besides the range, this step guarantees that each row names a real month. NoMonthTwice and
// DaysWithinMonth dereference that month without a test, so this step must stay ahead of them.
bool MonthsInPeriod(const TNempriPeriodInput& input, TReports& reports)
{
    bool passed = true;
    for (std::size_t i = 0; i < input.Rows.size(); ++i) {
        const std::optional<QDate> month = RowMonth(input.Rows[i]);
        if (month && MonthIndex(*month) >= MonthIndex(input.From) && MonthIndex(*month) <= MonthIndex(input.To))
            continue;
        passed = false;
        const auto& row = input.Rows[i];
        reports.push_back({PureFormat(QStringLiteral("Kalendářní měsíc řádku (%d/%d) není v rozmezí od-do zadaného "
                                                     "rozhodného období."),
                                      row[npcMesic].Value ? Whole(row[npcMesic]) : 0,
                                      row[npcRok].Value ? Whole(row[npcRok]) : 0),
                           TNempriPeriodTarget::Row, static_cast<int>(i)});
    }
    return passed;
}

bool NoMonthTwice(const TNempriPeriodInput& input, TReports& reports)
{
    bool passed = true;
    // Walks from the last row up, so the later row of a pair is the one reported and reports come
    // bottom first. With 3/2024, 4/2024 and 3/2024 the row of index 2 is flagged; row 0 has
    // nothing before it to match.
    for (std::size_t i = input.Rows.size(); i-- > 0;) {
        const std::optional<QDate> month = RowMonth(input.Rows[i]);
        const bool earlier = std::any_of(input.Rows.begin(), input.Rows.begin() + static_cast<std::ptrdiff_t>(i),
                                         [&month](const auto& row) { return RowMonth(row) == month; });
        if (!earlier)
            continue;
        passed = false;
        reports.push_back({PureFormat(QStringLiteral("Řádek pro kalendářní měsíc %d/%d je již dříve v tabulce vyplněn "
                                                     "(v tabulce nemůže být více řádku pro stejný měsíc)."),
                                      month->month(), month->year()),
                           TNempriPeriodTarget::Row, static_cast<int>(i)});
    }
    return passed;
}

bool DaysWithinMonth(const TNempriPeriodInput& input, TReports& reports)
{
    bool passed = true;
    for (std::size_t i = 0; i < input.Rows.size(); ++i) {
        const auto& row = input.Rows[i];
        const QDate month = *RowMonth(row);
        // Days without a valid value are passed over. The limit follows the row's own month and
        // year, so 29 excluded days fit February 2024 but not February 2025.
        if (!row[npcDny].Value || *row[npcDny].Value <= TDecimal(month.daysInMonth()))
            continue;
        passed = false;
        reports.push_back({PureFormat(QStringLiteral("Zadaný počet vyloučených dnů (%d) nemůže být větší než počet dnů "
                                                     "v měsíci %d/%d (%d)."),
                                      Whole(row[npcDny]), month.month(), month.year(), month.daysInMonth()),
                           TNempriPeriodTarget::Cell, static_cast<int>(i), npcDny});
    }
    return passed;
}

bool TotalsOrProbable(const TNempriPeriodInput& input, TReports& reports)
{
    const bool totals = input.IncomeTotal.Filled && input.DaysTotal.Filled && !input.Probable.Filled;
    const bool probable = !input.IncomeTotal.Filled && input.Probable.Filled;
    if (totals || probable)
        return true;
    reports.push_back({PureFormat(QStringLiteral("Musí být vyplněny obě položky %s a %s nebo jen položka %s."),
                                  IncomeName, DaysName, ProbableName),
                       TNempriPeriodTarget::Totals});
    return false;
}

bool TotalsAreSums(const TNempriPeriodInput& input, TReports& reports)
{
    // Without rows the sum would be 0, and any other total typed in would be reported as a
    // mismatch.
    if (input.Rows.empty())
        return true;
    const struct
    {
        const TNempriPeriodCell& Total;
        TNempriPeriodColumn Column;
        const QString& Name;
        TNempriPeriodTarget Target;
    } totals[] = {{input.IncomeTotal, npcPrijem, IncomeName, TNempriPeriodTarget::IncomeTotal},
                  {input.DaysTotal, npcDny, DaysName, TNempriPeriodTarget::DaysTotal}};
    for (const auto& total : totals) {
        const std::optional<TDecimal> sum = SumNempriPeriodColumn(input, total.Column);
        if (!total.Total.Value || !sum || *sum == *total.Total.Value)
            continue;
        reports.push_back({PureFormat(QStringLiteral("Zadaná hodnota položky %s (%s) neodpovídá součtu řádků (%s)."),
                                      total.Name, total.Total.Value->ToText(), sum->ToText()),
                           total.Target});
    }
    // Both totals are looked at even if the first one differs, and the step answers true in spite
    // of its reports. As the last of the chain it has nothing after it to stop.
    return true;
}

} // namespace

std::optional<TDecimal> SumNempriPeriodColumn(const TNempriPeriodInput& input, TNempriPeriodColumn column)
{
    TDecimal sum(0);
    for (const auto& row : input.Rows) {
        if (!row[column].Value)
            return std::nullopt;
        sum += *row[column].Value;
    }
    return sum;
}

std::vector<TNempriPeriodReport> CheckNempriDecisivePeriod(const TNempriPeriodInput& input)
{
    static const TStep steps[] = {DatesInOrder, AtMostTwelveMonths, WholeRows,     RowPerMonth,  MonthsInPeriod,
                                  NoMonthTwice, DaysWithinMonth,    TotalsOrProbable, TotalsAreSums};
    TReports reports;
    for (const TStep& step : steps)
        if (!step(input, reports))
            break;
    return reports;
}
