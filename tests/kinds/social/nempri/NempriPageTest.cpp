/*
 * Tests the 2017 NEMPRI sheets through their controls: the decisive period with its table and
 * totals, the fields that depend on other answers, the decision number, the sum commands and
 * tables longer than the sheet. A test loads a complete or empty form, types or ticks, and
 * compares the reports. Where storage matters it calls SaveData first and then reads the document,
 * since typed values are looked up there after a save. PeriodReports does this for the table of
 * period cases, with Months writing its longer row lists.
 */
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/social/nempri/NempriTestPage.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <gtest/gtest.h>

namespace {

// A decisive period that brings no report: one month, one row, and totals equal to that row (25000
// and 0). Put into the complete form, it leaves the rules on the other fields as the sole source
// of reports.
const QString January = QStringLiteral(
    "<rozhodneObdobiOd>2016-01-01</rozhodneObdobiOd><rozhodneObdobiDo>2016-01-31</rozhodneObdobiDo><polozky>"
    "<polozka><kalendarniMesic>1</kalendarniMesic><kalendarniRok>2016</kalendarniRok><zapocitatelnyPrijem>25000"
    "</zapocitatelnyPrijem><vylouceneDny>0</vylouceneDny></polozka></polozky><zapocitatelnyPrijemCelkem>25000"
    "</zapocitatelnyPrijemCelkem><vylouceneDnyCelkem>0</vylouceneDnyCelkem>");

// The 13 comes from 15.3.2016 to 14.3.2017. That is one year in days, but it touches the calendar
// months 3/2016 to 3/2017, and both ends count.
const QString Period = QStringLiteral("Rozhodné období může mít délku maximálně 12 kalendářních měsíců (nyní "
                                      "zadané rozmezí od-do rozhodného období je 13 měsíců).");
// Two fillings are accepted: both totals without the probable income, or the probable income
// alone. One total alone, none of the three, and all three together each bring this text.
const QString Totals = QStringLiteral("Musí být vyplněny obě položky Započitatelný příjem celkem a Vyloučené dny "
                                      "celkem nebo jen položka Pravděpodobná výše příjmu.");

// The page of a complete form with the decisive period and its totals
// ("" leaves a total empty).
struct TPeriodCase
{
    const char* Name;
    // Dates are written as a user types them, day first and without leading zeros, because they go
    // through the edit fields.
    const char* From;
    const char* To;
    // Rows "month/year/income/days", ";"-separated; a row "" is empty.
    const char* Rows;
    const char* Income;
    const char* Days;
    const char* Probable;
    // The whole list in order. An empty list means that the case must pass without a report.
    QStringList Expected;
};

// Starts from a complete form without a period and types the period, rows and totals in the order
// of the sheet. Each call loads its own document, so no case sees the rows of another.
QStringList PeriodReports(const TPeriodCase& test)
{
    TNempriTestPage page(LoadNempriDocument(NempriFile(NempriCompleteForm())));
    page.Type(QStringLiteral("edtRozhodneObdobiOd"), QLatin1String(test.From));
    page.Type(QStringLiteral("edtRozhodneObdobiDo"), QLatin1String(test.To));
    // split keeps empty parts. "1/2016/100/0;;3/2016/100/0" therefore gives three rows with an
    // empty one in the middle, and the third stays at index 2.
    const QStringList rows = QString::fromUtf8(test.Rows).split(u';');
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells = rows[i].split(u'/');
        // An empty row splits into one cell, not four, and is skipped without moving the rows
        // after it. "2/2016//0" still has four cells, the third empty, and so is typed as a
        // half-filled row.
        if (cells.size() == 4)
            page.Row(i, cells[0], cells[1], cells[2], cells[3]);
    }
    page.Type(QStringLiteral("edtZapocPrijemCelkem"), QLatin1String(test.Income));
    page.Type(QStringLiteral("edtVyloucDnyCelkem"), QLatin1String(test.Days));
    page.Type(QStringLiteral("edtPravVysePrijmu"), QLatin1String(test.Probable));
    return page.Reports();
}

// Writes one row for each month from first to last, both included, with no excluded days.
// Months(1, 2, 2017) gives "1/2017/1000/0;2/2017/1000/0". A first month after the last gives an
// empty text.
QString Months(int first, int last, int year, const char* income = "1000")
{
    QStringList rows;
    for (int month = first; month <= last; ++month)
        rows << QStringLiteral("%1/%2/%3/0").arg(month).arg(year).arg(QLatin1String(income));
    return rows.join(u';');
}

} // namespace

