/*
 * Drives the record page of the 2009 form through its controls, as a user would, and checks the
 * row rules, the totals, the saved XML and the insertion and deletion of rows. TRecordPage builds
 * a page over a one-form document, and its helpers type into a row, collect reports and save.
 * Typed values reach the totals, and menu commands reach the rows, through posted events, so a
 * test has to run the event loop or call the page's method directly before it looks at the result.
 * Rows are addressed by zero-based index, while the row numbers they show and save start at one.
 */
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/reldp/TReldpBlank2009.h"
#include "kinds/social/reldp/TReldpDocument2009.h"
#include "kinds/social/reldp/TReldpRow2009.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using TPage = TFormsTestPage<TReldpDocument2009, TReldpBlank2009>;

PureRef<TReldpDocument2009> Record(const QString& form = QStringLiteral("<eldp09/>"))
{
    return LoadFormsDocument<TReldpDocument2009>(QStringLiteral("CSSZ_RELDP_2009"),
                                                 QStringLiteral("<RELDP version=\"2009.1\">%1</RELDP>").arg(form));
}

// A record page of the year 2010 (none: no year).
struct TRecordPage : TPage
{
    // An empty year still writes the yer attribute, with no value. The items text is placed inside
    // the form as XML, so a test can supply stored rows; without it the page starts with blank
    // ones.
    explicit TRecordPage(const QString& year = QStringLiteral("2010"), const QString& items = QString())
        : TPage(Record(QStringLiteral("<eldp09 yer=\"%1\">%2</eldp09>").arg(year, items)))
    {
    }

    // The row is looked up on each call, so an index means the row now at that place. After an
    // insertion or deletion the same index can give a different row.
    TReldpRow2009& Row(int index) { return *Page->Rows().at(index); }
    // Code, period and days of a row; marks by number.
    void Fill(int index, const QString& code, const QString& from, const QString& to, const QString& days = QString(),
              std::initializer_list<int> marks = {})
    {
        // The dates are typed as day and month only; the year comes from the form's own field.
        // Marks are only ever set here, so filling a row a second time does not clear those of the
        // first.
        TReldpRow2009& row = Row(index);
        row.SetCode(code);
        TypeInto(row.Named<TBlankCustomEdit>(QStringLiteral("edtFro")), from);
        TypeInto(row.Named<TBlankCustomEdit>(QStringLiteral("edtTo")), to);
        TypeInto(row.Named<TBlankCustomEdit>(QStringLiteral("edtDin")), days);
        for (int mark : marks)
            row.Named<TBlankMark>(QStringLiteral("mrkM%1").arg(mark)).SetChecked(true);
    }
    // The text is typed unchecked, which lets a test enter something that is not a number.
    void SetAmount(int index, const char* field, const QString& text)
    {
        TypeInto(Row(index).Named<TBlankCustomEdit>(QLatin1String(field)), text);
    }
    // Runs the rules of one row without those of the page, so overlaps and the rule of at least
    // one row cannot appear. Each text begins with the name of the control it is attached to,
    // which lets a case check where the report points as well as what it says.
    QStringList RowReports(int index)
    {
        TBlankReportList reports;
        Row(index).VerifyRow(reports);
        QStringList texts;
        for (int i = 0; i < reports.GetCount(); ++i)
            texts << reports.Items(i).Control->objectName() + u": " + reports.Items(i).Text;
        return texts;
    }
    // The page's reports that contain the text.
    QStringList ReportsWith(const QString& text)
    {
        return Reports().filter(text);
    }
    QString Saved()
    {
        // The rows' recomputing is posted, as typing posts it.
        QCoreApplication::processEvents();
        // Saving must come after the posted recomputing, or the totals in the returned items
        // element would be those from before the last typing.
        Page->SaveData();
        return Location->GetNode().SelectSingleNode(QStringLiteral("items")).Xml();
    }
};

