/*
 * Checks the decisive period's rules on plain values: two dates, up to a year of rows, two totals
 * and the probable income. The helpers turn short texts into cells and rows, and the big table
 * passes one input at a time to CheckNempriDecisivePeriod and compares the full list of reports.
 * The checks run as a chain, so a case has to be correct in the earlier steps to reach the one it
 * is about. The column sum used against the totals is tested separately at the end.
 */
#include "kinds/social/nempri/NempriDecisivePeriod2025.h"

#include <gtest/gtest.h>

namespace {

using TRow = std::array<TNempriPeriodCell, 4>;

// An empty text gives a cell without a value, which is not the same as "0": the rules treat the
// first as unfilled. The decimal separator is a point.
TNempriPeriodCell Cell(const char* text)
{
    const QString value = QString::fromUtf8(text);
    if (value.isEmpty())
        return {};
    return {true, TDecimal::Parse(value, u".")};
}

TRow Row(const char* month, const char* year, const char* income, const char* days)
{
    // The order is that of the column constants: income and days are later addressed as npcPrijem
    // and npcDny in the same array.
    return {Cell(month), Cell(year), Cell(income), Cell(days)};
}

// A row per month from the first, each with 1000.50 and no excluded days.
std::vector<TRow> Rows(int year, int month, int count)
{
    std::vector<TRow> rows;
    QDate first(year, month, 1);
    // Stepping a date by months carries the year over: twelve rows from February 2024 end with
    // January 2025 at index 11.
    for (int i = 0; i < count; ++i, first = first.addMonths(1)) {
        const QByteArray m = QByteArray::number(first.month());
        const QByteArray y = QByteArray::number(first.year());
        rows.push_back(Row(m.constData(), y.constData(), "1000.50", "0"));
    }
    return rows;
}

TNempriPeriodInput Input(QDate from, QDate to, std::vector<TRow> rows, const char* income, const char* days,
                         const char* probable = "")
{
    return {from, to, std::move(rows), Cell(income), Cell(days), Cell(probable)};
}

QStringList Texts(const std::vector<TNempriPeriodReport>& reports)
{
    QStringList texts;
    for (const TNempriPeriodReport& report : reports)
        texts << report.Text;
    return texts;
}

} // namespace