// The base case for the rest: when this one reports something, the expected lists of the other
// tests cannot be relied on either.
TEST(TNempriBlank2017, ACompleteFormReportsNothing)
{
    TNempriTestPage page(LoadNempriDocument(NempriFile(NempriCompleteForm())));
    page.Type(QStringLiteral("edtRozhodneObdobiOd"), QStringLiteral("1.1.2016"));
    page.Type(QStringLiteral("edtRozhodneObdobiDo"), QStringLiteral("31.1.2016"));
    page.Row(0, QStringLiteral("1"), QStringLiteral("2016"), QStringLiteral("25000"), QStringLiteral("3"));
    page.Type(QStringLiteral("edtZapocPrijemCelkem"), QStringLiteral("25000"));
    page.Type(QStringLiteral("edtVyloucDnyCelkem"), QStringLiteral("3"));
    EXPECT_EQ(page.Reports(), QStringList());
}

// The checks run from the dates through the rows to the totals, and a failure ends them. The case
// with 13 months shows it: its totals are empty too, yet the length of the period is the sole
// report.
TEST(TNempriBlank2017, TheDecisivePeriodIsCheckedStepByStepAndStopsAtTheFirstFailure)
{
    const QString twelve = Months(1, 10, 2016);
    // The cases hold bare pointers into these two byte arrays, so the arrays must be named
    // variables that outlive the list. The first has ten rows of 1000, which makes the total of
    // 10000.
    const QByteArray tenRows = twelve.toUtf8();
    // Twelve rows, from 3/2016 to 2/2017, for a period of 13 calendar months. The length is
    // reported before the number of rows is compared.
    const QByteArray thirteen = (Months(3, 12, 2016) + u';' + Months(1, 2, 2017)).toUtf8();
    // A full calendar year may have fewer rows than months: ten rows pass from 1.1. to 31.12.2016,
    // but from 2.1.2016 the same ten are reported against 12 months. Excluded days are limited by
    // the real month, so 31 is too many for 2/2016 with its 29 days. Sums have to be exact: 49999
    // does not pass for 50000. The last case adds 3000000000 twice, and 6000000000 no longer fits
    // into 32 bits.
    const QList<TPeriodCase> cases = {
        {"calendar year with 10 rows", "1.1.2016", "31.12.2016", tenRows.constData(), "10000", "0", "", {}},
        {"not a calendar year",
         "2.1.2016",
         "31.12.2016",
         tenRows.constData(),
         "10000",
         "0",
         "",
         {"Počet vyplněných řádků tabulky (10) neodpovídá počtu kalendářních měsíců (12) v rozhodném období."}},
        {"13 months stop there", "15.3.2016", "14.3.2017", thirteen.constData(), "", "", "", {Period}},
        {"dates reversed",
         "1.2.2016",
         "31.1.2016",
         "",
         "",
         "",
         "",
         {"Položka Rozhodne období do nemůže mít starší datum než Rozhodné období od."}},
        {"empty row between",
         "1.1.2016",
         "31.3.2016",
         "1/2016/100/0;;3/2016/100/0",
         "200",
         "0",
         "",
         {"Prázdné řádky mohou být jen na konci tabulky."}},
        {"half-filled row",
         "1.1.2016",
         "29.2.2016",
         "1/2016/100/0;2/2016//0",
         "200",
         "0",
         "",
         {"Na řádku musí být vyplněny všechny položky."}},
        {"month outside",
         "1.1.2016",
         "29.2.2016",
         "1/2016/100/0;3/2016/100/0",
         "200",
         "0",
         "",
         {"Kalendářní měsíc řádku (3/2016) není v rozmezí od-do zadaného rozhodného období."}},
        {"two rows for 2/2016",
         "1.1.2016",
         "31.3.2016",
         "2/2016/100/0;1/2016/100/0;2/2016/100/0",
         "300",
         "0",
         "",
         {"Řádek pro kalendářní měsíc 2/2016 je již dříve v tabulce vyplněn (v tabulce nemůže být více řádku pro "
          "stejný měsíc)."}},
        {"31 days in 2/2016",
         "1.2.2016",
         "29.2.2016",
         "2/2016/100/31",
         "100",
         "31",
         "",
         {"Zadaný počet vyloučených dnů (31) nemůže být větší než počet dnů v měsíci 2/2016 (29)."}},
        {"nothing of the totals", "1.1.2016", "31.1.2016", "1/2016/100/0", "", "", "", {Totals}},
        {"income total alone", "1.1.2016", "31.1.2016", "1/2016/100/0", "100", "", "", {Totals}},
        {"all three totals", "1.1.2016", "31.1.2016", "1/2016/100/0", "100", "0", "100,00", {Totals}},
        {"probable income alone", "1.1.2016", "31.1.2016", "1/2016/100/0", "", "", "100,00", {}},
        {"income total differs",
         "1.1.2016",
         "31.1.2016",
         "1/2016/49999/0",
         "50000",
         "0",
         "",
         {"Zadaná hodnota položky Započitatelný příjem celkem (50000) neodpovídá součtu řádků (49999)."}},
        {"days total differs",
         "1.1.2016",
         "31.1.2016",
         "1/2016/100/2",
         "100",
         "3",
         "",
         {"Zadaná hodnota položky Vyloučené dny celkem (3) neodpovídá součtu řádků (2)."}},
        {"sum past 32 bits",
         "1.1.2016",
         "29.2.2016",
         "1/2016/3000000000/0;2/2016/3000000000/0",
         "6000000000",
         "0",
         "",
         {}},
    };
    for (const TPeriodCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(PeriodReports(test), test.Expected);
    }
}

