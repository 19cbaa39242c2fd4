/*
 * Drives the report's main page and its employee page as a user would, typing into fields by name,
 * ticking marks and unlocking rows, then checks what reached the document and which messages the
 * page reports. Each test builds its page over its own report, new or loaded from XML text.
 * Amounts of section B are read from the document straight after typing, while employee lines are
 * read only after the page's SaveData. The messages come from Reports and are mostly compared as
 * whole texts. Two tests switch the process-wide default locale to Czech and put the former one
 * back at their end.
 */
#include "formengine/TBlankButton.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "tests/kinds/social/pvpoj/Pvpoj2025TestPage.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// These texts are looked up with contains or count on a string list, which match a whole message
// only, so a change of one character in the page's wording has to be repeated here.
const QString PeriodWarning = QStringLiteral(
    "Tento formulář je určen pouze pro období od 1.2025 (pro starší období použíjte odpovídající formulář).");
const QString DateWarning = QStringLiteral(
    "Datum vyplnění musí být vyšší než poslední den kalendářního měsíce za který je přehled podáván.");
const QString SectionDWarning = QStringLiteral(
    "Musí být vyplněny všechny položky oddílu D. Slevy na pojistném zaměstnanců nebo žádná z nich.");
// The table of report type rules spells this text out once more as a plain literal, so both places
// have to change together.
const QString BasesWarning = QStringLiteral(
    "Musí být vyplněna alespoň jedna z kolonek Vyměřovací základ zaměstnavatele (řádky 1, 3, 5)");

// The stored text; a field that is not saved empty leaves no element.
QString Stored(const TPvpojDocument2025& report, const QString& path)
{
    // Value2025 answers "(none)" for a missing element. Folding that into the empty string lets a
    // case expect "" whether the element is absent or present without text.
    const QString value = Value2025(report, path);
    return value == u"(none)" ? QString() : value;
}

// A page over a new report, its period and type set.
struct TFilledPage : TPvpoj2025MainPage
{
    // FillRegular runs in the constructor, so whatever a test types afterwards overrides a regular
    // report that already has values in rows 1 and 8.
    TFilledPage() : TPvpoj2025MainPage(NewPvpoj2025Report()) { FillRegular(); }
};

} // namespace

