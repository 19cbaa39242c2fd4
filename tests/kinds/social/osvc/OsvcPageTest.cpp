/*
 * Fills the blank's fields by name as a user would and reads back the computed fields, labels and
 * warnings, with the amounts worked out for each year. Typing or ticking brings the dependent rows
 * up to date, so most results are read straight after input; values in the XML are read after
 * SaveData. The amounts build on each other: income less expenses gives the base, the base gives
 * the premium, and the premium less the advances paid gives the balance. The 2007 blank is covered
 * most closely, 2006 shows that the constants change with the year, and 2005 shows a form that
 * computes nothing.
 */
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/social/osvc/OsvcTestPage.h"

#include <gtest/gtest.h>

namespace {

// Main activity only, the whole year.
void FillMainYear(TOsvcTestPage& page, const char* income, const char* expenses)
{
    // The months go into both rows, 25 and 25a, because the second may not exceed the first.
    page.Tick(QStringLiteral("mrkClientDrucH"));
    page.Type(QStringLiteral("edtPvvMescH"), QStringLiteral("12"));
    page.Type(QStringLiteral("edtPvvMesvH"), QStringLiteral("12"));
    page.Type(QStringLiteral("edtPvvPri"), QLatin1String(income));
    page.Type(QStringLiteral("edtPvvVyd"), QLatin1String(expenses));
}

// Side activity only, of the months.
void FillSide(TOsvcTestPage& page, const QString& months, const QString& income)
{
    page.Tick(QStringLiteral("mrkClientDrucV"));
    page.Type(QStringLiteral("edtPvvMescV"), months);
    page.Type(QStringLiteral("edtPvvMesvV"), months);
    page.Type(QStringLiteral("edtPvvPri"), income);
    // With expenses of 0 the income typed is also the difference, so a test can set a threshold
    // directly.
    page.Type(QStringLiteral("edtPvvVyd"), QStringLiteral("0"));
}

// The page's own cross-field warnings, without the fields' filling reports.
QStringList CrossFieldWarnings(TOsvcTestPage& page)
{
    // Reports are picked by fragments of their wording and keep the field name in front, as in
    // "edtClientDen: ...". A new cross-field warning without one of these fragments would not be
    // seen by the tests that use this list.
    QStringList warnings;
    for (const QString& report : page.Reports())
        if (report.contains(QStringLiteral("řádku")) || report.contains(QStringLiteral("Součet měsíců")) ||
            report.contains(QStringLiteral("Datum narození se")))
            warnings << report;
    return warnings;
}

// These are whole sentences without the field, because the same text can be reported at different
// fields. The tests put the field name before them.
const QString MainMissing = QStringLiteral("Podle řádku 9 (oddíl 2) jste vykonával/a hlavní činnost, musíte tedy uvést "
                                           "počet měsíců hlavní činnosti.");
const QString SideForbidden = QStringLiteral("Podle řádku 9 (oddíl 2) jste vykonával/a pouze hlavní činnost, "
                                             "nemůžete tedy uvádět počet měsíců vedlejší činnosti.");
const QString MainForbidden = QStringLiteral("Podle řádku 9 (oddíl 2) jste vykonával/a pouze vedlejší činnost, "
                                             "nemůžete tedy uvádět počet měsíců hlavní činnosti.");
const QString SideMissing = QStringLiteral("Podle řádku 9 (oddíl 2) jste vykonával/a vedlejší činnost, musíte tedy "
                                           "uvést počet měsíců vedlejší činnosti.");
const QString BothMissing = QStringLiteral("Podle řádku 9 (oddíl 2) jste vykonával/a hlavní i vedlejší činnost, "
                                           "musíte tedy uvést počet měsíců u obou činností.");

} // namespace