// One constant serves the tests that count overlap warnings and the one that expects none. If the
// wording changed only in the page, the latter would still pass, but the former would fail and
// show it.
const QString Overlap = QStringLiteral("Doby se překrývají");

} // namespace

TEST(TReldpRow2009, TheCodeJoinsTheThreeKeysWithBlanksForMissingOnes)
{
    TRecordPage page;
    struct TCase
    {
        const char* Stored;
        const char* Keys[3];
        const char* Code;
    };
    // A missing key holds its place as a blank, so 1P comes back with one trailing blank and A
    // with two. Only a code with no keys at all comes back empty instead of as three blanks.
    const TCase cases[] = {
        {"1++", {"1", "+", "+"}, "1++"},
        {"1 +", {"1", "", "+"}, "1 +"},
        {"1P", {"1", "P", ""}, "1P "},
        {"", {"", "", ""}, ""},
        {"A", {"A", "", ""}, "A  "},
    };
    TReldpRow2009& row = page.Row(0);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Stored);
        // The same row takes all the cases in turn, so each call must also clear the keys left by
        // the one before: the empty code follows 1P.
        row.SetCode(QString::fromUtf8(test.Stored));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(row.Named<TBlankDictionaryCombo>(QStringLiteral("cbxCod%1").arg(k + 1)).GetKey(),
                      QString::fromUtf8(test.Keys[k]));
        EXPECT_EQ(row.GetCode(), QString::fromUtf8(test.Code));
    }
}

TEST(TReldpRow2009, DaysInRangeCountBothEndsAndALeapYear)
{
    struct TCase
    {
        const char* Year;
        const char* From;
        const char* To;
        int Days;
    };
    // Both ends count, so 1.3. to 1.3. is one day. In the leap year 2012, 1.2. to 1.3. gives 29
    // days of February plus one, which is 30.
    const TCase cases[] = {
        {"2010", "1.3.", "1.3.", 1}, {"2012", "1.1.", "31.12.", 366}, {"2010", "1.1.", "31.12.", 365},
        {"2012", "1.2.", "1.3.", 30},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.From);
        TRecordPage page(QString::fromUtf8(test.Year));
        page.Fill(0, QStringLiteral("1++"), QString::fromUtf8(test.From), QString::fromUtf8(test.To));
        EXPECT_EQ(page.Row(0).DaysInRange(), test.Days);
        // Fill left the days field empty, so the number read next is the one this command wrote.
        page.Row(0).tiGenerateDinClick();
        EXPECT_EQ(page.Row(0).Named<TBlankNumberEdit>(QStringLiteral("edtDin")).GetAsInteger(), test.Days);
    }
}

TEST(TReldpRow2009, TheDaysCannotBeCountedWithoutTheYearOrAValidDate)
{
    // The braces matter: with parentheses this line would declare a function instead of a page.
    // Both dates are valid here, so the missing year alone is what DinProblem names.
    TRecordPage noYear{QString()};
    noYear.Fill(0, QStringLiteral("1++"), QStringLiteral("1.3."), QStringLiteral("1.4."));
    EXPECT_EQ(noYear.Row(0).DinProblem(), "Za rok");
    TRecordPage noStart;
    noStart.Fill(0, QStringLiteral("1++"), QString(), QStringLiteral("1.4."));
    EXPECT_EQ(noStart.Row(0).DinProblem(), "Od (datum počátku činnosti)");
    TRecordPage badEnd;
    // April has 30 days, so 31.4. can be typed but is no date, and the problem named is the end
    // field.
    badEnd.Fill(0, QStringLiteral("1++"), QStringLiteral("1.3."), QStringLiteral("31.4."));
    EXPECT_EQ(badEnd.Row(0).DinProblem(), "Do (datum konce činnosti)");
}