TEST(TPvpojBlank2025, SectionBIsComputedByTheYearsRatesAndStoredAtOnce)
{
    // Rows 1, 3 and 5 are typed and rows 2, 4 and 6 are computed from them. Row 7 sums those
    // three, and row 9 adds row 8 to row 7. An empty string stands for an empty row, which is not
    // the same as zero.
    struct TCase
    {
        const char* Year;
        const char* Base1;
        const char* Base3;
        const char* Base5;
        const char* Row2;
        const char* Row4;
        const char* Row6;
        const char* Row7;
        const char* Row9; // row 8 is 1 000
    };
    // The same base of 10 000 shows each rate: row 4 takes 28.8 percent in 2024 and 2025 and 29.8
    // in 2026; row 6 takes 26.8 percent up to 2025, then one point more each year until 29.8 in
    // 2028. Rounding up is done in each row before the sum, so three bases of 1 in 2030 give 1 + 1
    // + 1 = 3. Without a year only row 2 is computed, at 24.8 percent. Without any base rows 7 and
    // 9 stay empty, although row 8 holds 1 000.
    const QList<TCase> cases = {
        {"2025", "10001", "", "", "2481", "", "", "2481", "3481"}, // 2 480.248 up
        {"2025", "", "10000", "", "", "2880", "", "2880", "3880"},
        // The form's own rates serve a year before it too (warned of apart).
        {"2024", "", "10000", "", "", "2880", "", "2880", "3880"},
        {"2023", "", "", "10000", "", "", "2680", "2680", "3680"},
        {"2026", "", "10000", "", "", "2980", "", "2980", "3980"},
        {"2025", "", "", "10000", "", "", "2680", "2680", "3680"},
        {"2026", "", "", "10000", "", "", "2780", "2780", "3780"},
        {"2027", "", "", "10000", "", "", "2880", "2880", "3880"},
        {"2028", "", "", "10000", "", "", "2980", "2980", "3980"},
        {"2030", "1", "1", "1", "1", "1", "1", "3", "1003"},
        {"", "10000", "10000", "10000", "2480", "", "", "2480", "3480"},
        {"2025", "", "", "", "", "", "", "", ""},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(QLatin1String(test.Year), QLatin1String(test.Base1), QLatin1String(test.Base3),
                              QLatin1String(test.Base5))
                         .toStdString());
        TPvpoj2025MainPage page(NewPvpoj2025Report());
        // Every base first gets a value, so that a case with an empty base really clears a filled
        // field. This way the test also shows that a computed row empties again, not just that it
        // starts out empty.
        page.Type(QStringLiteral("edtZakladZamestnavateleA"), QStringLiteral("5"));
        page.Type(QStringLiteral("edtZakladZamestnavateleB"), QStringLiteral("5"));
        page.Type(QStringLiteral("edtZakladZamestnavateleC"), QStringLiteral("5"));
        // The year comes while the bases still hold 5 and the case's own bases come last, so the
        // results must reflect the new year together with the final bases.
        page.Type(QStringLiteral("edtRok"), QLatin1String(test.Year));
        page.Type(QStringLiteral("edtPojistneZamestnance"), QStringLiteral("1000"));
        page.Type(QStringLiteral("edtZakladZamestnavateleA"), QLatin1String(test.Base1));
        page.Type(QStringLiteral("edtZakladZamestnavateleB"), QLatin1String(test.Base3));
        page.Type(QStringLiteral("edtZakladZamestnavateleC"), QLatin1String(test.Base5));
        const TPvpojDocument2025& report = *page.Report;
        EXPECT_EQ(Stored(report, QStringLiteral("pojistne/pojistneZamestnavateleA")), test.Row2);
        EXPECT_EQ(Stored(report, QStringLiteral("pojistne/pojistneZamestnavateleB")), test.Row4);
        EXPECT_EQ(Stored(report, QStringLiteral("pojistne/pojistneZamestnavateleC")), test.Row6);
        // Rows 7 and 9 are read without the Stored helper, so the element must exist even when its
        // row is empty: "(none)" would fail against the expected "".
        EXPECT_EQ(Value2025(report, QStringLiteral("pojistne/pojistneZamestnavateleCelkem")), test.Row7);
        EXPECT_EQ(Value2025(report, QStringLiteral("pojistne/pojistneCelkem")), test.Row9);
        // The document's row 16 follows at once, and the page shows it.
        EXPECT_EQ(Value2025(report, QStringLiteral("pojistneUhrada")), test.Row9);
        // The expected text is a C string, so a first character of '\0' means an empty row 9, and
        // then the payment field must be empty as well.
        EXPECT_EQ(page.Field<TBlankNumberEdit>(QStringLiteral("edtPojistneUhrada")).IsFilled(),
                  *test.Row9 != '\0');
    }
}

TEST(TPvpojBlank2025, AnUnlockedRowKeepsItsValueAndTheRowsBelowFollowIt)
{
    TPvpoj2025MainPage page(NewPvpoj2025Report());
    page.Type(QStringLiteral("edtRok"), QStringLiteral("2025"));
    page.Type(QStringLiteral("edtZakladZamestnavateleA"), QStringLiteral("10000"));
    page.Type(QStringLiteral("edtPojistneZamestnance"), QStringLiteral("1000"));
    // Unlocking comes before typing. From here on row 7 is the user's 5 000 and no longer the 2
    // 480 computed from the base of 10 000.
    page.Unlock(QStringLiteral("edtPojistneZamestnavateleCelkem"));
    page.Type(QStringLiteral("edtPojistneZamestnavateleCelkem"), QStringLiteral("5000"));
    // Changing the base after the unlock is the point of the test: row 2 becomes 20 000 × 24.8
    // percent = 4 960, row 7 stays at 5 000, and row 9 is 5 000 + 1 000 = 6 000, not 5 960.
    page.Type(QStringLiteral("edtZakladZamestnavateleA"), QStringLiteral("20000"));
    const TPvpojDocument2025& report = *page.Report;
    EXPECT_EQ(Value2025(report, QStringLiteral("pojistne/pojistneZamestnavateleA")), "4960");
    EXPECT_EQ(Value2025(report, QStringLiteral("pojistne/pojistneZamestnavateleCelkem")), "5000");
    EXPECT_EQ(Value2025(report, QStringLiteral("pojistne/pojistneCelkem")), "6000");
    EXPECT_EQ(Value2025(report, QStringLiteral("pojistneUhrada")), "6000");
    // The unlocked state is kept in the document itself, in an attribute of the report named after
    // the field's path with the slash turned into an underscore.
    EXPECT_EQ(Value2025(report, QStringLiteral("@meta_locked_pojistne_pojistneZamestnavateleCelkem")), "no");
}