TEST(TOsvcBlank2007, MainActivityOfAYearGivesBasesPremiumOverpaymentAndAdvances)
{
    TOsvcTestPage page(NewOsvcOverview(2007));
    FillMainYear(page, "300000", "180000");
    page.Type(QStringLiteral("edtPvvZal"), QStringLiteral("20000"));
    page.Tick(QStringLiteral("mrkZalVedH"));
    page.Tick(QStringLiteral("mrkZalUnp"));
    // 300,000 - 180,000 = 120,000, or 10,000 a month, and half of it is 60,000. The minimum of 12
    // x 5,035 = 60,420 is higher and becomes the base. The premium is 29.6 % of it, 17,884.32,
    // rounded up to 17,885; less the 20,000 paid this leaves -2,115, which reappears without its
    // sign as the overpayment. The side activity's base stays empty, not 0.
    const QList<std::pair<const char*, const char*>> expected = {
        {"edtPvvRoz", "120000"}, {"edtPvvMesp", "10000"}, {"edtPvvVvzH", "60000"},
        {"edtPvvVvzV", ""},         {"edtPvvDvzH", ""},         {"edtPvvMvz", "60420"},
        {"edtPvvUvz", "60420"},  {"edtPvvPoj", "17885"},  {"edtPvvNed", "-2115"},
        {"edtPreVra", "2115"},   {"edtZalVz", "5390"},    {"edtZalDp", "1596"},
        {"edtZalNp", "238"},     {"edtZalCel", "1834"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(page.Text(QLatin1String(field)), QLatin1String(value)) << field;
    // The label shows the lowest and the highest base, parted by a carriage return. The upper one
    // is 12 x 40,500.
    EXPECT_EQ(page.Field<TBlankLabel>(QStringLiteral("lblPvvUvzMinMax")).Caption(), "60 420\r486 000");
    page.Tick(QStringLiteral("mrkZalUnp"), false);
    // Without the mark this part becomes 0 instead of empty, and the total falls from 1,834 to the
    // 1,596 that remains.
    EXPECT_EQ(page.Text(QStringLiteral("edtZalNp")), "0");
    EXPECT_EQ(page.Text(QStringLiteral("edtZalCel")), "1596");
}

TEST(TOsvcBlank2007, ASideActivityIsInsuredFromTheReducedDecisiveIncome)
{
    struct TCase
    {
        const char* Income;
        bool Voluntary;
        bool Insured;
        const char* Base;
        const char* Minimum;
        const char* Premium;
    };
    // 48,334 - 6 x 4,028 = 24,166 for six months.
    const QList<TCase> cases = {
        {"24166", false, true, "12083", "12084", "3577"},
        {"24165", false, false, "0", "0", "0"},
        {"24165", true, true, "12083", "12084", "3577"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Income);
        TOsvcTestPage page(NewOsvcOverview(2007));
        page.Tick(QStringLiteral("mrkPvvUdp"), test.Voluntary);
        FillSide(page, QStringLiteral("6"), QLatin1String(test.Income));
        EXPECT_EQ(page.Blank->IsSideActivityInsured(), test.Insured);
        EXPECT_EQ(page.Text(QStringLiteral("edtPvvVvzV")), QLatin1String(test.Base));
        EXPECT_EQ(page.Text(QStringLiteral("edtPvvMvz")), QLatin1String(test.Minimum));
        EXPECT_EQ(page.Text(QStringLiteral("edtPvvPoj")), QLatin1String(test.Premium));
    }
}

TEST(TOsvcBlank2007, BothActivitiesSplitTheIncomeAndTakeTheLargestBase)
{
    TOsvcTestPage page(NewOsvcOverview(2007));
    page.Tick(QStringLiteral("mrkClientDrucS"));
    page.Type(QStringLiteral("edtPvvMescH"), QStringLiteral("8"));
    page.Type(QStringLiteral("edtPvvMescV"), QStringLiteral("4"));
    page.Type(QStringLiteral("edtPvvMesvH"), QStringLiteral("8"));
    page.Type(QStringLiteral("edtPvvMesvV"), QStringLiteral("4"));
    page.Type(QStringLiteral("edtPvvPri"), QStringLiteral("240000"));
    page.Type(QStringLiteral("edtPvvVyd"), QStringLiteral("0"));
    // 20,000 a month: the side income of 80,000 is insured.
    const QList<std::pair<const char*, const char*>> expected = {
        {"edtPvvMesp", "20000"}, {"edtPvvPovH", "160000"}, {"edtPvvPovV", "80000"},
        {"edtPvvVvzH", "80000"}, {"edtPvvVvzV", "40000"},  {"edtPvvDvzH", "40280"},
        {"edtPvvDvzV", "8056"},  {"edtPvvMvz", "120000"},  {"edtPvvPoj", "35520"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(page.Text(QLatin1String(field)), QLatin1String(value)) << field;
}

TEST(TOsvcBlank2007, AnUnlockedFieldKeepsTheUsersValueAndFeedsTheRowsAfterIt)
{
    TOsvcTestPage page(NewOsvcOverview(2007));
    FillMainYear(page, "300000", "180000");
    page.Type(QStringLiteral("edtPvvZal"), QStringLiteral("20000"));
    // The field has to be unlocked before typing, because a locked one holds the computed value.
    page.Field<TBlankNumberEdit>(QStringLiteral("edtPvvUvz")).SetLocked(false);
    page.Type(QStringLiteral("edtPvvUvz"), QStringLiteral("100000"));
    EXPECT_EQ(page.Text(QStringLiteral("edtPvvUvz")), "100000");
    // 29.6 % of the typed 100,000 is 29,600. Less the 20,000 paid, 9,600 is still owed; it is
    // shown with a plus sign, and the overpayment stays empty.
    EXPECT_EQ(page.Text(QStringLiteral("edtPvvPoj")), "29600");
    EXPECT_EQ(page.Text(QStringLiteral("edtPvvNed")), "+9600");
    EXPECT_EQ(page.Text(QStringLiteral("edtPreVra")), "");
    // The new expenses raise the computed minimum to half of 300,000, yet the typed base stays at
    // 100,000: recalculation neither replaces it nor lifts it to the minimum.
    page.Type(QStringLiteral("edtPvvVyd"), QStringLiteral("0"));
    EXPECT_EQ(page.Text(QStringLiteral("edtPvvUvz")), "100000");
    EXPECT_EQ(page.Text(QStringLiteral("edtPvvMvz")), "150000");
}

// Months of row 25 that sum to 0 leave nothing to divide the income by: the
// advances stay empty instead of failing.
TEST(TOsvcBlank2007, NoMonthsInRow25LeaveTheAdvancesEmpty)
{
    TOsvcTestPage page(NewOsvcOverview(2007));
    FillMainYear(page, "300000", "180000");
    page.Tick(QStringLiteral("mrkZalVedH"));
    page.Tick(QStringLiteral("mrkZalUnp"));
    // A filled value is checked first, so the empty fields below show that the old advances were
    // cleared and not merely never computed.
    EXPECT_EQ(page.Text(QStringLiteral("edtZalVz")), "5390");
    page.Type(QStringLiteral("edtPvvMescH"), QStringLiteral("0"));
    page.Type(QStringLiteral("edtPvvMescV"), QStringLiteral("0"));
    for (const char* field : {"edtZalVz", "edtZalDp", "edtZalNp", "edtZalCel"})
        EXPECT_EQ(page.Text(QLatin1String(field)), "") << field;
}

TEST(TOsvcBlank2007, TheRangeLabelUsesCzechSeparatorsWhateverTheLocale)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const QLocale saved;
    // This locale groups thousands with a comma and uses a point for decimals, the opposite of
    // what the label must show.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TOsvcTestPage page(NewOsvcOverview(2007));
    EXPECT_EQ(page.Field<TBlankLabel>(QStringLiteral("lblPvvUvzMinMax")).Caption(), "?\r\n?");
    page.Tick(QStringLiteral("mrkClientDrucH"));
    page.Type(QStringLiteral("edtPvvMescH"), QStringLiteral("7"));
    page.Type(QStringLiteral("edtPvvMesvH"), QStringLiteral("7"));
    // An odd income makes the rounding visible: half of 100,001 is 50,000.50 and becomes 50,001.
    // The upper limit is 7 x 40,500 = 283,500.
    page.Type(QStringLiteral("edtPvvPri"), QStringLiteral("100001"));
    page.Type(QStringLiteral("edtPvvVyd"), QStringLiteral("0"));
    // 7 x 5,035 = 35,245 is above half the income (50,001).
    EXPECT_EQ(page.Field<TBlankLabel>(QStringLiteral("lblPvvUvzMinMax")).Caption(), "50 001\r283 500");
    page.Field<TBlankNumberEdit>(QStringLiteral("edtPvvMvz")).SetLocked(false);
    // A minimum typed by hand is not rounded: the label keeps the fraction, with a decimal comma.
    page.Type(QStringLiteral("edtPvvMvz"), QStringLiteral("50000,5"));
    EXPECT_EQ(page.Field<TBlankLabel>(QStringLiteral("lblPvvUvzMinMax")).Caption(), "50 000,5\r283 500");
    // Empty expenses are not taken as 0. The difference is then unknown and both limits turn into
    // question marks, even though a minimum was typed by hand.
    page.Type(QStringLiteral("edtPvvVyd"), QStringLiteral(""));
    EXPECT_EQ(page.Field<TBlankLabel>(QStringLiteral("lblPvvUvzMinMax")).Caption(), "?\r?");
    QLocale::setDefault(saved);
}

TEST(TOsvcBlank2007, TheBirthNumberIsShownOnTheSecondSideAsItIsTyped)
{
    TOsvcTestPage page(NewOsvcOverview(2007));
    page.Type(QStringLiteral("edtClientBno"), QStringLiteral("7801010008"));
    // The label is compared with the text of the edit, not with the digits typed, since the edit
    // may show them in its own form. The second check rules out that both are merely empty.
    EXPECT_EQ(page.Field<TBlankLabel>(QStringLiteral("lblClientBno2Text")).Caption(),
              page.Field<TBlankCustomEdit>(QStringLiteral("edtClientBno")).Text());
    EXPECT_FALSE(page.Field<TBlankLabel>(QStringLiteral("lblClientBno2Text")).Caption().isEmpty());
}

TEST(TOsvcBlank2007, TheBirthDateMustAgreeWithTheBirthNumberOfBothPersons)
{
    struct TCase
    {
        const char* Number;
        const char* Date;
        bool Warned;
    };
    // The first six digits carry the date as year, month and day. A woman's month is raised by 50,
    // so 855215 stands for 15 February 1985. Each number is tried with its own date and with a
    // wrong one, by a day or by a swapped year.
    const QList<TCase> cases = {{"7801010008", "1.1.1978", false},
                                {"7801010008", "2.1.1978", true},
                                {"8552150002", "15.2.1985", false},
                                {"8552150002", "15.2.1958", true}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Number);
        TOsvcTestPage page(NewOsvcOverview(2007));
        // Both pairs of fields get the same input on one page, so each person must be warned about
        // separately and in this order.
        for (const auto& [number, date] : {std::pair{"edtClientBno", "edtClientDen"}, std::pair{"edtSpoBno", "edtSpoDen"}}) {
            page.Type(QLatin1String(number), QLatin1String(test.Number));
            page.Type(QLatin1String(date), QLatin1String(test.Date));
        }
        const QStringList expected =
            test.Warned ? QStringList{"edtClientDen: Datum narození se neshoduje s rodným číslem.",
                                      "edtSpoDen: Datum narození se neshoduje s rodným číslem."}
                        : QStringList();
        EXPECT_EQ(CrossFieldWarnings(page), expected);
    }
}

TEST(TOsvcBlank2007, TheMonthsMustAgreeWithTheKindOfActivity)
{
    struct TCase
    {
        const char* Kind;
        const char* MainMonths;
        const char* SideMonths;
        const char* MainActive;
        const char* SideActive;
        QStringList Warnings;
    };
    // An empty month and a 0 both count as none: they satisfy a ban but not a demand. Row 25 must
    // have months for the ticked kind, and months of the other kind are reported at each row that
    // has them. With both kinds ticked, one warning goes to the first field lacking months. The
    // sum 8 + 6 = 14 exceeds 12 and is reported once, at the main field, although row 25a has the
    // same sum. In the last case 7 months in row 25a exceed the 6 in row 25.
    const QList<TCase> cases = {
        {"mrkClientDrucH", "", "", "", "", {"edtPvvMescH: " + MainMissing}},
        {"mrkClientDrucH", "0", "3", "", "3",
         {"edtPvvMescH: " + MainMissing, "edtPvvMescV: " + SideForbidden, "edtPvvMesvV: " + SideForbidden}},
        {"mrkClientDrucH", "12", "0", "12", "", {}},
        {"mrkClientDrucV", "2", "", "", "", {"edtPvvMescH: " + MainForbidden, "edtPvvMescV: " + SideMissing}},
        {"mrkClientDrucV", "", "5", "1", "5", {"edtPvvMesvH: " + MainForbidden}},
        {"mrkClientDrucS", "", "", "", "", {"edtPvvMescH: " + BothMissing}},
        {"mrkClientDrucS", "3", "0", "", "", {"edtPvvMescV: " + BothMissing}},
        {"mrkClientDrucS", "8", "6", "8", "6",
         {"edtPvvMescH: Součet měsíců hlavní a vedlejší činnosti nemůže být větší než 12."}},
        {"mrkClientDrucH", "6", "", "7", "",
         {"edtPvvMesvH: Počet měsíců činnosti na řádku 25a nemůže být větší než na řádku 25."}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.Kind) + " " + test.MainMonths + "/" + test.SideMonths);
        TOsvcTestPage page(NewOsvcOverview(2007));
        page.Tick(QLatin1String(test.Kind));
        page.Type(QStringLiteral("edtPvvMescH"), QLatin1String(test.MainMonths));
        page.Type(QStringLiteral("edtPvvMescV"), QLatin1String(test.SideMonths));
        page.Type(QStringLiteral("edtPvvMesvH"), QLatin1String(test.MainActive));
        page.Type(QStringLiteral("edtPvvMesvV"), QLatin1String(test.SideActive));
        // The whole list is compared, so an additional warning or another order fails as well.
        EXPECT_EQ(CrossFieldWarnings(page), test.Warnings);
    }
}

TEST(TOsvcBlank2006, TheYearsConstantsGiveItsBasesAndAdvances)
{
    TOsvcTestPage page(NewOsvcOverview(2006));
    FillMainYear(page, "120000", "0");
    // 12 x 4,709 = 56,508 is below the computed base.
    EXPECT_EQ(page.Text(QStringLiteral("edtPvvMvz")), "60000");
    // 29.6 % of 60,000 is exactly 17,760, so no rounding is involved.
    EXPECT_EQ(page.Text(QStringLiteral("edtPvvPoj")), "17760");
    // 100,000 over twelve months is about 8,333, and half of that lies below 5,035, so the lowest
    // advance base of this year's form appears.
    page.Type(QStringLiteral("edtPvvPri"), QStringLiteral("100000"));
    page.Tick(QStringLiteral("mrkZalVedH"));
    EXPECT_EQ(page.Text(QStringLiteral("edtZalVz")), "5035");

    // The two incomes lie on either side of the limit for a full twelve months: 45,200 is insured
    // and 45,199 is not. Each needs a page of its own, so that nothing is left from the one
    // before.
    for (const auto& [income, insured] : {std::pair{"45200", true}, std::pair{"45199", false}}) {
        TOsvcTestPage side(NewOsvcOverview(2006));
        FillSide(side, QStringLiteral("12"), QLatin1String(income));
        EXPECT_EQ(side.Blank->IsSideActivityInsured(), insured) << income;
    }
}

TEST(TOsvcBlank2005, SavingWritesTheFormsNameYearAndTheEmptyFields)
{
    const PureRef<TOsvcDocumentBase2005> overview = NewOsvcOverview(2005);
    // The year is taken out before the page is made, so finding it after saving proves that
    // SaveData writes it.
    RemoveNode(overview->Xml().AsNode(), QStringLiteral("OSVC/prehledosvc/client/@rok"));
    TOsvcTestPage page(overview);
    page.Type(QStringLiteral("edtPvvPri"), QStringLiteral("1000"));
    page.Type(QStringLiteral("edtPvvVyd"), QStringLiteral("500"));
    page.Blank->SaveData();
    EXPECT_EQ(FormValue(*overview, QStringLiteral("@for")), "prehledosvc");
    EXPECT_EQ(FormValue(*overview, QStringLiteral("client/@rok")), "2005");
    // An empty text means that the node was written without a value; a node not written would read
    // as "(none)".
    EXPECT_EQ(FormValue(*overview, QStringLiteral("pvv/mesp")), "");
    EXPECT_EQ(FormValue(*overview, QStringLiteral("pre/m1")), "");
    // Nothing computes in 2005.
    EXPECT_EQ(FormValue(*overview, QStringLiteral("pvv/@roz")), "");
    // This field is absent from the blank of this year altogether, not just hidden or empty.
    EXPECT_EQ(page.Blank->Box().findChild<QObject*>(QStringLiteral("edtClientNameTel")), nullptr);
    EXPECT_EQ(page.Reports().filter(QStringLiteral("řádku")), QStringList());
}

TEST(TOsvcBlank2005, BirthNumbersAreNineOrTenDigitsWithoutACheck)
{
    struct TCase
    {
        const char* Typed;
        const char* Kept;
        bool Valid;
    };
    // The slash is dropped and the digits are kept, even when they are too few to be valid.
    // 1234567890 is accepted although it is not divisible by 11, so the number of digits decides.
    const QList<TCase> cases = {
        {"12345678", "12345678", false}, {"123456/789", "123456789", true}, {"123456/7890", "1234567890", true}};
    // One page serves all the cases, so each typed number also has to replace the previous one.
    TOsvcTestPage page(NewOsvcOverview(2005));
    for (const char* field : {"edtClientBno", "edtSpoBno"})
        for (const TCase& test : cases) {
            SCOPED_TRACE(std::string(field) + " " + test.Typed);
            page.Type(QLatin1String(field), QLatin1String(test.Typed));
            auto& edit = page.Field<TBlankCustomEdit>(QLatin1String(field));
            EXPECT_EQ(edit.Text(), QLatin1String(test.Kept));
            EXPECT_EQ(edit.IsFilledAndValid(), test.Valid);
        }
}

// Groups hold within a side: the registration marks of the second side share
// the tax adviser's group name without touching its marks.
TEST(TOsvcBlank2007, MarksExcludeEachOtherOnlyWithinTheirSide)
{
    const PureRef<TOsvcDocumentBase2005> overview = NewOsvcOverview(2007);
    TOsvcTestPage page(overview);
    auto& main = page.Field<TBlankMark>(QStringLiteral("mrkClientDrucH"));
    auto& side = page.Field<TBlankMark>(QStringLiteral("mrkClientDrucV"));
    main.SetChecked(true);
    // Nothing unticks the main mark directly; ticking the side mark in the same group has to do
    // it.
    side.SetChecked(true);
    EXPECT_FALSE(main.Checked());
    page.Field<TBlankMark>(QStringLiteral("mrkClientPorA")).SetChecked(true);
    // This mark lies on the second side. Ticking it must leave the mark ticked just before it, on
    // the first side, as it was.
    page.Field<TBlankMark>(QStringLiteral("mrkZalPriA")).SetChecked(true);
    EXPECT_TRUE(page.Field<TBlankMark>(QStringLiteral("mrkClientPorA")).Checked());
    page.Blank->SaveData();
    // Saving writes the letter of the mark that is still ticked, so V replaces the main activity
    // chosen first, and both A marks reach their own nodes.
    EXPECT_EQ(FormValue(*overview, QStringLiteral("client/druc")), "V");
    EXPECT_EQ(FormValue(*overview, QStringLiteral("client/por")), "A");
    EXPECT_EQ(FormValue(*overview, QStringLiteral("zal/@pri")), "A");
}
