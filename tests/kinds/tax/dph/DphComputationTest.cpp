/*
 * Checks how the VAT return's page recomputes its result fields after an edit. A test builds the
 * page from stored records, types into a field and reads the dependent fields as text. The stored
 * dan_zocelk matters as much as the typed value: where it equals the sum of its rows the total
 * follows the input, otherwise the field is unlocked and keeps what was stored.
 */
#include "formengine/TBlankNumberEdit.h"
#include "tests/kinds/tax/dph/DphTestPage.h"

#include <gtest/gtest.h>

namespace {

QString Value(TDphPage& page, const char* field)
{
    // The text is compared as it stands, so an empty result and "0" are different outcomes.
    return page.Field<TBlankNumberEdit>(QLatin1String(field)).GetValue();
}

} // namespace

TEST(TDphBlank2025Compute, RowSixtyTwoAddsTheOutputTaxAndTakesOffRowSixtyOne)
{
    // The stored total fits its rows, 21000 + 1200 - 200 = 22000, so the field stays computed. The
    // 700 in opr_dane_dan takes no part in it.
    TDphPage page(CleanDphReturn({{"Veta1", {{"dan23", "21000"}, {"dan5", "1200"}, {"opr_dane_dan", "700"}}},
                                  {"Veta6", {{"dan_vrac", "200"}, {"dan_zocelk", "22000"}}}}));
    page.Type("edtDan23", "21000");
    EXPECT_EQ(Value(page, "edtDanZocelk"), u"22000");
    EXPECT_EQ(Value(page, "edtDanoDa"), u"22000");
    EXPECT_EQ(Value(page, "edtDanoNo"), u"0");
    EXPECT_EQ(Value(page, "edtDano"), u"0");
}

TEST(TDphBlank2025Compute, RowFiftyTwoTakesTheReducedDeductionByTheCoefficient)
{
    struct TCase
    {
        const char* Coefficient;
        const char* Row52;
    };
    // 94,5 % of 10000 is 9450, while 95 already gives the full deduction. 33,335 counts as 33.34,
    // hence 3334, and 0,005 as 0.01, hence 1. An empty coefficient gives 0, not an empty result.
    const TCase cases[] = {
        {"95", "10000"}, {"100", "10000"}, {"94,5", "9450"}, {"33,33", "3333"}, {"33,335", "3334"},
        {"0,005", "1"},  {"", "0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Coefficient);
        TDphPage page(CleanDphReturn({{"Veta4", {{"odp_tuz23", "10000"}}}}));
        page.Type("edtKoefP20Nov", QLatin1String(c.Coefficient));
        EXPECT_EQ(Value(page, "edtOdpSumKr"), u"10000");
        EXPECT_EQ(Value(page, "edtOdpUpravKf"), QLatin1String(c.Row52));
    }
}

TEST(TDphBlank2025Compute, RowsSixtyFourToSixtySixFollowTheFormType)
{
    struct TCase
    {
        const char* FormType;
        const char* Own;
        const char* Excess;
        const char* Difference;
    };
    // Tax less deduction is 1000 - 1500 = -500. Types B and O show it without the sign in
    // edtDanoNo; D and E put the signed amount in edtDano and leave the other two at 0.
    const TCase cases[] = {{"B", "0", "500", "0"}, {"O", "0", "500", "0"}, {"D", "0", "0", "-500"},
                           {"E", "0", "0", "-500"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FormType);
        TDphPage page(CleanDphReturn({{"VetaD", {{"dapdph_forma", c.FormType}}},
                                      {"Veta1", {{"dan23", "1000"}}},
                                      {"Veta4", {{"odp_tuz23_nar", "1500"}}},
                                      {"Veta6", {{"dan_zocelk", "1000"}}}}));
        page.Type("edtDan23", "1000");
        EXPECT_EQ(Value(page, "edtDanZocelk"), u"1000");
        EXPECT_EQ(Value(page, "edtOdpSumNar"), u"1500");
        EXPECT_EQ(Value(page, "edtOdpZocelk"), u"1500");
        EXPECT_EQ(Value(page, "edtDanoDa"), QLatin1String(c.Own));
        EXPECT_EQ(Value(page, "edtDanoNo"), QLatin1String(c.Excess));
        EXPECT_EQ(Value(page, "edtDano"), QLatin1String(c.Difference));
    }
}

TEST(TDphBlank2025Compute, AnUnlockedRowSixtyTwoKeepsItsValueAndFeedsTheResult)
{
    TDphPage page(CleanDphReturn({{"Veta1", {{"dan23", "1000"}}}, {"Veta6", {{"dan_zocelk", "5000"}}}}));
    auto& row62 = page.Field<TBlankNumberEdit>("edtDanZocelk");
    ASSERT_FALSE(row62.Locked()) << "the stored 5000 is no sum of the rows";
    page.Type("edtDan23", "3000");
    EXPECT_EQ(row62.GetValue(), u"5000");
    EXPECT_EQ(Value(page, "edtDanoDa"), u"5000");

    // The result starts from the kept 5000, not from the typed 3000: 5000 - 7000 = -2000, shown as
    // an excess of 2000.
    page.Type("edtOdpTuz23Nar", "7000");
    EXPECT_EQ(Value(page, "edtDanoDa"), u"0");
    EXPECT_EQ(Value(page, "edtDanoNo"), u"2000");
}

TEST(TDphBlank2025Compute, AFieldWithoutANumberEmptiesTheResultsItEnters)
{
    TDphPage page(CleanDphReturn({{"Veta1", {{"dan23", "1000"}}}, {"Veta6", {{"dan_zocelk", "1000"}}}}));
    page.Type("edtDan23", "1000");
    EXPECT_EQ(Value(page, "edtDanZocelk"), u"1000");
    // A sum with a row that is no number has to come out empty; counting the row as 0 would show a
    // wrong total of 1000.
    page.Field<TBlankNumberEdit>("edtDan5").SetValue(QStringLiteral("x"));
    page.Type("edtDan23", "1000");
    EXPECT_EQ(Value(page, "edtDanZocelk"), u"");
    EXPECT_EQ(Value(page, "edtOdpSumNar"), u"") << "made only of defaults";
}

TEST(TDphBlank2025Compute, TheCoefficientsRoundToTwoDecimalsHalfUp)
{
    TDphPage page(CleanDphReturn());
    for (const char* field : {"edtKoefP20Nov", "edtKoefP20Vypor"}) {
        SCOPED_TRACE(field);
        // Typed with a decimal comma, read back with a decimal point.
        page.Type(QLatin1String(field), QStringLiteral("87,555"));
        EXPECT_EQ(Value(page, field), u"87.56");
    }
}