TEST(TPvpojBlank2025, ARegularReportFilledInFullIsReportedNothing)
{
    TFilledPage page;
    EXPECT_EQ(page.Reports(), QStringList());
    EXPECT_EQ(Value2025(*page.Report, QStringLiteral("okres/nazevOSSZ")), "Benešov");
    // The office's name depends on the chosen code. Once the code is cleared and the page saved,
    // the name's element has to be gone, or the report would name an office without its code.
    page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).SetKey(QString());
    page.Blank->SaveData();
    EXPECT_EQ(Value2025(*page.Report, QStringLiteral("okres/nazevOSSZ")), "(none)");
}

TEST(TPvpojBlank2025, EachSectionIsFilledByTheReportTypesRule)
{
    struct TCase
    {
        const char* Mark;
        const char* Field;
        const char* Text; // typed; empty clears the field
        // The complete message, because it is compared as a whole and not searched for as a part.
        const char* Report;
        // Among the reports, or not.
        bool Reported = true;
        // A computed field is checked only once the user unlocked it.
        bool Unlock = false;
    };
    const QList<TCase> cases = {
        {"mrkRadny", "edtCorrIdStorna", "ABC", "Položka Identifikátor opravovaného / stornovaného podání se v řádném "
                                               "přehledu nevyplňuje."},
        {"mrkOprava", "edtCorrIdStorna", "", "Položka Identifikátor opravovaného / stornovaného podání musí být v "
                                             "opravném přehledu vyplněna."},
        {"mrkStorno", "edtCorrIdStorna", "", "Položka Identifikátor opravovaného / stornovaného podání musí být ve "
                                             "storno přehledu vyplněna."},
        {"mrkOprava", "edtPoznamka", "", "Položka Poznámka musí být v opravném přehledu vyplněna."},
        {"mrkRadny", "edtPoznamka", "", "Položka Poznámka musí být v řádném přehledu vyplněna.", false},
        {"mrkStorno", "edtZakladZamestnavateleA", "10000",
         "Položka 1. Vyměřovací základ zaměstnavatele podle § 5a odst. 1 písm. a) se ve storno přehledu nevyplňuje."},
        {"mrkStorno", "edtPojistneZamestnance", "100",
         "Položka 8. Pojistné za zaměstnance se ve storno přehledu nevyplňuje."},
        {"mrkRadny", "edtPojistneZamestnance", "", "Položka 8. Pojistné za zaměstnance musí být v řádném přehledu "
                                                   "vyplněna."},
        {"mrkStorno", "edtSlevyZamestnancuPojistneSleva", "100",
         "Položka 15. Úhrn slev na pojistném zaměstnanců se ve storno přehledu nevyplňuje."},
        {"mrkStorno", "edtBankaCisloUctu", "123456789/0800",
         "Položka Číslo účtu se ve storno přehledu nevyplňuje."},
        {"mrkOprava", "edtBankaCisloUctu", "123456789/0800", "Položka Číslo účtu se v opravném přehledu nevyplňuje.",
         false},
        {"mrkStorno", "edtPojistneUhrada", "100", "Položka Pojistné k úhradě po odečtení slev se ve storno přehledu "
                                                 "nevyplňuje.", true, true},
        {"mrkRadny", "edtPojistneUhrada", "", "Položka Pojistné k úhradě po odečtení slev musí být v řádném přehledu "
                                              "vyplněna.", true, true},
        {"mrkOprava", "edtPojistneZamestnavateleCelkem", "", "Položka 7. Pojistné za zaměstnavatele celkem (údaj 2 + "
                                                             "údaj 4 + údaj 6) musí být v opravném přehledu vyplněna.",
         true, true},
        {"mrkStorno", "edtPojistneZamestnavateleB", "100", "Položka Pojistné zaměstnavatele podle § 5a odst. 1 písm. "
                                                           "b) se ve storno přehledu nevyplňuje.", true, true},
        {"mrkStorno", "edtSlevaZamestnavatelePojistneSleva", "100", "Položka 12. Sleva na pojistném zaměstnavatele se "
                                                                    "ve storno přehledu nevyplňuje.", true, true},
        {"mrkOprava", "edtZakladZamestnavateleA", "", "Musí být vyplněna alespoň jedna z kolonek Vyměřovací základ "
                                                      "zaměstnavatele (řádky 1, 3, 5)"},
    };
    // A fresh page for each case keeps the mark, the typed text and the unlocking of one case from
    // influencing the next.
    for (const TCase& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(test.Mark), QLatin1String(test.Field)).toStdString());
        TFilledPage page;
        page.Tick(QLatin1String(test.Mark));
        // This has to precede the typing. With an empty text the unlocked row then stays empty, as
        // row 7 does in a correction, although row 1 still holds a base to compute it from.
        if (test.Unlock)
            page.Unlock(QLatin1String(test.Field));
        page.Type(QLatin1String(test.Field), QString::fromUtf8(test.Text));
        const QStringList reports = page.Reports();
        // Expected messages contain Czech letters and are decoded as UTF-8; the mark and field
        // names are plain ASCII, so Latin-1 is enough for them.
        EXPECT_EQ(reports.contains(QString::fromUtf8(test.Report)), test.Reported) << reports.join(u'\n').toStdString();
    }
}

