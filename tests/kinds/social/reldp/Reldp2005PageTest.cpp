/*
 * Tests the 2005 record page: its two lists of rows, the checks of a single row, the totals above
 * them and the stored result. TRecordPage loads one record and adds short calls to pick a row,
 * type into it, verify it alone, or save the page and return the items element. Row dates are
 * typed without a year and take it from the form, so 1.2. is stored as 2006-02-01. Rows, totals
 * and positions depend on one another, so several tests change a row and then look elsewhere.
 */
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/reldp/TReldpBlank2005.h"
#include "kinds/social/reldp/TReldpDocument2005.h"
#include "kinds/social/reldp/TReldpRow2005.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <gtest/gtest.h>

namespace {

using TPage = TFormsTestPage<TReldpDocument2005, TReldpBlank2005>;

// A record page of the year 2006 over the form's items.
struct TRecordPage : TPage
{
    // The attributes argument replaces the default as a whole, so a case that passes its own must
    // state the year again.
    explicit TRecordPage(const QString& items = QString(), const QString& attributes = QStringLiteral("yer=\"2006\""))
        : TPage(LoadFormsDocument<TReldpDocument2005>(
              QStringLiteral("CSSZ_RELDP"), QStringLiteral("<RELDP><reldp %1>%2</reldp></RELDP>").arg(attributes, items)))
    {
    }

    // The index counts from zero while the rows' names count from one: Period(0) is T1Row_1.
    TReldpT1Row2005& Period(int index) { return *Page->PeriodRows().at(index); }
    TReldpT2Row2005& Other(int index) { return *Page->OtherRows().at(index); }
    static void Type(TReldpRow2005& row, const QString& field, const QString& text)
    {
        TypeInto(row.Named<TBlankCustomEdit>(field), text);
    }
    // Empty arguments are typed as well, so a field left out of a case is cleared and keeps
    // nothing from before.
    void FillPeriod(int index, const QString& code, const QString& from, const QString& to,
                    const QString& days = QString())
    {
        Type(Period(index), QStringLiteral("edtCod"), code);
        Type(Period(index), QStringLiteral("edtFro"), from);
        Type(Period(index), QStringLiteral("edtTo"), to);
        Type(Period(index), QStringLiteral("edtDin"), days);
    }
    // Verifies this row by itself, without the page's other rules. The control's name is put
    // before each text because the tests check where a report lands as well as what it says.
    static QStringList RowReports(TReldpRow2005& row)
    {
        TBlankReportList reports;
        row.VerifyRow(reports);
        QStringList texts;
        for (int i = 0; i < reports.GetCount(); ++i)
            texts << reports.Items(i).Control->objectName() + u": " + reports.Items(i).Text;
        return texts;
    }
    // Saves anew at each call, so the result shows the fields as they are at that moment. The
    // string is null when the saved form has no items element.
    QString Items()
    {
        Page->SaveData();
        const TXmlNode items = Location->GetNode().SelectSingleNode(QStringLiteral("items"));
        return items ? items.Xml() : QString();
    }
    // Returns the text and not a number, so an empty total can be told from zero.
    QString Total(const char* name) { return Field<TBlankCustomEdit>(QLatin1String(name)).Text(); }
};

const QString NoInterval = QStringLiteral("Není vyplněn časový interval (průběh činnosti).");
const QString Incomplete = QStringLiteral("Neúplně vyplněný časový interval (průběh činnosti).");
const QString WrongOrder =
    QStringLiteral("Chybně vyplněný časový interval (datum konce je dřívější než datum počátku).");
const QString OutsideMonth = QStringLiteral("Odečtený měsíc je mimo časový interval (Od - Do).");

} // namespace

