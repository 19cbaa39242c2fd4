/*
 * Drives the two premium report sheets through their named fields and checks the computed sums,
 * the messages and the saved values. NewPvpojReport(0) gives the sheet for 2016 onwards and
 * NewPvpojReport(1) the one for 2015. The message tests start from FillRegular, change a field or
 * two and compare the whole list from Reports(), so one message too many fails them as surely as a
 * missing one. Tests of saved values call SaveData() first and then read the report with
 * ReportValue.
 */
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"

#include <gtest/gtest.h>

namespace {

// Both texts are compared in full, so the leading "E: " here and its absence in the warning below
// are part of what is tested.
const QString PeriodError = QStringLiteral("E: Tento formulář je určen pouze pro období od roku 2016 do 6.2019 (pro "
                                           "jiné období použíjte odpovídající formulář).");
const QString PeriodWarning = QStringLiteral(
    "Tento formulář je určen pouze pro období roku 2015 (pro jiné období použíjte odpovídající formulář).");

// A regular report that the page finds nothing wrong with, for March 2017 (or
// 2015 on the 2015 sheet).
void FillRegular(TPvpojTestPage& page)
{
    // The cast yields null on the other sheet. The flag then chooses the year and the premium
    // fields, whose names differ between the sheets.
    const bool is2015 = dynamic_cast<TPvpojBlank2015*>(page.Blank.get()) != nullptr;
    page.Type(QStringLiteral("edtMesic"), QStringLiteral("3"));
    page.Type(QStringLiteral("edtRok"), is2015 ? QStringLiteral("2015") : QStringLiteral("2017"));
    // The office is chosen by key, not by typed text; key 220 yields the name Benešov that later
    // tests expect.
    page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).SetKey(QStringLiteral("220"));
    page.Tick(QStringLiteral("mrkRadny"));
    page.Type(QStringLiteral("edtNazev"), QStringLiteral("ACME s.r.o."));
    page.Type(QStringLiteral("edtVS"), QStringLiteral("1234567890"));
    page.Type(QStringLiteral("edtCisloDomu"), QStringLiteral("12"));
    page.Type(QStringLiteral("edtObec"), QStringLiteral("Benešov"));
    page.Type(QStringLiteral("edtPSC"), QStringLiteral("25601"));
    page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxStat")).SetKey(QStringLiteral("CZ"));
    // Only the inputs are typed, as the page computes the rest. For 2015 the bases add up to 40001
    // and the premiums to 2600; the other sheet gets 40000 and 2600.
    if (is2015) {
        page.Type(QStringLiteral("edtUhrnVymerovacichZakladuPbezDS"), QStringLiteral("30000"));
        page.Type(QStringLiteral("edtUhrnPojistnehoPbezDS"), QStringLiteral("1950"));
        page.Type(QStringLiteral("edtUhrnVymerovacichZakladuPsDS"), QStringLiteral("10001"));
        page.Type(QStringLiteral("edtUhrnPojistnehoPsDS"), QStringLiteral("650"));
    } else {
        page.Type(QStringLiteral("edtUhrnVymerovacichZakladu"), QStringLiteral("40000"));
        page.Type(QStringLiteral("edtPojistneZamestanance"), QStringLiteral("2600"));
    }
}

// Drops plain and no-break spaces, so a number grouped as "12 601" compares equal to "12601".
QString Text(TPvpojTestPage& page, const char* field)
{
    return page.Field<TBlankCustomEdit>(QLatin1String(field)).Text().remove(u' ').remove(QChar(0xA0));
}

} // namespace

// One page serves all the cases, so each typed base must replace the results of the one before.
// The empty case comes last and shows that both computed fields are cleared, although the
// employees' 2600 is still there.
TEST(TPvpojBlank2016, TheEmployersPremiumIsAQuarterOfTheBasesRoundedUp)
{
    struct TCase
    {
        const char* Bases;
        const char* Employer;
        const char* Total;
    };
    // 40002 / 4 = 10000.5 also goes up to 10001, while 40000 / 4 is exactly 10000 and must not
    // gain a crown. The total adds the 2600 typed below: 10001 + 2600 = 12601.
    const QList<TCase> cases = {
        {"40001", "10001", "12601"}, // 10,000.25 up
        {"40002", "10001", "12601"},
        {"40000", "10000", "12600"},
        {"", "", ""},
    };
    TPvpojTestPage page(NewPvpojReport(0));
    page.Type(QStringLiteral("edtPojistneZamestanance"), QStringLiteral("2600"));
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Bases);
        page.Type(QStringLiteral("edtUhrnVymerovacichZakladu"), QLatin1String(test.Bases));
        EXPECT_EQ(Text(page, "edtPojistneZamestnavatele"), QLatin1String(test.Employer));
        EXPECT_EQ(Text(page, "edtPojistneCelkem"), QLatin1String(test.Total));
    }
    auto& employer = page.Field<TBlankNumberEdit>(QStringLiteral("edtPojistneZamestnavatele"));
    // Once unlocked, the field takes a typed figure. The bases are still empty from the last case,
    // yet the total follows the typed premiums: 100 + 500 = 600.
    employer.SetLocked(false);
    page.Type(QStringLiteral("edtPojistneZamestanance"), QStringLiteral("100"));
    page.Type(QStringLiteral("edtPojistneZamestnavatele"), QStringLiteral("500"));
    EXPECT_EQ(Text(page, "edtPojistneCelkem"), "600");
    // A base with a fraction, written with a decimal comma, must not count as valid.
    page.Type(QStringLiteral("edtUhrnVymerovacichZakladu"), QStringLiteral("100,5"));
    EXPECT_FALSE(page.Field<TBlankNumberEdit>(QStringLiteral("edtUhrnVymerovacichZakladu")).IsFilledAndValid());
}