TEST(TReldpRow2009, RulesOfTheCodeThePeriodAndTheMonths)
{
    struct TCase
    {
        const char* Name;
        const char* Code;
        const char* From;
        const char* To;
        const char* Days;
        std::initializer_list<int> Marks;
        QStringList Expected;
    };
    // The placeholder is filled with the title of the field concerned, since the rule gives the
    // same sentence for the start date and for the days.
    const QString settlement =
        QStringLiteral("Pokud je druhý znak kódu P (dodatečné zůčtování) pak se položka %1 nevyplňuje.");
    // Mark 13 stands for all twelve months, and marks 1 to 12 for single ones. For 1.3. to 30.4.
    // only mark 2 is outside, so 3 and 4 give no report. March has 31 days, so 32 is too many,
    // while one day for equal ends is exactly the limit. When the end precedes the start, only the
    // range is reported, although May is marked too.
    const TCase cases[] = {
        {"settlement", "1P+", "1.3.", "", "", {},
         {"edtFro: " + settlement.arg("Od (datum počátku činnosti)")}},
        {"settlement days", "1P+", "", "", "5", {}, {"edtDin: " + settlement.arg("Dny")}},
        {"whole year from 2.1.", "1++", "2.1.", "31.12.", "", {13},
         {"edtFro: Pokud je zaškrtnuta položka Měsíce bez pojištění 1-12 pak položka Od (datum počátku činnosti) "
          "musí být 1.1."}},
        {"whole year with May", "1++", "1.1.", "31.12.", "", {13, 5},
         {"mrkM5: Položka Měsíc bez pojištění - květen nesmí být zaškrtnuta pokud je zaškrtnuta položka Měsíce bez "
          "pojištění 1-12."}},
        {"whole year with days", "1++", "1.1.", "31.12.", "10", {13},
         {"edtDin: Pokud je zaškrtnuta položka Měsíce bez pojištění 1-12 pak se položka Dny nevyplňuje."}},
        {"month outside", "1++", "1.3.", "30.4.", "", {2, 3, 4},
         {"mrkM2: Zaškrtnutý Měsíc bez pojištění - únor je mimo rozsah od-do."}},
        {"too many days", "1++", "1.3.", "31.3.", "32", {},
         {"edtDin: Počet započtených dnů nemůže být vyšší (32) než počet dnů v rozsahu od-do (31)."}},
        {"end before start", "1++", "2.3.", "1.3.", "", {5},
         {"secFroTo: Chybně vyplněný rozsah od-do (datum konce je dřívější než datum počátku)."}},
        {"equal ends", "1++", "1.3.", "1.3.", "1", {}, {}},
        {"no code", "", "1.3.", "", "", {}, {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // A new page for each case, because marks and dates of an earlier case would otherwise
        // stay in the row.
        TRecordPage page;
        page.Fill(0, QString::fromUtf8(test.Code), QString::fromUtf8(test.From), QString::fromUtf8(test.To),
                  QString::fromUtf8(test.Days), test.Marks);
        QStringList reports = page.RowReports(0);
        // The code's own required-field reports are not what these cases are about.
        reports.removeIf([](const QString& text) { return text.startsWith(QStringLiteral("cbx")); });
        EXPECT_EQ(reports, test.Expected);
    }
}

TEST(TReldpRow2009, NoRuleReadsTheDatesWithoutTheYear)
{
    TRecordPage page{QString()};
    // The values would break several rules if the year were known: the end precedes the start, 400
    // days exceed any year, and May is marked beside the whole year. The second row then gives the
    // overlap check something to compare with.
    page.Fill(0, QStringLiteral("1++"), QStringLiteral("2.1."), QStringLiteral("1.1."), QStringLiteral("400"),
              {13, 5});
    page.Fill(1, QStringLiteral("1++"), QStringLiteral("1.1."), QStringLiteral("31.12."));
    // The page may well report other things here; what counts is that no rule fails on a date that
    // cannot be formed without the year.
    EXPECT_NO_THROW(page.Reports());
    EXPECT_TRUE(page.ReportsWith(Overlap).isEmpty());
}

TEST(TReldpBlank2009, AFormWithoutRowsShowsThreeAndSavesNone)
{
    TRecordPage page;
    // The three rows are there for typing only. None is filled, so the saved items element has a
    // count of 0, no t1 children and empty totals.
    EXPECT_EQ(page.Page->Rows().size(), 3);
    EXPECT_EQ(page.Page->FilledRowCount(), 0);
    EXPECT_EQ(page.Saved(), "<items sdex=\"\" sinc=\"\" sdar=\"\" coun=\"0\"/>");
    EXPECT_EQ(page.ReportsWith(QStringLiteral("alespoň jeden řádek")),
              QStringList{"V oddílu Průběh pojištění v daném roce musí být vyplněn alespoň jeden řádek."});
}

TEST(TReldpBlank2009, RowsUpToTheLastFilledOneAreSavedAndNumbered)
{
    TRecordPage page;
    page.Fill(0, QStringLiteral("1++"), QStringLiteral("1.1."), QStringLiteral("31.1."), QStringLiteral("31"));
    // Row index 1 stays blank between two filled ones. It is saved as well, since leaving it out
    // would move the third row up, so the count is 3 and not 2.
    page.Fill(2, QStringLiteral("1 +"), QStringLiteral("1.3."), QStringLiteral("31.3."));
    page.SetAmount(2, "edtInc", QStringLiteral("12000"));
    const QString saved = page.Saved();
    const TXmlNode form = page.Location->GetNode();
    const QList<TXmlNode> rows = form.SelectNodes(QStringLiteral("items/t1"));
    ASSERT_EQ(rows.size(), 3) << saved.toStdString();
    EXPECT_EQ(page.Value(QStringLiteral("items/@coun")), "3");
    // Untouched marks and amounts are written as empty attributes instead of being left out. The
    // typed 31.1. is stored as 2010-01-31, with the year taken from the form.
    EXPECT_EQ(rows.at(0).Xml(), "<t1 row=\"1\" m1=\"\" m2=\"\" m3=\"\" m4=\"\" m5=\"\" m6=\"\" m7=\"\" m8=\"\" m9=\"\" "
                                "m10=\"\" m11=\"\" m12=\"\" m13=\"\" cod=\"1++\" sre=\"\" fro=\"2010-01-01\" "
                                "to=\"2010-01-31\" din=\"31\" dex=\"\" inc=\"\" dar=\"\"/>");
    EXPECT_EQ(rows.at(1).GetAttribute("row"), "2");
    EXPECT_EQ(rows.at(1).GetAttribute("cod"), "");
    EXPECT_EQ(rows.at(2).GetAttribute("cod"), "1 +");
    EXPECT_EQ(page.Value(QStringLiteral("items/@sinc")), "12000");
    // Row 2, empty between filled ones, goes through the rules as well.
    EXPECT_EQ(page.ReportsWith(QStringLiteral("Kód (1. znak)")).size(), 1);
}

TEST(TReldpBlank2009, TotalsAddValidValuesAndClearOnAnInvalidOrNoValue)
{
    TRecordPage page;
    page.SetAmount(0, "edtDex", QStringLiteral("3"));
    page.SetAmount(1, "edtDex", QStringLiteral("4"));
    page.SetAmount(0, "edtInc", QStringLiteral("10000"));
    // One invalid value clears the whole total: the result is empty and not 10000, which would
    // look like a complete sum.
    page.SetAmount(2, "edtInc", QStringLiteral("x"));
    // Called directly, so the totals are current without running the event loop.
    page.Page->ComputeRows();
    EXPECT_EQ(page.Field<TBlankNumberEdit>(QStringLiteral("edtItemsSdex")).GetAsInteger(), 7);
    EXPECT_EQ(page.Field<TBlankNumberEdit>(QStringLiteral("edtItemsSinc")).Text(), "");
    // No row has a value in this column, and the total is then empty, not zero.
    EXPECT_EQ(page.Field<TBlankNumberEdit>(QStringLiteral("edtItemsSdar")).Text(), "");
    auto& unlocked = page.Field<TBlankNumberEdit>(QStringLiteral("edtItemsSdar"));
    // An unlocked total belongs to the user: the 99 typed into it must survive the next computing,
    // although the rows have no value that would give it.
    unlocked.SetLocked(false);
    TPage::TypeInto(unlocked, QStringLiteral("99"));
    page.Page->ComputeRows();
    EXPECT_EQ(unlocked.GetAsInteger(), 99);
}

TEST(TReldpBlank2009, TheCorrectionDateFollowsTheTypeAndTheYearTheForm)
{
    struct TCase
    {
        const char* Type;
        const char* Correction;
        const char* Year;
        QStringList Expected;
    };
    // Types 51, 52 and 53 are corrections: 52 without a date is reported, 51 with one is accepted,
    // and 01 with one is refused. The last two cases lie just outside the allowed years, 2009 to
    // 2055.
    const TCase cases[] = {
        {"52", "", "2010", {"Povinná položka Oprava ELDP ze dne není vyplněna."}},
        {"01", "5.1.2010", "2010",
         {"Položka Oprava ELDP ze dne se vyplňuje pouze u opravného ELDP (pokud má položka Typ ELDP hodnoty 51, 52, "
          "53)."}},
        {"51", "5.1.2010", "2010", {}},
        {"01", "", "2008",
         {"Tento formulář lze použít pouze pro období od 1.1.2009 (pro jiné období zvolte odpovídající formulář)."}},
        {"01", "", "2056", {"Položka Za rok je větší než je maximální povolená hodnota (2055)."}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Type);
        TRecordPage page;
        page.Type(QStringLiteral("cbxTyp"), QString::fromUtf8(test.Type));
        page.Type(QStringLiteral("edtDre"), QString::fromUtf8(test.Correction));
        page.Type(QStringLiteral("edtYer"), QString::fromUtf8(test.Year));
        QStringList reports = page.Reports();
        // The rest of the form is empty and brings reports of its own, so only those about the
        // correction date and the year are kept. The dots are escaped to match the date literally.
        reports = reports.filter(QRegularExpression(QStringLiteral("Oprava ELDP|1\\.1\\.2009|Za rok")));
        EXPECT_EQ(reports, test.Expected);
    }
}

TEST(TReldpBlank2009, AStartOrEndInAnEarlierPeriodOverlapsButAnEnclosingPeriodDoesNot)
{
    struct TCase
    {
        const char* Name;
        const char* Periods[2][2];
        int Warnings;
    };
    // The question is whether the later row's start or end lies in the earlier row's period. With
    // 1.3. to 30.4. after the full year both do, yet there is one warning. In the reverse order
    // neither 1.1. nor 31.12. lies in the earlier period, so there is none. Periods that merely
    // follow each other, 28.2. and 1.3., do not overlap.
    const TCase cases[] = {
        {"end inside", {{"1.1.", "30.6."}, {"1.6.", "31.12."}}, 1},
        {"start inside", {{"1.1.", "31.12."}, {"1.3.", "30.4."}}, 1},
        {"enclosing", {{"1.3.", "30.4."}, {"1.1.", "31.12."}}, 0},
        {"apart", {{"1.1.", "28.2."}, {"1.3.", "31.12."}}, 0},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TRecordPage page;
        for (int i = 0; i < 2; ++i)
            page.Fill(i, QStringLiteral("1++"), QString::fromUtf8(test.Periods[i][0]),
                      QString::fromUtf8(test.Periods[i][1]));
        EXPECT_EQ(page.ReportsWith(Overlap).size(), test.Warnings);
    }
}

TEST(TReldpBlank2009, RowCommandsArriveOnlyAfterTheEventLoopRuns)
{
    TRecordPage page;
    page.Fill(0, QStringLiteral("1++"), QStringLiteral("1.1."), QStringLiteral("31.1."));
    // Both measures are taken before the insertion, so that the changes below can be checked as
    // differences and the deletion can be seen to restore the position.
    const int height = page.Page->RowsHeight();
    const int below = page.Field<TBlankItem>(QStringLiteral("edtCompNam")).Top();
    // The command only posts the insertion, so the count is still three on the next line and
    // changes once the events have run.
    page.Row(0).pmInsertRowClick();
    EXPECT_EQ(page.Page->Rows().size(), 3);
    QCoreApplication::processEvents();
    ASSERT_EQ(page.Page->Rows().size(), 4);
    // The new row goes above the one that asked for it: the filled row moves from index 0 to 1 and
    // is renumbered to 2. It also gives up its header to the new first row, which is why the page
    // grows by the height of a row without header.
    EXPECT_EQ(page.Row(1).GetCode(), "1++");
    EXPECT_EQ(page.Row(1).RowNumber(), 2);
    EXPECT_EQ(page.Row(1).GetLocationName(), "Row:2");
    EXPECT_TRUE(page.Row(0).HeaderShown());
    EXPECT_FALSE(page.Row(1).HeaderShown());
    EXPECT_EQ(page.Page->RowsHeight(), height + TReldpRow2009::PlainHeight);
    EXPECT_EQ(page.Field<TBlankItem>(QStringLiteral("edtCompNam")).Top(), below + TReldpRow2009::PlainHeight);
    EXPECT_TRUE(page.Row(3).DeleteEnabled());

    // The filled row asks for its own deletion. As this is posted too, its handler has returned by
    // the time the row is removed.
    page.Row(1).pmDeleteRowClick();
    EXPECT_EQ(page.Page->Rows().size(), 4);
    QCoreApplication::processEvents();
    ASSERT_EQ(page.Page->Rows().size(), 3);
    EXPECT_EQ(page.Row(0).GetCode(), "");
    EXPECT_EQ(page.Field<TBlankItem>(QStringLiteral("edtCompNam")).Top(), below);
    // Back at three rows, the minimum, deleting is no longer offered; with four it was.
    EXPECT_FALSE(page.Row(2).DeleteEnabled());
}

TEST(TReldpBlank2009, InsAndDelOnARowsMenuButtonInsertAndDeleteRows)
{
    TRecordPage page;
    // Finds the button anew on each call, because the row at an index changes as rows come and go.
    const auto tools = [&](int index) -> TBlankButton& { return page.Row(index).Named<TBlankButton>("btnTools"); };
    tools(0).KeyPressed(Qt::Key_Insert);
    QCoreApplication::processEvents();
    ASSERT_EQ(page.Page->Rows().size(), 4);
    // The insertion went above row 0, so index 0 is now the new row, and typing can start in its
    // first field.
    EXPECT_EQ(page.Page->Box().Selected(), page.Row(0).FirstTabControl()) << "the new row is selected";

    // The last of the four rows is filled so that the loop below can tell it was this one that
    // went and not a blank one.
    page.Fill(3, QStringLiteral("1++"), QStringLiteral("1.1."), QStringLiteral("31.1."));
    tools(3).KeyPressed(Qt::Key_Delete);
    QCoreApplication::processEvents();
    ASSERT_EQ(page.Page->Rows().size(), 3);
    EXPECT_EQ(page.Page->Box().Selected(), &tools(2)) << "the new last row's last tab stop, so Del can go on";
    for (TReldpRow2009* row : page.Page->Rows())
        EXPECT_EQ(row->GetCode(), "");

    // With only three rows left, neither key may reduce the count, even after the event loop has
    // run.
    tools(2).KeyPressed(Qt::Key_Delete);
    tools(2).KeyPressed(Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.Page->Rows().size(), 3) << "never fewer than three rows";
}

TEST(TReldpBlank2009, RowsOfAnotherProgramLoadInTheirOrderAndSaveNumbered)
{
    // Two "2", one without a number and a "5": all four show, in this order.
    TRecordPage page(QStringLiteral("2010"),
                     QStringLiteral("<items coun=\"4\"><t1 row=\"5\" cod=\"4++\"/><t1 cod=\"3++\"/>"
                                    "<t1 row=\"2\" cod=\"1++\"/><t1 row=\"2\" cod=\"2++\"/></items>"));
    // All four stored rows appear, so three is the least the page shows, not a fixed number.
    ASSERT_EQ(page.Page->Rows().size(), 4);
    QStringList codes;
    for (TReldpRow2009* row : page.Page->Rows())
        codes << row->GetCode();
    // Rows are ordered by their number, and equal numbers keep the order of the file, so 1++ stays
    // before 2++. The row without a number comes last, after the 5.
    EXPECT_EQ(codes, (QStringList{"1++", "2++", "4++", "3++"}));
    // Called for its writing into the form; the text it returns is not needed. The new numbers run
    // from 1 to 4, which removes the duplicate, the gap and the missing number.
    page.Saved();
    QStringList saved;
    for (const TXmlNode& row : page.Location->GetNode().SelectNodes(QStringLiteral("items/t1")))
        saved << row.GetAttribute("row") + u'=' + row.GetAttribute("cod");
    EXPECT_EQ(saved, (QStringList{"1=1++", "2=2++", "3=4++", "4=3++"}));
}

TEST(TReldpBlank2009, AFormTheProgramSavedLoadsAndSavesBackUnchanged)
{
    TRecordPage page;
    // The figures fit the rules: 1.1. to 30.6.2010 is 181 days, and the month marked in the second
    // row, August, lies within its period.
    page.Fill(0, QStringLiteral("1++"), QStringLiteral("1.1."), QStringLiteral("30.6."), QStringLiteral("181"), {});
    page.Fill(1, QStringLiteral("AD+"), QStringLiteral("1.7."), QStringLiteral("31.12."), QString(), {8});
    page.SetAmount(1, "edtInc", QStringLiteral("150000"));
    page.Type(QStringLiteral("cbxDep"), QStringLiteral("220"));
    // Lets the posted recomputing finish, so that the first text already holds the totals the
    // second page is compared against.
    QCoreApplication::processEvents();
    page.Page->SaveData();
    const QString first = page.Location->GetNode().Xml();
    // Only the office code was chosen; its name was written into the form along with it.
    EXPECT_EQ(page.Value(QStringLiteral("@nam")), "Benešov");
    EXPECT_EQ(page.Value(QStringLiteral("items/@sinc")), "150000");
    TPage again(Record(first));
    // Saved straight after loading, with nothing typed, so any difference would come from reading
    // or writing a value in another form than the one stored.
    again.Page->SaveData();
    EXPECT_EQ(again.Location->GetNode().Xml(), first);
}

TEST(TReldpBlank2009, ARowInsertedWhileThePageIsShownGetsItsWidgets)
{
    TRecordPage page;
    QWidget window;
    // From here the page is on display, so a row added later has to get its widgets when it is
    // inserted; this call has already passed.
    CreateBlankWidgets(page.Page->Box(), &window);
    ASSERT_TRUE(page.Row(0).View());
    // Called on the page itself, the insertion takes effect at once, unlike the row's menu
    // command, which waits for the event loop.
    page.Page->InsertRow(1);
    ASSERT_EQ(page.Page->Rows().size(), 4);
    EXPECT_TRUE(page.Row(1).View());
    // The row having a view is not enough: the fields inside it need theirs too, or nothing could
    // be typed into them.
    EXPECT_TRUE(page.Row(1).Named<TBlankCustomEdit>(QStringLiteral("edtFro")).View());
    page.Page->DeleteRow(1);
    EXPECT_EQ(page.Page->Rows().size(), 3);
}