TEST(TPvpojBlank2025, ACancellationLeavesEveryRowEmptyAndNoMarkMakesEverythingOptional)
{
    // Only the mark changes here. The regular report's amounts stay in place, and the cancellation
    // must object to them.
    TFilledPage cancellation;
    cancellation.Tick(QStringLiteral("mrkStorno"));
    const QStringList reports = cancellation.Reports();
    // The typed rows 1 and 8 of the regular report; the rows computed from
    // them follow them and empty with them.
    for (const char* row : {"1. Vyměřovací základ zaměstnavatele podle § 5a odst. 1 písm. a)",
                            "8. Pojistné za zaměstnance"})
        EXPECT_TRUE(reports.contains(
            QStringLiteral("Položka %1 se ve storno přehledu nevyplňuje.").arg(QString::fromUtf8(row))))
            << row;
    // A cancellation has no bases to fill in, so the demand for at least one of them must not
    // appear beside the messages that forbid them.
    EXPECT_FALSE(reports.contains(BasesWarning));

    TPvpoj2025MainPage unmarked(NewPvpoj2025Report());
    // An identifier is typed because a regular report would reject it. With no type marked,
    // neither that rule nor those of the other types may apply.
    unmarked.Type(QStringLiteral("edtCorrIdStorna"), QStringLiteral("ABC"));
    const QStringList unmarkedReports = unmarked.Reports();
    EXPECT_TRUE(unmarkedReports.contains(QStringLiteral("E: Není označen Typ přehledu.")));
    // The messages of the type rules have this word between two spaces, as in "ve storno přehledu
    // nevyplňuje". The message about the missing type ends in "přehledu." with a full stop, so it
    // does not match.
    EXPECT_FALSE(unmarkedReports.join(u'\n').contains(QStringLiteral(" přehledu ")));
    EXPECT_FALSE(unmarkedReports.contains(BasesWarning));
}

TEST(TPvpojBlank2025, BasesAndSectionDAreCheckedAsAWhole)
{
    TFilledPage page;
    page.Type(QStringLiteral("edtZakladZamestnavateleA"), QString());
    EXPECT_TRUE(page.Reports().contains(BasesWarning));
    // One base of the three is enough, and it need not be the one that was filled before.
    page.Type(QStringLiteral("edtZakladZamestnavateleC"), QStringLiteral("100"));
    EXPECT_FALSE(page.Reports().contains(BasesWarning));

    page.Type(QStringLiteral("edtSlevyZamestnancuPocetZamestnancu"), QStringLiteral("2"));
    page.Type(QStringLiteral("edtSlevyZamestnancuUhrnVymerovacichZakladu"), QStringLiteral("40000"));
    // Two of the section's three fields are filled. The count of 1 also shows that the message is
    // given once for the section and not once per field.
    EXPECT_EQ(page.Reports().count(SectionDWarning), 1);
    page.Type(QStringLiteral("edtSlevyZamestnancuPojistneSleva"), QStringLiteral("400"));
    EXPECT_EQ(page.Reports().count(SectionDWarning), 0);
    page.Tick(QStringLiteral("mrkStorno"));
    // Section D is incomplete again, with two fields of three, but in a cancellation the message
    // must stay away.
    page.Type(QStringLiteral("edtSlevyZamestnancuPojistneSleva"), QString());
    EXPECT_EQ(page.Reports().count(SectionDWarning), 0);
}