// A failing step may give several reports, but later steps then stay silent. In "a month outside"
// the total of 1 does not match the rows either, yet only the row is reported.
TEST(NempriDecisivePeriod2025, TheChainStopsAtTheFirstFailingStep)
{
    const QDate jan24(2024, 1, 1);
    const QDate dec24(2024, 12, 31);
    const QDate feb24(2024, 2, 1);
    const QDate jan25(2025, 1, 31);
    std::vector<TRow> twice = Rows(2024, 2, 12);
    // Index 2 is April 2024, so its copy at index 7 replaces September. The report must name the
    // later of the two rows.
    twice[7] = twice[2];
    std::vector<TRow> outside = Rows(2024, 2, 12);
    // May is kept and only the year is changed, so a check that compared months without years
    // would miss it.
    outside[3] = Row("5", "2023", "1", "0");
    std::vector<TRow> holes = Rows(2024, 2, 12);
    // Two faults found by the same step: an empty row with filled ones after it, and a row without
    // its year. Both are reported, in row order.
    holes[1] = Row("", "", "", "");
    holes[4] = Row("6", "", "10", "0");
    std::vector<TRow> tooManyDays = Rows(2024, 2, 12);
    // The last row is January 2025 with one day more than the month has. Its income stays 1000.50
    // and the totals match the columns, leaving the days as the only thing wrong.
    tooManyDays[11] = Row("1", "2025", "1000.50", "32");
    struct TCase
    {
        const char* Name;
        TNempriPeriodInput Input;
        std::vector<TNempriPeriodReport> Expected;
    };
    // Totals are worked out from the rows of 1000.50: twelve make 12006 and eleven make 11005.50.
    // The case with 12006.01 is off by a hundredth and must be reported, so the comparison has no
    // tolerance. Row numbers in the expected reports count from 0. Eleven rows for a period of
    // twelve months are accepted once the probable income is given instead of the totals.
    const QList<TCase> cases = {
        {"calendar year, totals, no rows", Input(jan24, dec24, {}, "480000", "0"), {}},
        {"twelve months and rows", Input(feb24, jan25, Rows(2024, 2, 12), "12006", "0"), {}},
        {"eleven rows",
         Input(feb24, jan25, Rows(2024, 2, 11), "11005.50", "0"),
         {{"Počet vyplněných řádků tabulky (11) neodpovídá počtu kalendářních měsíců (12) v rozhodném období.",
           TNempriPeriodTarget::Period}}},
        {"eleven rows with the probable income", Input(feb24, jan25, Rows(2024, 2, 11), "", "", "20000"), {}},
        {"dates reversed",
         Input(dec24, jan24, {}, "1", "0"),
         {{"Položka Rozhodné období od nemůže mít novější datum než Rozhodne období do.", TNempriPeriodTarget::Dates}}},
        {"thirteen months, rows not looked at",
         Input(jan24, QDate(2025, 1, 31), {Row("", "", "", "")}, "", ""),
         {{"Rozhodné období může mít délku maximálně 12 kalendářních měsíců (nyní zadané rozmezí od-do rozhodného "
           "období je 13 měsíců).",
           TNempriPeriodTarget::Dates}}},
        {"empty and half-filled rows",
         Input(feb24, jan25, holes, "1", "0"),
         {{"Prázdné řádky mohou být jen na konci tabulky.", TNempriPeriodTarget::Row, 1},
          {"Na řádku musí být vyplněny všechny položky.", TNempriPeriodTarget::Row, 4}}},
        {"a month outside",
         Input(feb24, jan25, outside, "1", "0"),
         {{"Kalendářní měsíc řádku (5/2023) není v rozmezí od-do zadaného rozhodného období.",
           TNempriPeriodTarget::Row, 3}}},
        {"a month twice, the later row",
         Input(feb24, jan25, twice, "1", "0"),
         {{"Řádek pro kalendářní měsíc 4/2024 je již dříve v tabulce vyplněn (v tabulce nemůže být více řádku pro "
           "stejný měsíc).",
           TNempriPeriodTarget::Row, 7}}},
        {"32 excluded days in January",
         Input(feb24, jan25, tooManyDays, "12006", "32"),
         {{"Zadaný počet vyloučených dnů (32) nemůže být větší než počet dnů v měsíci 1/2025 (31).",
           TNempriPeriodTarget::Cell, 11, npcDny}}},
        {"totals and the probable income",
         Input(jan24, dec24, {}, "1", "0", "5"),
         {{"Musí být vyplněny obě položky Započitatelný příjem celkem a Vyloučené dny celkem nebo jen položka "
           "Pravděpodobná výše příjmu.",
           TNempriPeriodTarget::Totals}}},
        {"only one total",
         Input(jan24, dec24, {}, "1", ""),
         {{"Musí být vyplněny obě položky Započitatelný příjem celkem a Vyloučené dny celkem nebo jen položka "
           "Pravděpodobná výše příjmu.",
           TNempriPeriodTarget::Totals}}},
        {"a total unequal to its column, exactly",
         Input(feb24, jan25, Rows(2024, 2, 12), "12006.01", "1"),
         {{"Zadaná hodnota položky Započitatelný příjem celkem (12006.01) neodpovídá součtu řádků (12006).",
           TNempriPeriodTarget::IncomeTotal},
          {"Zadaná hodnota položky Vyloučené dny celkem (1) neodpovídá součtu řádků (0).",
           TNempriPeriodTarget::DaysTotal}}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const std::vector<TNempriPeriodReport> reports = CheckNempriDecisivePeriod(test.Input);
        EXPECT_EQ(Texts(reports), Texts(test.Expected));
        // Goes beyond the texts: the target, and the row and column where there is one, must match
        // too, since they say where the report belongs.
        EXPECT_EQ(reports, test.Expected);
    }
}

// Three rows of 1000.50 give 3001.5; the sum does not ask for a complete period. Once the middle
// income is cleared the result is no value at all, not the remaining 2001, while the days column
// keeps its sum of 0. Callers have to tell that zero from a missing sum.
TEST(NempriDecisivePeriod2025, AColumnWithACellWithoutValueHasNoSum)
{
    TNempriPeriodInput input = Input(QDate(2024, 2, 1), QDate(2025, 1, 31), Rows(2024, 2, 3), "", "");
    EXPECT_EQ(SumNempriPeriodColumn(input, npcPrijem), TDecimal::FromText(u"3001.5"));
    input.Rows[1][npcPrijem] = Cell("");
    EXPECT_EQ(SumNempriPeriodColumn(input, npcPrijem), std::nullopt);
    EXPECT_EQ(SumNempriPeriodColumn(input, npcDny), TDecimal(0));
}