// Each rule is tried by a few ticks and one typed field on a form that is otherwise complete. Some
// cases leave a required field empty, others fill a field that the answers rule out.
TEST(TNempriBlank2017, FillingRulesFollowTheAnswers)
{
    struct TCase
    {
        const char* Name;
        QStringList Ticks;
        // A case always types into one field. Where the tick alone matters, this is edtPoznamka
        // with an empty text, which adds no report of its own.
        const char* Field;
        const char* Text;
        QStringList Expected;
    };
    // The complete form is for maternity benefit, so ticking sickness makes its decision number
    // required, and ticking abroad as well lifts that again. A care number typed on a sickness
    // form brings two reports: the sickness number is still missing, and the care number does not
    // belong there.
    const QList<TCase> cases = {
        {"R1 sickness needs its decision",
         {"mrkDruhDavkyNEM"},
         "edtCisloPotvrzeniNEM",
         "",
         {"Povinná položka Číslo rozhodnutí o dočasné pracovní neschopnosti není vyplněna."}},
        {"R1 abroad makes it optional", {"mrkDruhDavkyNEM", "mrkZahranicni"}, "edtCisloPotvrzeniNEM", "", {}},
        {"R1 care's decision stays empty on sickness",
         {"mrkDruhDavkyNEM"},
         "edtCisloPotvrzeniOCR",
         "1234567",
         {"Povinná položka Číslo rozhodnutí o dočasné pracovní neschopnosti není vyplněna.",
          "Položka Číslo rozhodnutí o potřebě ošetřování se vyplňuje pouze pro ošetřovné."}},
        {"R2 worked asks for hours",
         {"mrkPracovalA"},
         "edtPocetOdpracovanychHodin",
         "",
         {"Povinná položka Odpracované hodiny není vyplněna.", "Povinná položka Délka směny není vyplněna."}},
        {"R2 not worked forbids them",
         {"mrkPracovalN"},
         "edtPracovniDoba",
         "8",
         {"Položka Délka směny se vyplňuje jen pokud zaměstnanec pracoval v den vzniku sociální události."}},
        {"R3 pension kind", {"mrkPobiraDuchodA"}, "edtPoznamka", "", {"Povinná položka Druh důchodu není vyplněna."}},
        {"R4 birth of the child",
         {"mrkNastupujePPMN"},
         "edtNarozeniDitete",
         "1.1.2015",
         {"Položka Narození dítěte se vyplňuje jen když pojištěnka nastupuje na peněžitou pomoc v mateřství."}},
        {"R5 transfer date",
         {"mrkPrevedenaNaJinouPraciA"},
         "edtPoznamka",
         "",
         {"Povinná položka Datum převedení na jinou práci není vyplněna."}},
        {"R6 leave dates",
         {},
         "edtVolnoBezNahradyOd",
         "1.1.2016",
         {"Položka Volno bez náhrady od se vyplňuje jen pokud má zaměstnanec v době vzniku pracovní neschopnosti "
          "(péče) volno bez náhrady příjmu."}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Loaded anew for each case, since a tick left from the case before would change which
        // fields are required.
        TNempriTestPage page(LoadNempriDocument(NempriFile(NempriCompleteForm(January))));
        for (const QString& mark : test.Ticks)
            page.Tick(mark);
        // Typed after the ticks, so the field is filled or emptied with the answers already in
        // place.
        page.Type(QLatin1String(test.Field), QLatin1String(test.Text));
        EXPECT_EQ(page.Reports(), test.Expected);
    }
}

TEST(TNempriBlank2017, TheDecisionNumberFollowsTheBenefitIntoTheFormAndOutOfIt)
{
    // The complete form has no decision number, so one is put in just before the office code. The
    // form stays a maternity one.
    const QString ppm = NempriCompleteForm().replace(QStringLiteral("<kodOSSZ>"),
                                               QStringLiteral("<cisloPotvrzeni>EA1234567</cisloPotvrzeni><kodOSSZ>"));
    TNempriTestPage page(LoadNempriDocument(NempriFile(ppm)));
    // A maternity form's number shows in the sickness field, where R1 wants
    // it gone.
    EXPECT_EQ(page.Field<TBlankCustomEdit>(QStringLiteral("edtCisloPotvrzeniNEM")).Text(), "EA1234567");
    EXPECT_TRUE(page.Reports().contains(
        QStringLiteral("Položka Číslo rozhodnutí o dočasné pracovní neschopnosti se vyplňuje pouze pro nemocenské.")));
    page.Blank->SaveData();
    // The number does not survive the save, because on a maternity form neither the sickness nor
    // the care field may supply it.
    EXPECT_EQ(page.Value(QStringLiteral("dokument/cisloPotvrzeni")), "");

    // The angle brackets limit the change to an element whose whole text is PPM. Without them,
    // names such as nastupujePPM would be changed too. replace works in place, so a copy is taken
    // and the maternity text stays as it was.
    const QString care = QString(ppm).replace(QStringLiteral(">PPM<"), QStringLiteral(">OCR<"));
    TNempriTestPage carePage(LoadNempriDocument(NempriFile(care)));
    EXPECT_EQ(carePage.Field<TBlankCustomEdit>(QStringLiteral("edtCisloPotvrzeniOCR")).Text(), "EA1234567");
    // There is one element in the file but two fields on the sheet. The benefit decides which
    // field shows the number, and the other has to stay empty.
    EXPECT_EQ(carePage.Field<TBlankCustomEdit>(QStringLiteral("edtCisloPotvrzeniNEM")).Text(), "");
    carePage.Type(QStringLiteral("edtCisloPotvrzeniOCR"), QStringLiteral("ok7654321"));
    carePage.Blank->SaveData();
    // Typed in small letters and saved in capitals: "ok7654321" becomes "OK7654321".
    EXPECT_EQ(carePage.Value(QStringLiteral("dokument/cisloPotvrzeni")), "OK7654321");
    EXPECT_EQ(carePage.Value(QStringLiteral("dokument/nazevOSSZ")), "Benešov");
    EXPECT_NE(carePage.Value(QStringLiteral("potvrzeniZamestnavatele")), "(none)");
}

TEST(TNempriBlank2017, NotAStudentAnswersTheHolidayQuestionOnlyWhenItIsOpen)
{
    // An empty form leaves both questions open, which the first half of the test needs. With a
    // holiday answer already in the file, nothing could be filled in.
    TNempriTestPage page(LoadNempriDocument(NempriFile(QStringLiteral("<datovaVeta/>"))));
    auto& notStudent = page.Field<TBlankMark>(QStringLiteral("mrkJeStudentemN"));
    notStudent.SetChecked(true);
    // Called directly, so the test covers what the answer leads to and not how a click gets there.
    page.Blank->StudentAnswered();
    EXPECT_TRUE(page.Field<TBlankMark>(QStringLiteral("mrkSpadaDoPrazdninN")).Checked());

    page.Tick(QStringLiteral("mrkSpadaDoPrazdninA"));
    // The same call for the same "not a student" answer, now with the holiday question answered
    // yes. The user's answer stays and the no is not ticked over it.
    page.Blank->StudentAnswered();
    EXPECT_TRUE(page.Field<TBlankMark>(QStringLiteral("mrkSpadaDoPrazdninA")).Checked());
    EXPECT_FALSE(page.Field<TBlankMark>(QStringLiteral("mrkSpadaDoPrazdninN")).Checked());
}

TEST(TNempriBlank2017, SumCommandsFillTheTotalsOrTellWhyNot)
{
    TNempriTestPage page(LoadNempriDocument(NempriFile(NempriCompleteForm())));
    // Two incomes of 3000000000 make 6000000000, beyond what 32 bits can hold. The days 2 and 1
    // make 3, so the two sums cannot be taken for each other.
    page.Row(0, QStringLiteral("1"), QStringLiteral("2016"), QStringLiteral("3000000000"), QStringLiteral("2"));
    page.Row(1, QStringLiteral("2"), QStringLiteral("2016"), QStringLiteral("3000000000"), QStringLiteral("1"));
    // Ctrl+G on a total field runs its menu's sum.
    for (const char* total : {"edtZapocPrijemCelkem", "edtVyloucDnyCelkem"}) {
        auto& field = page.Field<TBlankNumberEdit>(QLatin1String(total));
        // The field is selected before the key is sent to it. Consumed means that the field used
        // the key itself and did not pass it on.
        page.Blank->Box().SelectControl(&field);
        EXPECT_EQ(field.KeyPressed(Qt::Key_G, Qt::ControlModifier), TBlankKeyAction::Consumed);
    }
    EXPECT_EQ(page.Field<TBlankNumberEdit>(QStringLiteral("edtZapocPrijemCelkem")).GetAsInteger(), 6000000000LL);
    EXPECT_EQ(page.Field<TBlankNumberEdit>(QStringLiteral("edtVyloucDnyCelkem")).GetAsInteger(), 3);

    // Emptying one income while its row stays filled makes the sum impossible. The row keeps its
    // month, year and days, so it does not count as an empty one.
    page.Row(1, QStringLiteral("2"), QStringLiteral("2016"), QString(), QStringLiteral("1"));
    QString shown;
    // Set up before SumIncome, because the message appears during that call. The handler notes the
    // text and closes the dialog, which lets the command return. It writes to shown by reference,
    // so shown must live until then.
    WhenShown([&shown](TMessageDialog& dialog) {
        shown = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrOk);
    });
    page.Blank->SumIncome();
    EXPECT_TRUE(shown.contains(QStringLiteral("Součet nelze provést"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Započitatelný příjem"))) << shown.toStdString();
    // A refused sum leaves the field alone: the total is still the one from the first run, neither
    // cleared nor set to the sum of the filled rows.
    EXPECT_EQ(page.Field<TBlankNumberEdit>(QStringLiteral("edtZapocPrijemCelkem")).GetAsInteger(), 6000000000LL);
}

TEST(TNempriBlank2017, RowsBeyondTheTwelfthSurviveASaveWithOneWarning)
{
    QString rows = QStringLiteral("<rozhodneObdobiOd>2016-01-01</rozhodneObdobiOd><rozhodneObdobiDo>2016-12-31"
                                  "</rozhodneObdobiDo><polozky>");
    // Months 1 to 12 belong to 2016, and the thirteenth row becomes 1/2017. It differs from the
    // others in its year, by which it is recognised after the save.
    for (int month = 1; month <= 13; ++month)
        rows += QStringLiteral("<polozka><kalendarniMesic>%1</kalendarniMesic><kalendarniRok>%2</kalendarniRok>"
                               "<zapocitatelnyPrijem>100</zapocitatelnyPrijem><vylouceneDny>0</vylouceneDny>"
                               "</polozka>")
                    .arg(month > 12 ? 1 : month)
                    .arg(month > 12 ? 2017 : 2016);
    // The total is 1200, twelve rows of 100, and not 1300. The row beyond the sheet is neither
    // added to the sum nor reported as outside the period, so a single warning remains.
    rows += QStringLiteral("</polozky><zapocitatelnyPrijemCelkem>1200</zapocitatelnyPrijemCelkem>"
                           "<vylouceneDnyCelkem>0</vylouceneDnyCelkem>");
    TNempriTestPage page(LoadNempriDocument(NempriFile(NempriCompleteForm(rows))));
    const QStringList reports = page.Reports();
    // ASSERT stops the test here, since first() below needs a list that is not empty.
    ASSERT_EQ(reports.size(), 1) << reports.join(u'\n').toStdString();
    EXPECT_TRUE(reports.first().startsWith(QStringLiteral("Tabulka rozhodného období obsahuje 13 řádků")));
    page.Blank->SaveData();
    const QList<TXmlNode> saved =
        page.Location->GetNode().SelectNodes(QStringLiteral("rozhodneObdobi/polozky/polozka"));
    // All thirteen rows are still there although the sheet shows twelve. The last is still the one
    // of 2017, so it was neither lost nor overwritten by a visible row.
    ASSERT_EQ(saved.size(), 13);
    EXPECT_EQ(XmlGetText(saved.last(), QStringLiteral("kalendarniRok")), "2017");
    // Showing the same form again has to give the same single warning. The comparison fails if it
    // were added a second time or were missing after the save.
    page.Blank->ShowLocation(page.Location.get());
    EXPECT_EQ(page.Reports(), reports);
}