TEST(TPvpojBlank2025, ThePeriodAndTheDateOfFillingAreChecked)
{
    struct TCase
    {
        const char* Month;
        const char* Year;
        const char* Filled;
        // These two flags share their names with the message constants above. In the loop the bare
        // name is the text and test.PeriodWarning is the expectation.
        bool PeriodWarning;
        bool DateWarning;
    };
    // The date must lie after the month's last day: for February 2025 the 28th is warned of and 1
    // March is not. A period before 2025 brings only the period's warning, even with a date as
    // early as 1.1.2024. With the date or the month empty there is nothing to compare, so neither
    // warning appears.
    const QList<TCase> cases = {
        {"12", "2024", "1.1.2024", true, false}, {"2", "2025", "28.2.2025", false, true},
        {"2", "2025", "1.3.2025", false, false}, {"1", "2025", "15.1.2025", false, true},
        {"2", "2025", "", false, false},         {"", "2025", "1.1.2025", false, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3")
                         .arg(QLatin1String(test.Month), QLatin1String(test.Year), QLatin1String(test.Filled))
                         .toStdString());
        TFilledPage page;
        page.Type(QStringLiteral("edtMesic"), QLatin1String(test.Month));
        page.Type(QStringLiteral("edtRok"), QLatin1String(test.Year));
        page.Type(QStringLiteral("edtDatumVyplneni"), QLatin1String(test.Filled));
        const QStringList reports = page.Reports();
        EXPECT_EQ(reports.contains(PeriodWarning), test.PeriodWarning) << reports.join(u'\n').toStdString();
        EXPECT_EQ(reports.contains(DateWarning), test.DateWarning) << reports.join(u'\n').toStdString();
    }
}

TEST(TPvpojZamestnanciBlank2025, PagesShowTheirLinesNumberedAndTheButtonOnTheLastOnly)
{
    QStringList bases;
    for (int i = 0; i < 46; ++i)
        bases << QString::number(100 + i);
    const PureRef<TPvpojDocument2025> report = LoadPvpoj2025Report(Pvpoj2025Text(EmployeeLines(bases)));
    TPvpoj2025EmployeePage first(report, 0);
    TPvpoj2025EmployeePage second(report, 1);
    EXPECT_EQ(first.Blank->Table().Lines().size(), 45);
    // An assertion that ends the test, since the checks below reach into the second page's only
    // line.
    ASSERT_EQ(second.Blank->Table().Lines().size(), 1);
    // The number is the caption of the first label among the line's controls. A line without a
    // label gives an empty string, which fails the comparison.
    const auto label = [](TPvpoj2025EmployeePage& page, int line) {
        for (TBlankItem* item : page.Blank->Table().Lines().at(line)->Controls.Items())
            if (auto* text = dynamic_cast<TBlankLabel*>(item))
                return text->Caption();
        return QString();
    };
    EXPECT_EQ(label(first, 0), "1");
    EXPECT_EQ(label(first, 44), "45");
    EXPECT_EQ(label(second, 0), "46");
    EXPECT_EQ(second.Cell(0, QStringLiteral("edtVymerovaciZaklad")).Text().remove(u' ').remove(QChar(0xA0)), "145");
    const auto button = [](TPvpoj2025EmployeePage& page) {
        return page.Blank->Box().findChild<TBlankButton*>(QStringLiteral("btnNewLine"))->IsVisible();
    };
    EXPECT_FALSE(button(first));
    EXPECT_TRUE(button(second));

    // A report without employees still has a first page, and the button must be visible there, or
    // no first line could be added from it.
    const PureRef<TPvpojDocument2025> empty = NewPvpoj2025Report();
    TPvpoj2025EmployeePage only(empty, 0);
    EXPECT_TRUE(only.Blank->Table().Lines().isEmpty());
    EXPECT_TRUE(button(only));
}

