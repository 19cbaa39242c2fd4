/*
 * Checks how text and date edits turn input into stored data, shown text and error messages. The
 * larger tests are tables: each row gets a fresh edit, so settings cannot leak from one row to the
 * next. Typed input goes in through SetText and stored data through SetValue, and the results are
 * read back with GetValue, Text or DisplayText. Where errors matter, VerifyData runs last and its
 * messages are compared as a whole list.
 */
#include "filing/document/TBlankReportList.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "foundation/text/DateTime.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// An empty list means the edit accepted its content. Since callers compare the entire list, a
// surplus message fails a test just as a missing one does.
QStringList Reports(TBlankCustomEdit& edit)
{
    TBlankReportList reports;
    edit.VerifyData(reports);
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts.append(reports.Items(i).Text);
    return texts;
}

} // namespace

TEST(TBlankTextEdit, CharactersCaseAndLength)
{
    using enum TCharsGroup;
    const TCharsGroups names{cgAlpha, cgDiacritic, cgSpace, cgSeparators};
    const struct
    {
        TCharsGroups Groups;
        // Removed before the length is judged: "1234 567" loses its space and becomes 7
        // characters, which then fails the required 8, while "1234 5678" passes with 8.
        QString DeleteChars;
        TCaseSensitive Case;
        // Zero in Min or Max sets no limit on that side. Equal non-zero values demand an exact
        // length and have their own message, as in the 8 and 8 rows.
        int Min;
        int Max;
        QString Typed;
        // Text that breaks a rule is still kept as data: "12345" with a maximum of 4 is reported
        // but not cut. Case conversion and the trimming of outer spaces do change the data.
        QString Data;
        // One message is expected even if several rules are broken. "1x2y34567" with a maximum of
        // 3 is too long and has two forbidden letters, yet just the first letter, "x", is
        // reported.
        QString Error;
    } cases[] = {
        {names, {}, TCaseSensitive::csNone, 0, 0, u" Žluťoučký kůň "_qs, u"Žluťoučký kůň"_qs, {}},
        {names, {}, TCaseSensitive::csFirstUpper, 0, 0, u"karel de la cruz"_qs, u"Karel de la cruz"_qs, {}},
        {names, {}, TCaseSensitive::csUpper, 0, 0, u"čeněk"_qs, u"ČENĚK"_qs, {}},
        {names, {}, TCaseSensitive::csLower, 0, 0, u"ČENĚK"_qs, u"čeněk"_qs, {}},
        {{cgDigits}, u" "_qs, TCaseSensitive::csNone, 8, 8, u"1234 567"_qs, u"1234567"_qs,
         u"Text položky Pole musí mít délku 8 znaků."_qs},
        {{cgDigits}, u" "_qs, TCaseSensitive::csNone, 8, 8, u"1234 5678"_qs, u"12345678"_qs, {}},
        {{cgDigits}, {}, TCaseSensitive::csNone, 0, 0, u"1234 5678"_qs, u"1234 5678"_qs,
         u"Text položky Pole nesmí obsahovat mezery."_qs},
        {{cgDigits}, {}, TCaseSensitive::csNone, 0, 3, u"1x2y34567"_qs, u"1x2y34567"_qs,
         u"Text položky Pole nesmí obsahovat znak \"x\"."_qs},
        {{cgDigits}, {}, TCaseSensitive::csNone, 2, 4, u"1"_qs, u"1"_qs,
         u"Text položky Pole je kratší než je minimální povolená délka (2 znaky)."_qs},
        {{cgDigits}, {}, TCaseSensitive::csNone, 2, 4, u"12345"_qs, u"12345"_qs,
         u"Text položky Pole je delší než je maximální povolená délka (4 znaky)."_qs},
        {{cgDigits}, {}, TCaseSensitive::csNone, 0, 5, u"123456"_qs, u"123456"_qs,
         u"Text položky Pole je delší než je maximální povolená délka (5 znaků)."_qs},
        {{cgDigits}, {}, TCaseSensitive::csNone, 0, 1, u"12"_qs, u"12"_qs,
         u"Text položky Pole je delší než je maximální povolená délka (1 znak)."_qs},
        {{}, {}, TCaseSensitive::csNone, 0, 0, u"a"_qs, u"a"_qs, u"Text položky Pole nesmí obsahovat znak \"a\"."_qs},
        {{cgCustom}, {}, TCaseSensitive::csNone, 0, 0, u"0aF9"_qs, u"0aF9"_qs, {}},
        {{cgCustom}, {}, TCaseSensitive::csNone, 0, 0, u"0aG9"_qs, u"0aG9"_qs,
         u"Text položky Pole nesmí obsahovat znak \"G\"."_qs},
        {{cgAlpha}, {}, TCaseSensitive::csNone, 0, 0, u"ő"_qs, u"ő"_qs, u"Text položky Pole nesmí obsahovat znak \"ő\"."_qs},
        {{cgDiacritic}, {}, TCaseSensitive::csNone, 0, 0, TBlankTextEdit::DiacriticChars, TBlankTextEdit::DiacriticChars,
         {}},
    };
    for (const auto& c : cases) {
        TBlankTextEdit edit;
        edit.SetFriendlyName(u"Pole"_qs);
        edit.SetEnabledCharsGroups(c.Groups);
        // Every row gets this set, but it counts only together with cgCustom: the row with no
        // groups refuses "a" although the set contains it.
        edit.SetCustomEnabledChars(u"0123456789ABCDEFabcdef"_qs);
        edit.SetDeleteChars(c.DeleteChars);
        edit.SetCaseSensitive(c.Case);
        edit.SetMinEnabledLength(c.Min);
        edit.SetMaxEnabledLength(c.Max);
        edit.SetText(c.Typed);
        EXPECT_EQ(edit.GetValue(), c.Data) << c.Typed.toStdString();
        EXPECT_EQ(Reports(edit), c.Error.isEmpty() ? QStringList() : QStringList{c.Error}) << c.Typed.toStdString();
    }
    // The last row uses the constant both as input and as expectation, so it would still pass if a
    // letter were dropped from it. The fixed size catches that.
    EXPECT_EQ(TBlankTextEdit::DiacriticChars.size(), 52);
}