// The bases give 30000 + 10001 = 40001, a quarter of which is 10000.25, rounded up to 10001. The
// total adds both typed premiums: 10001 + 1950 + 650 = 12601.
TEST(TPvpojBlank2015, TheEmployersRowSumsBothRowsAndTheTotalAllPremiums)
{
    TPvpojTestPage page(NewPvpojReport(1));
    page.Type(QStringLiteral("edtUhrnVymerovacichZakladuPbezDS"), QStringLiteral("30000"));
    page.Type(QStringLiteral("edtUhrnVymerovacichZakladuPsDS"), QStringLiteral("10001"));
    page.Type(QStringLiteral("edtUhrnPojistnehoPbezDS"), QStringLiteral("1950"));
    page.Type(QStringLiteral("edtUhrnPojistnehoPsDS"), QStringLiteral("650"));
    EXPECT_EQ(Text(page, "edtUhrnVymerovacichZakladu"), "40001");
    EXPECT_EQ(Text(page, "edtUhrnPojistneho"), "10001");
    EXPECT_EQ(Text(page, "edtPojistneCelkem"), "12601");
    // An empty base is not taken as zero: with 30000 still in the other row, the sum, the
    // employer's premium and the total all go blank.
    page.Type(QStringLiteral("edtUhrnVymerovacichZakladuPsDS"), QString());
    EXPECT_EQ(Text(page, "edtUhrnVymerovacichZakladu"), "");
    EXPECT_EQ(Text(page, "edtUhrnPojistneho"), "");
    EXPECT_EQ(Text(page, "edtPojistneCelkem"), "");
}

TEST(TPvpojBlank2016, TheReportTypeDecidesWhichSectionsAreFilled)
{
    struct TCase
    {
        const char* Mark;
        const char* Field;
        const char* Text;
        const char* Report;
    };
    // An empty Text tests a field that this type of report requires, a filled one a field that it
    // must leave out. edtCorrIdStorna appears in both roles.
    const QList<TCase> cases = {
        {"mrkRadny", "edtCorrIdStorna", "ABC",
         "Položka Identifikátor opravovaného / stornovaného podání se v řádném přehledu nevyplňuje."},
        {"mrkOprava", "edtPoznamka", "", "Položka Poznámka musí být v opravném přehledu vyplněna."},
        {"mrkOprava", "edtCorrIdStorna", "",
         "Položka Identifikátor opravovaného / stornovaného podání musí být v opravném přehledu vyplněna."},
        {"mrkStorno", "edtBankaCisloUctu", "123456", "Položka Bankovní spojení - Číslo účtu se ve storno přehledu nevyplňuje."},
        {"mrkStorno", "edtPojistneZamestanance", "100", "Položka Pojistné za zaměstnance se ve storno přehledu nevyplňuje."},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Report);
        TPvpojTestPage page(NewPvpojReport(0));
        FillRegular(page);
        // FillRegular has already ticked mrkRadny, so the first case relies on a second tick
        // leaving it set, and the others on the new mark taking its place.
        page.Tick(QLatin1String(test.Mark));
        // A correction needs both of these, as two of the cases show. Filling them first leaves
        // the field of the case as the only breach.
        if (QLatin1String(test.Mark) != u"mrkRadny") {
            page.Type(QStringLiteral("edtCorrIdStorna"), QStringLiteral("ABCDEF"));
            page.Type(QStringLiteral("edtPoznamka"), QStringLiteral("Chyba"));
        }
        // A premium left over from FillRegular would add its own message to the bank account case.
        // The last case types 100 back in and expects that message alone.
        if (QLatin1String(test.Mark) == u"mrkStorno")
            for (const char* field : {"edtUhrnVymerovacichZakladu", "edtPojistneZamestanance"})
                page.Type(QLatin1String(field), QString());
        page.Type(QLatin1String(test.Field), QString::fromUtf8(test.Text));
        EXPECT_EQ(page.Reports(), QStringList{QString::fromUtf8(test.Report)});
    }
    TPvpojTestPage untyped(NewPvpojReport(0));
    FillRegular(untyped);
    // With no type marked, the identifier that a regular report may not carry draws no message;
    // only the missing type is reported.
    untyped.Field<TBlankMark>(QStringLiteral("mrkRadny")).SetChecked(false);
    untyped.Type(QStringLiteral("edtCorrIdStorna"), QStringLiteral("ABC"));
    EXPECT_EQ(untyped.Reports(), QStringList{QStringLiteral("E: Není označen Typ přehledu.")});
}