TEST(TPvpojZamestnanciBlank2025, ALineIsStoredInTemplateOrderAndRecomputesSectionC)
{
    // A default-constructed QLocale takes the current default, so it must be made before
    // setDefault to remember the former one. The Czech locale is needed for the decimal comma in
    // "7,125".
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const PureRef<TPvpojDocument2025> report = LoadPvpoj2025Report(Pvpoj2025Text(
        QStringLiteral("<slevaZamestnanci><zamestnanec meta_guid=\"{1}\"><poznamka/><duvodSlevy>A</duvodSlevy>"
                       "<prijmeni>Nováková</prijmeni></zamestnanec></slevaZamestnanci>")));
    TPvpoj2025EmployeePage page(report, 0);
    page.Type(0, QStringLiteral("edtJmeno"), QStringLiteral("jana"));
    page.Type(0, QStringLiteral("edtDatumNarozeni"), QStringLiteral("1.1.1985"));
    page.Type(0, QStringLiteral("edtVymerovaciZaklad"), QStringLiteral("30001"));
    page.Type(0, QStringLiteral("edtKratsiPracovniDoba"), QStringLiteral("7,125"));
    page.Blank->SaveData();
    // The children are listed in document order, so the comparison covers order, values and
    // absence at once. The surname moves ahead of the reason, the empty note disappears, "jana"
    // gains its capital, and 7,125 is rounded to two places and stored with a point as 7.13.
    const TXmlNode line = report->GetTableManager().GetLine(0);
    QStringList order;
    for (TXmlNode child = line.FirstChild(); child; child = child.NextSibling())
        order << child.NodeName() + u'=' + child.Text();
    EXPECT_EQ(order, QStringList({"jmeno=Jana", "prijmeni=Nováková", "datumNarozeni=1985-01-01",
                                  "vymerovaciZaklad=30001", "duvodSlevy=A", "kratsiPracovniDoba=7.13"}));
    // Reordering must not cost the line its own attributes.
    EXPECT_EQ(line.GetAttribute(QStringLiteral("meta_guid")), "{1}");
    // The discount is 5 percent of the bases: 30 001 gives 1 500.05, rounded up to 1 501.
    EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnavatele/pojistneSleva")), "1501");
    QLocale::setDefault(previous);
}

TEST(TPvpojZamestnanciBlank2025, TheShortTimeFollowsTheReasonAndTheBirthDateTheBirthNumber)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const PureRef<TPvpojDocument2025> report = LoadPvpoj2025Report(Pvpoj2025Text(
        QStringLiteral("<slevaZamestnanci><zamestnanec><jmeno>Jana</jmeno><prijmeni>Nováková</prijmeni>"
                       "<datumNarozeni>1985-01-02</datumNarozeni><vymerovaciZaklad>30000</vymerovaciZaklad>"
                       "<duvodSlevy>A</duvodSlevy></zamestnanec></slevaZamestnanci>")));
    TPvpoj2025EmployeePage page(report, 0);
    const QString shortTime = QStringLiteral("Kratší pracovní doba");
    // Counts the messages that contain the text anywhere, unlike the whole-message comparisons
    // elsewhere.
    const auto mentions = [](const QStringList& reports, const QString& text) {
        return reports.filter(text).size();
    };
    // The loaded line has reason A and no short working time, which is asked for once; with reason
    // G the same empty field is no longer mentioned.
    EXPECT_EQ(mentions(page.Reports(), shortTime), 1);
    dynamic_cast<TBlankDictionaryCombo&>(page.Cell(0, QStringLiteral("cbxDuvodSlevy"))).SetKey(QStringLiteral("G"));
    EXPECT_EQ(mentions(page.Reports(), shortTime), 0);

    // The first six digits, 850101, stand for 1 January 1985, one day before the birth date stored
    // in the line.
    page.Type(0, QStringLiteral("edtRodneCislo"), QStringLiteral("8501011002"));
    // Takes the Czech default set at the start, so the expected dates are written in that locale's
    // short format.
    const QLocale czech;
    const QString warning =
        QStringLiteral("Datum narození %1 neodpovídá datu v rodném čísle %2 (zkontrolujte oba údaje).")
            .arg(czech.toString(QDate(1985, 1, 2), QLocale::ShortFormat),
                 czech.toString(QDate(1985, 1, 1), QLocale::ShortFormat));
    EXPECT_TRUE(page.Reports().contains(warning)) << page.Reports().join(u'\n').toStdString();
    page.Type(0, QStringLiteral("edtDatumNarozeni"), QStringLiteral("1.1.1985"));
    // The trailing 0 is the first digit of a day written as 01, which limits the search to the
    // message that quotes the date and leaves out others that begin with the field's name.
    EXPECT_EQ(mentions(page.Reports(), QStringLiteral("Datum narození 0")), 0);
    QLocale::setDefault(previous);
}