TEST(TBlankTextEdit, TypedKeysAreConverted)
{
    TBlankTextEdit edit;
    // Characters are paired by position: the first of this list becomes the first of the other,
    // the second becomes the second.
    edit.SetConvertKeysFrom(u",;"_qs);
    edit.SetConvertKeysTo(u".:"_qs);
    const struct
    {
        QChar Typed;
        QChar Result;
    } cases[] = {{u',', u'.'}, {u';', u':'}, {u'x', u'x'}};
    for (const auto& c : cases) {
        QChar typed = c.Typed;
        // False means the key is not swallowed. The replacement comes back through the reference
        // argument, so the caller goes on with the changed character.
        EXPECT_FALSE(edit.FilterTypedChar(typed, Qt::NoModifier));
        EXPECT_EQ(typed, c.Result);
    }
    // Now the lists have 2 and 1 characters. The comma stays as typed although position 0 still
    // has a partner, so lists of unequal length convert nothing here.
    edit.SetConvertKeysTo(u"."_qs);
    QChar typed = u',';
    edit.FilterTypedChar(typed, Qt::NoModifier);
    EXPECT_EQ(typed, u',');
}

TEST(TBlankDateTimeEdit, TypedDates)
{
    // Dates typed without a year take the current one, so those expectations have to be computed
    // at run time.
    const int thisYear = QDate::currentDate().year();
    const struct
    {
        // Governs Data but not Shown: with "dd.mm.yyyy", "1.2.20" is stored as 01.02.2020 and
        // still displayed as 1.2.2020. Empty means the year-month-day form.
        QString DataFormats;
        QString Typed;
        // Two-digit years are widened to either century: 20 gives 2020 and 45 gives 1945. Text
        // that is no date, such as 31.2.2020, is stored as typed.
        QString Data;
        QString Shown;
        // A year outside 1900 to 2100 is still converted and gets its own message, unlike text
        // that cannot be read as a date.
        QString Error;
    } cases[] = {
        {{}, u"1.2.20"_qs, u"2020-02-01"_qs, u"1.2.2020"_qs, {}},
        {{}, u"1.2.45"_qs, u"1945-02-01"_qs, u"1.2.1945"_qs, {}},
        {{}, u" 1. 2. 2020"_qs, u"2020-02-01"_qs, u"1.2.2020"_qs, {}},
        {{}, u"1.2."_qs, QStringLiteral("%1-02-01").arg(thisYear), QStringLiteral("1.2.%1").arg(thisYear), {}},
        {{}, u"1.2"_qs, QStringLiteral("%1-02-01").arg(thisYear), QStringLiteral("1.2.%1").arg(thisYear), {}},
        {{}, u"31.2.2020"_qs, u"31.2.2020"_qs, u"31.2.2020"_qs, u"Položka Pole je vyplněna chybně."_qs},
        {{}, u"leden"_qs, u"leden"_qs, u"leden"_qs, u"Položka Pole je vyplněna chybně."_qs},
        {{}, u"1.2.1850"_qs, u"1850-02-01"_qs, u"1.2.1850"_qs, u"Položka Pole má rok mimo povolený rozsah (1900 - 2100)."_qs},
        {{}, u"1.2.2101"_qs, u"2101-02-01"_qs, u"1.2.2101"_qs, u"Položka Pole má rok mimo povolený rozsah (1900 - 2100)."_qs},
        {u"d.m.yyyy"_qs, u"1.2.20"_qs, u"1.2.2020"_qs, u"1.2.2020"_qs, {}},
        {u"dd.mm.yyyy"_qs, u"1.2.20"_qs, u"01.02.2020"_qs, u"1.2.2020"_qs, {}},
    };
    for (const auto& c : cases) {
        TBlankDateTimeEdit edit;
        edit.SetFriendlyName(u"Pole"_qs);
        edit.SetDataFormats(c.DataFormats);
        edit.SetText(c.Typed);
        EXPECT_EQ(edit.GetValue(), c.Data) << c.Typed.toStdString();
        EXPECT_EQ(edit.DisplayText(), c.Shown) << c.Typed.toStdString();
        EXPECT_EQ(Reports(edit), c.Error.isEmpty() ? QStringList() : QStringList{c.Error}) << c.Typed.toStdString();
    }
}

