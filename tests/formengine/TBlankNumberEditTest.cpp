/*
 * Follows a number field from typed text to three results: the stored data with a decimal point,
 * the displayed text with a comma and grouped digits, and at most one report from verification.
 * Tables drive most of this, and the parameterized tests repeat it under two default locales to
 * prove that the texts do not depend on them. Further tests cover the typed getters and setters,
 * the separator keys, values computed elsewhere and the building of a field from a JSON layout.
 * Expected numbers are exact decimals, since a double could not tell the rounding ties apart.
 */
#include "formengine/TBlankBox.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/layout/TBlankLayoutBuilder.h"
#include "formengine/numbers/TBlankExpression.h"
#include "tests/formengine/FieldDoubles.h"
#include "tests/support/DecimalPrinter.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Builds the expected value from text, so that -7.9 means exactly that and not the nearest double.
TDecimal D(const char* text)
{
    return TDecimal::FromText(QString::fromUtf8(text));
}

// The users' locale writes "1 234,5" with a non-breaking blank; the field's
// texts must come out the same in any locale.
class TNumberEditLocale : public testing::TestWithParam<QLocale::Language>
{
protected:
    // The default locale is global to the process. FSaved is built with the fixture, before SetUp
    // runs, and so holds the locale that TearDown has to bring back for the tests that follow.
    void SetUp() override { QLocale::setDefault(QLocale(GetParam(), QLocale::AnyTerritory)); }
    void TearDown() override { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

INSTANTIATE_TEST_SUITE_P(Locales, TNumberEditLocale, testing::Values(QLocale::C, QLocale::Czech),
                         [](const testing::TestParamInfo<QLocale::Language>& info) {
                             // The code becomes part of the test name, where gtest accepts
                             // letters, digits and underscores, so a full locale name with other
                             // signs would not do.
                             return QLocale::languageToCode(info.param).toStdString();
                         });

using TConfigure = std::function<void(TBlankNumberEdit&)>;

// Data is what GetValue must return, Display what DisplayText must return, and an empty Error
// means that verification must report nothing.
struct TParseCase
{
    const char* Title;
    TConfigure Configure;
    const char16_t* Input;
    const char16_t* Data;
    const char16_t* Display;
    const char16_t* Error;
};

void RealWithDataFormat(TBlankNumberEdit& edit)
{
    edit.SetRealEnabled(true);
    edit.SetDataFormat(u"0.00"_qs);
}

// Changes nothing on purpose: a field as constructed takes whole numbers, and the rows that use
// this depend on that default.
void Whole(TBlankNumberEdit&)
{
}

void Real(TBlankNumberEdit& edit)
{
    edit.SetRealEnabled(true);
}

void Minimum(TBlankNumberEdit& edit, const TDecimal& minimum)
{
    edit.SetMinChecked(true);
    edit.SetMinValue(minimum);
}

} // namespace

TEST_P(TNumberEditLocale, ParsesChecksStoresAndShows)
{
    // An error does not stop the value from being stored: 1 234,5 in a whole-number field is
    // reported and still gives 1234.5. Text that cannot be read as a number is kept trimmed, the
    // same in data and display, so " 12x " becomes 12x.
    const TParseCase cases[] = {
        {"grouped amount", RealWithDataFormat, u"1 234,5", u"1234.50", u"1 234,5", u""},
        {"decimals in a whole field", Whole, u"1 234,5", u"1234.5", u"1 234,5",
         u"Položka Částka nesmí obsahovat desetinné číslo."},
        {"rounded half up",
         [](TBlankNumberEdit& edit) {
             // Rounding works on the decimal 2,675, a true tie that goes up to 2.68. As a double
             // the number lies slightly below the tie and would give 2.67.
             edit.SetRealEnabled(true);
             edit.SetRoundMethod(drHalfUp);
             edit.SetRoundDigit(2);
         },
         u"2,675", u"2.68", u"2,68", u""},
        {"rounded to hundreds",
         [](TBlankNumberEdit& edit) {
             // Negative digits count places left of the decimal point, so -2 rounds to hundreds;
             // this method moves away from zero on any remainder, which takes 1201 to 1300.
             edit.SetRoundMethod(drRndUp);
             edit.SetRoundDigit(-2);
         },
         u"1 201", u"1300", u"1 300", u""},
        {"negative", [](TBlankNumberEdit& edit) { Minimum(edit, 0); }, u"-1", u"-1", u"-1",
         u"Položka Částka nesmí být záporná."},
        {"zero", [](TBlankNumberEdit& edit) { Minimum(edit, 1); }, u"0", u"0", u"0",
         u"Položka Částka nesmí být nulová ani záporná."},
        {"below a first year", [](TBlankNumberEdit& edit) { Minimum(edit, 2000); }, u"1999", u"1999", u"1 999",
         u"Položka Částka je menší než je minimální povolená hodnota (2 000)."},
        {"at the minimum", [](TBlankNumberEdit& edit) { Minimum(edit, 2000); }, u"2000", u"2000", u"2 000", u""},
        {"decimals before the maximum",
         [](TBlankNumberEdit& edit) {
             // With a maximum of 12, the input 12,5 breaks two rules, and the ban on decimals is
             // the one reported. The next row has the same limit and a whole 13, so there the
             // maximum speaks.
             edit.SetMaxChecked(true);
             edit.SetMaxValue(12);
         },
         u"12,5", u"12.5", u"12,5", u"Položka Částka nesmí obsahovat desetinné číslo."},
        {"above the maximum",
         [](TBlankNumberEdit& edit) {
             edit.SetMaxChecked(true);
             edit.SetMaxValue(12);
         },
         u"13", u"13", u"13", u"Položka Částka je větší než je maximální povolená hodnota (12)."},
        {"beyond 32 bits", [](TBlankNumberEdit& edit) { edit.SetIntegerRangeChecked(true); }, u"3000000000",
         u"3000000000", u"3 000 000 000",
         u"Položka Částka je větší než je maximální povolená hodnota (2 147 483 647)."},
        {"below 32 bits", [](TBlankNumberEdit& edit) { edit.SetIntegerRangeChecked(true); }, u"-2147483649",
         u"-2147483649", u"-2 147 483 649",
         u"Položka Částka je menší než je minimální povolená hodnota (-2 147 483 648)."},
        {"no number", Whole, u" 12x ", u"12x", u"12x", u"Položka Částka je vyplněna chybně."},
        {"not a number", RealWithDataFormat, u"NAN", u"NAN", u"NAN", u"Položka Částka je vyplněna chybně."},
        {"rounding out of range",
         [](TBlankNumberEdit& edit) {
             // Ten digits before the point and thirty after it would need forty. The rounding
             // fails, the number stays as typed and the field counts as filled in wrongly.
             edit.SetRoundMethod(drHalfUp);
             edit.SetRoundDigit(30);
         },
         u"1000000000", u"1000000000", u"1 000 000 000", u"Položka Částka je vyplněna chybně."},
        {"more digits than a double holds", Whole, u"1234567890123456", u"1234567890123456",
         u"1 234 567 890 123 456", u""},
        {"twenty digits and hellers", Real, u"12345678901234567890,25", u"12345678901234567890.25",
         u"12 345 678 901 234 567 890,25", u""},
        {"twenty digits rounded",
         [](TBlankNumberEdit& edit) {
             // The carry runs through all twenty nines and gives a number one digit longer, so the
             // result must not be limited to the length of the input.
             edit.SetRoundMethod(drHalfUp);
             edit.SetRoundDigit(0);
         },
         u"99999999999999999999,5", u"100000000000000000000", u"100 000 000 000 000 000 000", u""},
        {"a small decimal", Real, u"0,00001", u"0.00001", u"0,00001", u""},
        {"beyond the decimal's digits", Whole, u"1000000000000000000000000000000000000000",
         u"1000000000000000000000000000000000000000", u"1000000000000000000000000000000000000000",
         u"Položka Částka je vyplněna chybně."},
        {"empty", Whole, u"  ", u"", u"", u""},
        {"patterns of the forms",
         [](TBlankNumberEdit& edit) {
             // The two patterns are independent: 7 is stored as 07 by the data pattern and shown
             // as +7,00 by the display pattern.
             edit.SetRealEnabled(true);
             edit.SetDisplayFormat(u"+,0.00"_qs);
             edit.SetDataFormat(u"00"_qs);
         },
         u"7", u"07", u"+7,00", u""},
    };
    for (const TParseCase& c : cases) {
        TBlankNumberEdit edit;
        edit.SetFriendlyName(u"Částka"_qs);
        // The settings go in before the text, so that the whole path of the input runs under the
        // rules of its row.
        c.Configure(edit);
        edit.SetText(QString::fromUtf16(c.Input));
        TBlankReportList reports;
        edit.VerifyData(reports);
        EXPECT_EQ(edit.GetValue(), QString::fromUtf16(c.Data)) << c.Title;
        EXPECT_EQ(edit.DisplayText(), QString::fromUtf16(c.Display)) << c.Title;
        const QString error = QString::fromUtf16(c.Error);
        // Items(0) below needs a report to exist, hence ASSERT. A wrong count ends the whole test,
        // so the rows after it are not tried.
        ASSERT_EQ(reports.GetCount(), error.isEmpty() ? 0 : 1) << c.Title;
        if (!error.isEmpty()) {
            EXPECT_EQ(reports.Items(0).Text, error) << c.Title;
        }
    }
}

TEST_P(TNumberEditLocale, ShowsDataWithEitherSeparatorAndOtherDataAsItIs)
{
    TBlankNumberEdit edit;
    // The three parts are for positive, negative and zero values. They shape Text alone: 12.5 is
    // edited as 12,50 but displayed as 12,5, and 0 uses the last part and stays 0.
    edit.SetEditFormat(u"0.00;-0.00;0"_qs);
    const struct
    {
        const char16_t* Data;
        const char16_t* Edit;
        const char16_t* Display;
    } cases[] = {
        {u"12,5", u"12,50", u"12,5"},      {u"12.5", u"12,50", u"12,5"},        {u" -1234.5 ", u"-1234,50", u"-1 234,5"},
        {u"0", u"0", u"0"},                {u"zero", u"zero", u"zero"},         {u"1.2.3", u"1.2.3", u"1.2.3"},
        {u"", u"", u""},
    };
    for (const auto& c : cases) {
        edit.SetValue(QString::fromUtf16(c.Data));
        EXPECT_EQ(edit.Text(), QString::fromUtf16(c.Edit)) << QString::fromUtf16(c.Data).toStdString();
        EXPECT_EQ(edit.DisplayText(), QString::fromUtf16(c.Display)) << QString::fromUtf16(c.Data).toStdString();
    }
    // An empty set of separators is not accepted as such; the field falls back to the point and
    // the comma.
    edit.SetDataDecimalSeparators(QString());
    EXPECT_EQ(edit.DataDecimalSeparators(), u".,");
}

TEST_P(TNumberEditLocale, TypedValuesAreExact)
{
    TBlankNumberEdit edit;
    edit.SetRealEnabled(true);
    edit.SetText(u"12,3456"_qs);
    // Currency is a whole number of ten-thousandths, so 12,3456 reads as 123456, and SetAsCurrency
    // below takes the same scale.
    EXPECT_EQ(edit.GetAsCurrency(), 123456);
    edit.SetText(u"-7,9"_qs);
    // Conversion to an integer cuts the fraction off towards zero; rounding would have given -8.
    EXPECT_EQ(edit.GetAsInteger(), -7);
    EXPECT_EQ(edit.GetAsExtended(), D("-7.9"));
    EXPECT_DOUBLE_EQ(edit.GetAsFloat(), -7.9);
    edit.SetText(u"7,9"_qs);
    EXPECT_EQ(edit.GetAsInteger(), 7);
    edit.SetText(u"-8"_qs);
    EXPECT_EQ(edit.GetAsInteger(), -8);
    edit.SetText(u"0,00005"_qs);
    EXPECT_EQ(edit.GetAsCurrency(), 0) << "a tie in the fifth place goes to the even amount";
    // Here the amount is 1.5 units, whose even neighbour is 2, while the 0.5 units above went down
    // to 0. Rounding half up would give 1 and 2.
    edit.SetText(u"0,00015"_qs);
    EXPECT_EQ(edit.GetAsCurrency(), 2);

    edit.SetAsCurrency(123456);
    EXPECT_EQ(edit.Text(), u"12,3456");
    edit.SetAsInteger(-42);
    EXPECT_EQ(edit.GetAsExtended(), TDecimal(-42));
    // The double nearest to 0.1 has a long binary tail, and the field must take the short decimal
    // instead.
    edit.SetAsFloat(0.1);
    EXPECT_EQ(edit.GetAsExtended(), D("0.1"));

    // The Def getters return their argument for an empty field, whereas text that is no number
    // makes the plain getter throw.
    edit.SetText(QString());
    EXPECT_EQ(edit.GetAsIntegerDef(5), 5);
    EXPECT_EQ(edit.GetAsExtendedDef(D("2.5")), D("2.5"));
    edit.SetText(u"x"_qs);
    EXPECT_THROW(edit.GetAsExtended(), EConvertError);
    edit.SetRoundMethod(drHalfUp);
    edit.SetRoundDigit(4);
    edit.SetText(u"1e20"_qs);
    EXPECT_EQ(edit.GetAsExtended(), D("1e20"));
    // Setting the text succeeds and the getter throws. Rounded to four places, 1e35 would need 36
    // digits plus four, but 1e20 needs 25 and passes.
    edit.SetText(u"1e35"_qs);
    EXPECT_THROW(edit.GetAsExtended(), EInvalidOp);
}

TEST(TBlankNumberEdit, DecimalSeparatorKeysTypeACommaOrAreRefused)
{
    TBlankNumberEdit edit;
    TRecordingEditView view(edit);
    EXPECT_EQ(edit.Alignment(), TAlignment::taRightJustify);
    for (const QChar key : {QChar(u','), QChar(u'.')}) {
        // The filter may rewrite the character it is given, so each round works on its own copy of
        // the key. True means the key is swallowed, and a refusal also beeps once.
        QChar typed = key;
        const int beeps = view.Beeps;
        EXPECT_TRUE(edit.FilterTypedChar(typed, Qt::NoModifier)) << "a whole-number field refuses decimals";
        EXPECT_EQ(view.Beeps, beeps + 1);
        edit.SetRealEnabled(true);
        EXPECT_FALSE(edit.FilterTypedChar(typed, Qt::NoModifier));
        EXPECT_EQ(typed, u',');
        EXPECT_EQ(view.Beeps, beeps + 1);
        // Back to whole numbers, because the next key has to meet a refusing field first.
        edit.SetRealEnabled(false);
    }
    QChar digit = u'5';
    EXPECT_FALSE(edit.FilterTypedChar(digit, Qt::NoModifier));
    EXPECT_EQ(digit, u'5');
}

TEST(TBlankNumberEdit, ComputedNumbersReachOnlyLockedFields)
{
    TBlankNumberEdit edit;
    edit.SetRealEnabled(true);
    edit.SetText(u"5"_qs);
    const TBlankNumberRef number = MakeBlankNumber(QString(), false, D("1234.5"));
    edit.SetComputed(number);
    EXPECT_EQ(edit.Text(), u"5") << "a field without locking keeps its value";
    // A computed value is accepted when the field has locking switched on and is locked at the
    // moment; either one missing leaves the 5 in place.
    edit.SetLocking(true);
    edit.SetLocked(false);
    edit.SetComputed(number);
    EXPECT_EQ(edit.Text(), u"5") << "the user typed over the computed value";
    edit.SetLocked(true);
    edit.SetComputed(number);
    EXPECT_EQ(edit.Text(), u"1234,5");
    EXPECT_EQ(edit.DisplayText(), u"1 234,5");
    // The number has the value 3, but its default flag is set, so the field is cleared instead of
    // showing a figure that nobody entered.
    edit.SetComputed(MakeBlankNumber(QString(), true, 3));
    EXPECT_EQ(edit.Text(), u"") << "made only of defaults";
    // Filled again first, since clearing an already empty field would show nothing.
    edit.SetComputed(number);
    edit.SetComputed(NullBlankNumber());
    EXPECT_EQ(edit.Text(), u"");
    edit.SetNumber(number);
    EXPECT_EQ(edit.Text(), u"1234,5");
    // An empty reference is a different thing from the shared null number used above, and it
    // clears the field too.
    edit.SetNumber(PureRef<YBlankNumber>());
    EXPECT_EQ(edit.Text(), u"");
}

TEST(TBlankNumberEdit, LayoutsSetItsProperties)
{
    // The limits come once as a JSON number and once as a string, and both must be read. The
    // blanks around the display pattern are to be trimmed, and FocusControl gives a name that has
    // to be resolved to the field itself.
    const QByteArray layout = R"({"root": {"class": "TBlankBox", "name": "Box", "children": [
        {"class": "TBlankNumberEdit", "name": "Year", "FriendlyName": "Rok", "MinChecked": true, "MinValue": 2000,
         "MaxChecked": true, "MaxValue": "2099", "DisplayFormat": " 0 ", "DataFormat": "0000",
         "RoundMethod": "drHalfPos", "RoundDigit": 0},
        {"class": "TBlankLabel", "name": "YearLabel", "Caption": "Rok", "FocusControl": "Year",
         "Left": 4, "Top": 6, "Width": 50, "Height": 30}]}})";
    // The box owns everything built from the layout, so year and label are plain pointers that are
    // valid as long as it lives.
    std::unique_ptr<TBlankBox> box(BuildBlankLayout<TBlankBox>(u"Numbers"_qs, BlankClasses(), TBlankHandlers(),
                                                               nullptr, [&](const QString&) { return layout; }));
    auto* year = box->findChild<TBlankNumberEdit*>(u"Year"_qs);
    ASSERT_TRUE(year);
    EXPECT_EQ(year->MinValue(), TDecimal(2000));
    EXPECT_EQ(year->MaxValue(), TDecimal(2099));
    EXPECT_EQ(year->DisplayFormat(), u"0");
    EXPECT_EQ(year->RoundMethod(), drHalfPos);
    // Rounding to whole numbers comes before the checks: 2100,4 becomes 2100, raises no complaint
    // about decimals and then exceeds 2099. The limit in the message follows the field's display
    // pattern, hence 2099 without a gap.
    year->SetText(u"2100,4"_qs);
    TBlankReportList reports;
    year->VerifyData(reports);
    ASSERT_EQ(reports.GetCount(), 1);
    EXPECT_EQ(reports.Items(0).Text, u"Položka Rok je větší než je maximální povolená hodnota (2099).");
    EXPECT_EQ(year->GetValue(), u"2100");
    auto* label = box->findChild<TBlankLabel*>(u"YearLabel"_qs);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->FocusControl(), year);
    EXPECT_EQ(label->Bounds(), QRect(4, 6, 50, 30)) << "a label keeps the size its layout gives";
    // The layout names no font, so this is the height a label has by itself.
    EXPECT_EQ(label->Font().Height(), -9);
}