// The base is saved when it is filled and left out when it is not. The payment and contact parts
// are absent both times, because FillRegular types nothing into them.
TEST(TPvpojBlank2016, ACancellingReportSavesWithoutItsEmptyParts)
{
    for (bool premiums : {false, true}) {
        SCOPED_TRACE(premiums);
        TPvpojTestPage page(NewPvpojReport(0));
        FillRegular(page);
        page.Tick(QStringLiteral("mrkStorno"));
        page.Type(QStringLiteral("edtUhrnVymerovacichZakladu"), premiums ? QStringLiteral("40000") : QString());
        page.Type(QStringLiteral("edtPojistneZamestanance"), QString());
        page.Blank->SaveData();
        EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("pojistne/uhrnVymerovacichZakladu")),
                  premiums ? QStringLiteral("40000") : QStringLiteral("(none)"));
        EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("platebniUdaje")), "(none)");
        EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("pracovnik")), "(none)");
        EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("@typPrehledu")), "S");
    }
}

// The name follows the key at each save. Clearing the key must remove a name saved earlier, and
// setting it again must bring the name back.
TEST(TPvpojBlank2016, TheOfficeNameIsWrittenBesideItsCode)
{
    TPvpojTestPage page(NewPvpojReport(0));
    auto& office = page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz"));
    office.SetKey(QStringLiteral("220"));
    page.Blank->SaveData();
    EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("okres/nazevOSSZ")), "Benešov");
    office.SetKey(QString());
    page.Blank->SaveData();
    EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("okres/nazevOSSZ")), "(none)");
    office.SetKey(QStringLiteral("220"));
    page.Blank->SaveData();
    EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("okres/nazevOSSZ")), "Benešov");
}

TEST(TPvpojBlank2016, ThePeriodMustLieInTheFormsMonths)
{
    struct TCase
    {
        int Row;
        const char* Month;
        const char* Year;
        QString Report;
    };
    // The cases sit on both sides of each limit: 1/2016 and 6/2019 pass on row 0, while 12/2015
    // and 7/2019 fail. Month and year count together, since 2019 alone would not decide. An empty
    // Report means that no message is expected.
    const QList<TCase> cases = {
        {0, "6", "2019", {}},
        {0, "1", "2016", {}},
        {0, "7", "2019", PeriodError},
        {0, "12", "2015", PeriodError},
        {1, "12", "2015", {}},
        {1, "1", "2016", PeriodWarning},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(QLatin1String(test.Month), QLatin1String(test.Year)).toStdString());
        TPvpojTestPage page(NewPvpojReport(test.Row));
        FillRegular(page);
        page.Type(QStringLiteral("edtMesic"), QLatin1String(test.Month));
        page.Type(QStringLiteral("edtRok"), QLatin1String(test.Year));
        EXPECT_EQ(page.Reports(), test.Report.isEmpty() ? QStringList() : QStringList{test.Report});
    }
    // For March 2031 a different message must stand in place of the form's period text, not beside
    // it. The size is asserted first because front() needs a non-empty list.
    TPvpojTestPage late(NewPvpojReport(0));
    FillRegular(late);
    late.Type(QStringLiteral("edtRok"), QStringLiteral("2031"));
    const QStringList reports = late.Reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_FALSE(reports.front().contains(QStringLiteral("Tento formulář")));
}

// The label shows the office name as soon as the key is set, without a save. FillRegular leaves
// the email empty, and that passes without a warning.
TEST(TPvpojBlank2015, AnEmailWithoutAtGetsAWarningAndTheOfficeItsName)
{
    TPvpojTestPage page(NewPvpojReport(1));
    FillRegular(page);
    EXPECT_EQ(page.Field<TBlankLabel>(QStringLiteral("lblNazevOsszValue")).Caption(), "Benešov");
    EXPECT_EQ(page.Reports(), QStringList());
    // This address has a dot but no "@", so the dot alone is not enough. The corrected address
    // below must make the warning go away on the same page.
    page.Type(QStringLiteral("edtKontaktEmail"), QStringLiteral("jan.novak"));
    EXPECT_EQ(page.Reports(),
              QStringList{QStringLiteral("Emailová adresa v položce Kontaktní pracovník - Email není vyplněna správně "
                                         "neobsahuje zavináč \"@\" nebo tečku \".\".")});
    page.Type(QStringLiteral("edtKontaktEmail"), QStringLiteral("jan@novak.cz"));
    EXPECT_EQ(page.Reports(), QStringList());
}