TEST(TBlankDateTimeEdit, StoredDates)
{
    const struct
    {
        QString DataFormats;
        // Read according to the data formats, not as typed input. With "d.m.yyyy" set, 2020-02-01
        // is not recognised and stays untouched, as does 20-02-01 under the default. A lone space
        // counts as empty.
        QString Stored;
        QString Edited;
        QString Shown;
    } cases[] = {
        {{}, u"2020-02-01"_qs, u"1.2.2020"_qs, u"1.2.2020"_qs},
        {{}, u"01022020"_qs, u"1.2.2020"_qs, u"1.2.2020"_qs},
        {u"d.m.yyyy"_qs, u"2020-02-01"_qs, u"2020-02-01"_qs, u"2020-02-01"_qs},
        {{}, u"20-02-01"_qs, u"20-02-01"_qs, u"20-02-01"_qs},
        {{}, u" "_qs, {}, {}},
    };
    for (const auto& c : cases) {
        TBlankDateTimeEdit edit;
        edit.SetDataFormats(c.DataFormats);
        edit.SetValue(c.Stored);
        EXPECT_EQ(edit.Text(), c.Edited) << c.Stored.toStdString();
        EXPECT_EQ(edit.DisplayText(), c.Shown) << c.Stored.toStdString();
    }
}

TEST(TBlankDateTimeEdit, PatternsAndKeys)
{
    TBlankDateTimeEdit edit;
    edit.SetDisplayFormat(u"dd.mm.yyyy"_qs);
    edit.SetValue(u"2020-02-01"_qs);
    EXPECT_EQ(edit.DisplayText(), u"01.02.2020"_qs);
    // A blank pattern restores the default, and the value already held is displayed anew without
    // being set again.
    edit.SetDisplayFormat(u"  "_qs);
    EXPECT_EQ(edit.DisplayFormat(), TBlankDateTimeEdit::DefaultDisplayFormat);
    EXPECT_EQ(edit.DisplayText(), u"1.2.2020"_qs);
    EXPECT_EQ(DateOf(edit.GetAsDateTime()), QDate(2020, 2, 1));
    edit.SetText(u"x"_qs);
    EXPECT_THROW(edit.GetAsDateTime(), EConvertError);
    // No conversion lists are set here, so turning a comma into a dot is built into the date edit.
    QChar typed = u',';
    edit.FilterTypedChar(typed, Qt::NoModifier);
    EXPECT_EQ(typed, u'.');
}