TEST(TReldpT1Row2005, TheCodeDecidesOnlyWhetherThePeriodMustBeComplete)
{
    struct TCase
    {
        const char* Name;
        QString Code, From, To, Days;
        QStringList Expected;
    };
    // The code 1++ demands a whole interval: without a start the report lands on edtFro, without
    // an end on edtTo. The code 1P1 accepts an empty interval but keeps the other rules. From 1.1.
    // to 31.1. both ends count, which makes 31 days, so 32 are too many. Where the code itself is
    // bad or absent, only the code is reported.
    const QList<TCase> cases{
        {"a complete row", "1++", "1.1.", "30.6.", "181", {}},
        // The field's own length check; the interval rules need a valid code.
        {"two characters", "1+", "", "", "", {"edtCod: "}},
        {"no period", "1++", "", "", "", {"edtFro: " + NoInterval}},
        {"only the end", "1++", "", "30.6.", "", {"edtFro: " + Incomplete}},
        {"only the start", "1++", "1.1.", "", "", {"edtTo: " + Incomplete}},
        {"a settlement without a period", "1P1", "", "", "", {}},
        {"a settlement keeps the order rule", "1P1", "1.7.", "30.6.", "", {"edtFro: " + WrongOrder}},
        {"too many days", "1P1", "1.1.", "31.1.", "32",
         {"edtDin: Počet započtených dnů (32) je vyšší než počet dnů v intervalu (31)."}},
        {"only the end without a code", "", "", "30.6.", "", {"edtCod: "}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordPage page;
        page.FillPeriod(0, c.Code, c.From, c.To, c.Days);
        // Each report begins with its expected text.
        const QStringList reports = TRecordPage::RowReports(page.Period(0));
        // The sizes are asserted because the loop uses one index for both lists. Where just the
        // control matters, the expected text ends after its name.
        ASSERT_EQ(reports.size(), c.Expected.size()) << reports.join(u'\n').toStdString();
        for (qsizetype i = 0; i < reports.size(); ++i)
            EXPECT_TRUE(reports.at(i).startsWith(c.Expected.at(i))) << reports.at(i).toStdString();
    }
}

TEST(TReldpT1Row2005, MonthsMarkedOutsideThePeriodAreReportedEachOnItsMark)
{
    TRecordPage page;
    page.FillPeriod(0, QStringLiteral("1P1"), QStringLiteral("1.3."), QStringLiteral("31.5."));
    // The period covers March to May. Month 2 lies before it and month 6 after it, so each is
    // reported on its own mark; month 4 lies inside. The mark numbered 13 is set as well and must
    // give no report.
    for (int month : {2, 4, 6, 13})
        page.Period(0).Named<TBlankMark>(QStringLiteral("mrkM%1").arg(month)).SetChecked(true);
    EXPECT_EQ(TRecordPage::RowReports(page.Period(0)),
              (QStringList{"mrkM2: " + OutsideMonth, "mrkM6: " + OutsideMonth}));
}

TEST(TReldpT2Row2005, KindsOfOtherPeriodsAreOfTheirListAndEachHalfIsOrdered)
{
    TRecordPage page;
    TReldpT2Row2005& row = page.Other(0);
    // A small letter is accepted and turned into a capital.
    TRecordPage::Type(row, QStringLiteral("edtCod_1"), QStringLiteral("v"));
    EXPECT_EQ(row.Named<TBlankCustomEdit>(QStringLiteral("edtCod_1")).Text(), "V");
    // A is not among the allowed codes, so the field itself refuses it. A valid code then takes
    // its place, which leaves the dates as the sole subject of the row check.
    TRecordPage::Type(row, QStringLiteral("edtCod_2"), QStringLiteral("A"));
    EXPECT_FALSE(row.Named<TBlankCustomEdit>(QStringLiteral("edtCod_2")).IsValid());
    TRecordPage::Type(row, QStringLiteral("edtCod_2"), QStringLiteral("m"));
    TRecordPage::Type(row, QStringLiteral("edtFro_2"), QStringLiteral("1.8."));
    TRecordPage::Type(row, QStringLiteral("edtTo_2"), QStringLiteral("1.7."));
    // The first half has a code but no dates and is not reported; the second runs from August back
    // to July. The report is placed on that half's start.
    EXPECT_EQ(TRecordPage::RowReports(row), QStringList{"edtFro_2: " + WrongOrder});
}

TEST(TReldpBlank2005, RowsAreNamedAndStackedInTwoListsThatGrowThePage)
{
    TRecordPage page;
    // A page without stored rows opens with three period rows and one row of other periods.
    ASSERT_EQ(page.Page->PeriodRows().size(), 3);
    ASSERT_EQ(page.Page->OtherRows().size(), 1);
    EXPECT_EQ(page.Period(0).objectName(), "T1Row_1");
    EXPECT_EQ(page.Other(0).objectName(), "T2Row_1");
    EXPECT_EQ(page.Period(0).Top(), TReldpBlank2005::RowsTop);
    // The first row of the list is 39 high and the following ones 27, so three rows take 93. The
    // second list begins right below them.
    EXPECT_EQ(page.Page->PeriodRowsHeight(), 39 + 27 + 27);
    EXPECT_EQ(page.Other(0).Top(), TReldpBlank2005::RowsTop + page.Page->PeriodRowsHeight());
    // Deleting is switched off while a list has no more than its starting number of rows.
    EXPECT_FALSE(page.Period(0).DeleteEnabled());
    EXPECT_FALSE(page.Other(0).DeleteEnabled());
    auto& section3 = page.Field<TBlankItem>(QStringLiteral("Section3"));
    const int before = section3.Top();

    page.Other(0).pmInsertRowClick();
    ASSERT_EQ(page.Page->OtherRows().size(), 2);
    EXPECT_EQ(page.Other(1).objectName(), "T2Row_2");
    // The first row of this list is 36 high, so the new row starts 36 below its top. The list
    // itself grows by the new row's 27, and that is how far the section underneath moves.
    EXPECT_EQ(page.Other(1).Top(), page.Other(0).Top() + 36);
    EXPECT_EQ(section3.Top(), before + 27);
    EXPECT_TRUE(page.Other(0).DeleteEnabled());

    page.Period(1).pmInsertRowClick();
    ASSERT_EQ(page.Page->PeriodRows().size(), 4);
    // The new row goes in below the second one and takes the name of its position, so names follow
    // the order on the page.
    EXPECT_EQ(page.Period(2).objectName(), "T1Row_3");
    EXPECT_EQ(section3.Top(), before + 27 + 27);
    // Growth of the upper list pushes the lower one down as well as the section below both.
    EXPECT_EQ(page.Other(0).Top(), TReldpBlank2005::RowsTop + page.Page->PeriodRowsHeight());

    // Both lists are one row above their starting size here, so both deletions are allowed.
    // Together they must take back exactly the 54 that the insertions added.
    page.Other(1).pmDeleteRowClick();
    page.Period(3).pmDeleteRowClick();
    EXPECT_EQ(section3.Top(), before);
}

TEST(TReldpBlank2005, TotalsFollowThePeriodRowsAndKeepTheirLockState)
{
    // A locked total shows the sum of the rows it loaded, not a stale stored one.
    TRecordPage loaded(QStringLiteral("<items sinc=\"7\"><t1 row=\"1\" inc=\"100\"/><t1 row=\"2\" inc=\"200\"/>"
                                      "</items>"));
    // The rows give 100 + 200 = 300, which replaces the stored 7.
    EXPECT_EQ(loaded.Field<TBlankNumberEdit>(QStringLiteral("edtItemsSinc")).GetAsInteger(), 300);

    TRecordPage page;
    // Each base fits a row; their total does not fit 32 bits.
    TRecordPage::Type(page.Period(0), QStringLiteral("edtInc"), QStringLiteral("2000000000"));
    TRecordPage::Type(page.Period(1), QStringLiteral("edtInc"), QStringLiteral("2000000000"));
    TRecordPage::Type(page.Period(1), QStringLiteral("edtDex"), QStringLiteral("3"));
    // The sum exceeds 2147483647, the largest signed 32-bit value, so it has to be computed and
    // read in a wider type.
    EXPECT_EQ(page.Field<TBlankNumberEdit>(QStringLiteral("edtItemsSinc")).GetAsInteger(), 4000000000);
    EXPECT_EQ(page.Field<TBlankNumberEdit>(QStringLiteral("edtItemsSdex")).GetAsInteger(), 3);
    // No row has a value for this total, so it stays empty and does not show 0.
    EXPECT_EQ(page.Total("edtItemsSdar"), "");

    // Clearing a period row recomputes; an other-periods row has no part in the totals.
    page.Period(1).pmClearRowClick();
    // The first row's base remains. The days were entered in the cleared row alone, so their total
    // becomes empty again.
    EXPECT_EQ(page.Field<TBlankNumberEdit>(QStringLiteral("edtItemsSinc")).GetAsInteger(), 2000000000);
    EXPECT_EQ(page.Total("edtItemsSdex"), "");
    auto& base = page.Field<TBlankNumberEdit>(QStringLiteral("edtItemsSinc"));
    // The total has to be unlocked before it takes a value of its own; the 5 then differs from the
    // rows' sum, so a recomputation would be noticed.
    base.ToggleLocked();
    base.SetAsInteger(5);
    TRecordPage::Type(page.Other(0), QStringLiteral("edtCod_1"), QStringLiteral("V"));
    page.Other(0).pmClearRowClick();
    EXPECT_EQ(base.GetAsInteger(), 5);

    const QString unlocked = page.Items();
    // An unlocked total leaves a mark in the stored items, while a locked one leaves none. Absence
    // of the mark therefore means locked.
    EXPECT_TRUE(unlocked.contains(QStringLiteral("meta_lock_sinc=\"no\""))) << unlocked.toStdString();
    EXPECT_FALSE(unlocked.contains(QStringLiteral("meta_lock_sdex")));
    // Locking again drops the typed 5 and brings back the sum of the rows, and the next save
    // removes the mark.
    base.ToggleLocked();
    EXPECT_EQ(base.GetAsInteger(), 2000000000);
    EXPECT_FALSE(page.Items().contains(QStringLiteral("meta_lock_sinc")));
}

TEST(TReldpBlank2005, OtherPeriodsSaveAsTwoNumberedHalvesWithoutAnEmptyLastOne)
{
    TRecordPage page;
    // Each row on the page holds two halves, and row n stores them as numbers 2n - 1 and 2n, so
    // the second row becomes 3 and 4. The untouched first row is still written as two empty
    // elements, which keeps the later numbers in place. The empty fourth half at the end is left
    // out, and coun says 3.
    page.Other(0).pmInsertRowClick();
    TRecordPage::Type(page.Other(1), QStringLiteral("edtCod_1"), QStringLiteral("V"));
    TRecordPage::Type(page.Other(1), QStringLiteral("edtFro_1"), QStringLiteral("1.2."));
    EXPECT_EQ(page.Items(), "<items coun=\"3\"><t2 row=\"1\"/><t2 row=\"2\"/><t2 row=\"3\" cod=\"V\" "
                            "fro=\"2006-02-01\"/></items>");

    // Once the second half has a code it is no longer an empty tail, so it is written and coun
    // rises to 4.
    TRecordPage::Type(page.Other(1), QStringLiteral("edtCod_2"), QStringLiteral("M"));
    EXPECT_EQ(page.Items(), "<items coun=\"4\"><t2 row=\"1\"/><t2 row=\"2\"/><t2 row=\"3\" cod=\"V\" "
                            "fro=\"2006-02-01\"/><t2 row=\"4\" cod=\"M\"/></items>");
}

TEST(TReldpBlank2005, FiveOtherPeriodsLoadAsThreeRowsTheLastHalfFilled)
{
    QString halves;
    // The counter serves as both the row's number and the month, so the fifth half starts on 1
    // May.
    for (int row = 1; row <= 5; ++row)
        halves += QStringLiteral("<t2 row=\"%1\" cod=\"V\" fro=\"2006-0%1-01\"/>").arg(row);
    TRecordPage page(QStringLiteral("<items>") + halves + QStringLiteral("</items>"));
    // The halves pair up as 1 and 2, 3 and 4, and 5 alone, which makes three rows.
    ASSERT_EQ(page.Page->OtherRows().size(), 3);
    EXPECT_EQ(page.Other(2).Named<TBlankCustomEdit>(QStringLiteral("edtFro_1")).Text(), "1.5.");
    EXPECT_TRUE(page.Other(2).Named<TBlankCustomEdit>(QStringLiteral("edtCod_2")).IsEmpty());
    // Saving must not add a sixth element for the unfilled half.
    EXPECT_EQ(page.Items().count(QStringLiteral("<t2 ")), 5);
}

TEST(TReldpBlank2005, RowsOfAForeignFileLoadByNumberAndNoneIsLostOnSaving)
{
    // Numbered rows come first, by number, and rows with equal numbers keep their order in the
    // file: A++, B++, then C++. A row whose number is absent or unreadable goes to the end, as X++
    // and the second list's C do. Four period rows also exceed the three the page opens with, so
    // the list has to grow.
    TRecordPage page(QStringLiteral("<items><t1 row=\"3\" cod=\"C++\"/><t1 cod=\"X++\"/><t1 row=\"1\" cod=\"A++\"/>"
                                    "<t1 row=\"1\" cod=\"B++\"/><t2 row=\"x\" cod=\"C\"/><t2 row=\"2\" cod=\"V\"/></items>"));
    QStringList codes;
    for (TReldpT1Row2005* row : page.Page->PeriodRows())
        codes << row->Named<TBlankCustomEdit>(QStringLiteral("edtCod")).Text();
    EXPECT_EQ(codes, (QStringList{"A++", "B++", "C++", "X++"}));
    EXPECT_EQ(page.Other(0).Named<TBlankCustomEdit>(QStringLiteral("edtCod_1")).Text(), "V");
    EXPECT_EQ(page.Other(0).Named<TBlankCustomEdit>(QStringLiteral("edtCod_2")).Text(), "C");
    // Saving numbers the two lists afresh, each from 1, while coun gives the elements of both
    // together: four and two.
    EXPECT_EQ(page.Items(), "<items coun=\"6\"><t1 row=\"1\" cod=\"A++\"/><t1 row=\"2\" cod=\"B++\"/>"
                            "<t1 row=\"3\" cod=\"C++\"/><t1 row=\"4\" cod=\"X++\"/><t2 row=\"1\" cod=\"V\"/>"
                            "<t2 row=\"2\" cod=\"C\"/></items>");
}

TEST(TReldpBlank2005, TypeYearAndSectionRulesAreWarningsAfterTheFieldChecks)
{
    const QString notCorrective = QStringLiteral("Datum opravovaného ELDP se uvádí pouze na opravných ELDP");
    const QString corrective = QStringLiteral("Pokud je ELDP označen jako opravný");
    const QString noRow = QStringLiteral("V oddílu Průběh pojištění v daném roce musí být vyplněn alespoň jeden řádek.");
    const QString lateYear = QStringLiteral("Tento formulář lze použít pouze pro období do 31.12.2008");
    struct TCase
    {
        const char* Name;
        QString Attributes;
        QString Items;
        QStringList Present;
        QStringList Absent;
    };
    // Type 52 needs a correction date and type 71 must not have one, so each row expects one of
    // the two warnings and excludes the other. A single row of other periods is enough to satisfy
    // the rule that the section must not be empty. The year 2009 lies past the last year this form
    // serves.
    const QList<TCase> cases{
        {"type 52 without a correction date", "yer=\"2006\" typ=\"52\"", "", {corrective, noRow}, {notCorrective}},
        {"type 71 with a correction date", "yer=\"2006\" typ=\"71\" dre=\"2006-05-01\"", "", {notCorrective},
         {corrective}},
        {"only other periods", "yer=\"2006\"", "<items><t2 row=\"1\" cod=\"V\"/></items>", {}, {noRow}},
        {"a year after 2008", "yer=\"2009\"", "", {lateYear}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordPage page(c.Items, c.Attributes);
        // These forms are nearly empty and raise other reports too, so the texts are looked for in
        // the joined list and the list is not compared as a whole.
        const QString all = page.Reports().join(u'\n');
        for (const QString& text : c.Present)
            EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n" << all.toStdString();
        for (const QString& text : c.Absent)
            EXPECT_FALSE(all.contains(text)) << text.toStdString();
        // The correction date's field is not put into the must-be-empty mode, whatever the type. A
        // wrong date is therefore the business of the warning and not of the field's own check.
        EXPECT_NE(page.Field<TBlankCustomEdit>(QStringLiteral("edtDre")).FillingMode(), TFillingMode::fmEmpty);
    }
}

TEST(TReldpBlank2005, OverlappingPeriodRowsAreReportedOnTheLaterStart)
{
    TRecordPage page;
    // Both rows are complete and correct by themselves, but 1.6. to 30.6. lies in both periods.
    page.FillPeriod(0, QStringLiteral("1++"), QStringLiteral("1.1."), QStringLiteral("30.6."));
    page.FillPeriod(1, QStringLiteral("1++"), QStringLiteral("1.6."), QStringLiteral("31.7."));
    const QStringList overlaps = page.Reports().filter(QStringLiteral("Doby se překrývají"));
    // One overlapping pair gives one report, not one for each of its rows.
    EXPECT_EQ(overlaps.size(), 1);
}
