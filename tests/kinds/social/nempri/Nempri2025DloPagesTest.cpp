/*
 * Checks pages 2 and 3 of the long-term care form against forms built as XML text. The helpers
 * compose the event marks, the tables of periods and the two blocks that hold them; a test loads
 * the result into a page, then reads its reports, its saved values or the positions of its
 * controls. Two things run through the tests: reports depend on the marks stored in the form, and
 * the layout must follow tables that gain and lose lines. A page works on its own form, so a
 * change made there shows in that page's next check.
 */
#include "formengine/TBlankSection.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/social/nempri/TNempriPages2025.h"
#include "tests/kinds/social/nempri/Nempri2025Page.h"
#include "tests/support/gui/WhenDialogShown.h"

namespace {

using TDloPage = TNempri2025Page<TNempriDloBlank2025>;
using TDlo2Page = TNempri2025Page<TNempriDlo2Blank2025>;

// The event marks as the front page saves them.
QString Events(bool start, bool duration, bool end)
{
    // The name stands in both tags because arg replaces each occurrence of %1.
    const auto mark = [](const char* name, bool set) {
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), set ? u"true" : u"false");
    };
    return mark("dloVznik", start) + mark("dloTrvani", duration) + mark("dloUkonceni", end);
}

// Gives one-day periods on consecutive days of March 2025: count 2 from day 9 makes 2025-03-09 and
// 2025-03-10, padded to two digits. The last day, firstDay + count - 1, must not pass 31 or the
// text is no date. A count of 0 leaves out the list element altogether rather than writing an
// empty one.
QString Obdobi(const char* list, int count, int firstDay = 1)
{
    QString rows;
    for (int i = 0; i < count; ++i)
        rows += QStringLiteral("<obdobi><od>2025-03-%1</od><do>2025-03-%1</do></obdobi>")
                    .arg(firstDay + i, 2, 10, QLatin1Char('0'));
    return count ? QStringLiteral("<%1>%2</%1>").arg(QLatin1String(list), rows) : QString();
}

// A long-term care form: the marks, the claim's and the grounds' elements.
QString DloForm(const QString& events, const QString& claim, const QString& grounds)
{
    // One arg call fills all three places at once, so a percent sign inside a part is not taken
    // for a place to fill.
    return Nempri2025Form("DLO", QStringLiteral("<dlo>%1<zadostODavku>%2</zadostODavku>"
                                                "<podkladyProVyplatDavky>%3</podkladyProVyplatDavky></dlo>")
                                     .arg(events, claim, grounds));
}

// Sets up the answer before running the action, then closes the dialog with mrOk so that the
// action can go on. If no dialog comes up the result stays empty, and a caller looking for a
// message text fails. The handler writes to a local variable, so the dialog has to appear while
// the action runs.
QString ShownMessage(const std::function<void()>& action)
{
    QString shown;
    WhenShown([&shown](TMessageDialog& dialog) {
        shown = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrOk);
    });
    action();
    return shown;
}

void FillLine(const TBlankTableLine& line, const QString& from, const QString& to)
{
    const QStringList texts{from, to};
    int column = 0;
    // Controls that are not edits are passed over without using up a text, and the third and later
    // edits are left alone. The column is advanced as the text is taken, so from goes to the first
    // edit and to goes to the second.
    for (TBlankItem* control : line.Controls.Items())
        if (auto* edit = dynamic_cast<TBlankCustomEdit*>(control); edit && column < 2) {
            edit->SetText(texts.at(column++));
            edit->CommitEdit();
        }
}

int Bottom(const TBlankItem& item)
{
    return item.Top() + item.Height();
}

} // namespace

// The days off hold ten lines: the eleventh is refused with the table's
// message and the ten are saved.
TEST(TNempriDlo2Blank2025, TheDaysOffHoldTenLines)
{
    TDlo2Page page(DloForm(Events(false, true, false), {}, Obdobi("pracovniVolno", 10)));
    auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblPracovniVolno"));
    ASSERT_EQ(table.GetLineCount(), 10);
    // The handler is called directly instead of clicking, with the button itself as the sender.
    auto& append = page.Field<TBlankButton>(QStringLiteral("btnPracovniVolnoNewLine"));
    EXPECT_TRUE(ShownMessage([&] { append.OnClick(&append); }).contains(QStringLiteral("Více řádků už nelze přidat.")));
    EXPECT_EQ(table.GetLineCount(), 10);
    // The count below is taken from the form's XML, not from the table, so the page has to be
    // saved first.
    page.Blank->SaveData();
    EXPECT_EQ(page.Form().SelectNodes(QStringLiteral("davka/dlo/podkladyProVyplatDavky/pracovniVolno/obdobi")).size(),
              10);
}

// The rules read the event marks as saved in the form, with the page's
// answers and tables.
TEST(TNempriDlo2Blank2025, TheThirdPageReportsByTheSavedEventMarks)
{
    const QString daysOffOnlyLater = QStringLiteral("Vyplňuje se jen při trvání nebo ukončení sociální události.");
    const QString daysOffNeeded = QStringLiteral("Tabulka Pracovní volno musí být vyplněna pokud je označeno, že "
                                                 "zaměstnanec čerpal pracovní volno.");
    const QString scheduleExtra = QStringLiteral("Tabulka Rozvrh směn se vyplňuje jen pokud je označeno, že "
                                                 "zaměstnanec měl naplánované směny.");
    const QStringList lastDay{QStringLiteral("Opětovně zahájil zaměstnání dne"),
                              QStringLiteral("Počet odpracovaných hodin poslední den péče"),
                              QStringLiteral("Pracovní doba posledního dne péče")};
    struct TCase
    {
        const char* Name;
        QString Form;
        QStringList Present;
        QStringList Absent;
    };
    // Both lists are made from the same three field names, so a case can demand one kind of report
    // and rule out the other for the very same fields.
    QStringList missingLastDay;
    QStringList extraLastDay;
    for (const QString& field : lastDay) {
        missingLastDay << QStringLiteral("Povinná položka %1 není vyplněna.").arg(field);
        extraLastDay << QStringLiteral("Položka %1 se vyplňuje jen při ukončení sociální události.").arg(field);
    }
    // Values for the three fields of the last day. Whether they are welcome depends on the marks
    // alone: with the end marked they raise no report, with only the duration marked each raises
    // the extra one.
    const QString filledLastDay = QStringLiteral("<pracovniDobaPoslDenPD>8</pracovniDobaPoslDenPD>"
                                                 "<pocetOdpracHodinPoslDenPD>2.5</pocetOdpracHodinPoslDenPD>"
                                                 "<datumNavratDoPrace>2025-03-20</datumNavratDoPrace>");
    // In the first case the answer yes comes with an empty table, so two reports are due together:
    // the table is missing, and the question does not belong to a start at all. In the last case
    // it is the other way round, as two shifts are filled although the answer is no.
    const QList<TCase> cases = {
        {"start only, days off answered yes",
         DloForm(Events(true, false, false), QStringLiteral("<jeStridani>false</jeStridani>"),
                 QStringLiteral("<maVolno>true</maVolno>")),
         {daysOffOnlyLater, daysOffNeeded},
         missingLastDay},
        {"end only, the last day left empty", DloForm(Events(false, false, true), {}, {}), missingLastDay,
         extraLastDay},
        {"end only, the last day filled", DloForm(Events(false, false, true), {}, filledLastDay), {},
         missingLastDay + extraLastDay},
        {"duration only, the last day filled", DloForm(Events(false, true, false), {}, filledLastDay), extraLastDay,
         missingLastDay},
        {"a schedule answered no",
         DloForm(Events(false, true, false), {},
                 QStringLiteral("<planovaneSmeny>false</planovaneSmeny>") + Obdobi("seznamRozvrhuSmen", 2)),
         {scheduleExtra},
         {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TDlo2Page page(test.Form);
        const QStringList reports = page.Reports();
        for (const QString& report : test.Present)
            EXPECT_TRUE(reports.contains(report)) << report.toStdString() << "\n" << reports.join(u'\n').toStdString();
        // The absent reports matter as much as the present ones: an end without the last day must
        // say that the fields are missing, not that they are superfluous.
        for (const QString& report : test.Absent)
            EXPECT_FALSE(reports.contains(report)) << report.toStdString();
    }
}

// The footers keep 20 points below the tables they follow while lines come
// and go, the sections fit their tables, the page grows with its content and
// is never lower than 1,000 points; the days off keep their values when they
// move.
TEST(TNempriDlo2Blank2025, TheFootersFollowTheTablesAndThePageGrows)
{
    // The single day off is 15 March so that its text can be recognised after every move of the
    // table.
    TDlo2Page page(DloForm(Events(false, true, false), {}, Obdobi("pracovniVolno", 1, 15)));
    auto& schedule = page.Blank->RozvrhSmen();
    auto& worked = page.Blank->PraceVeDnech();
    auto& daysOff = page.Blank->PracovniVolno();
    auto& pageItem = page.Field<TBlankItem>(QStringLiteral("Page"));
    const auto& upper = page.Field<TBlankItem>(QStringLiteral("secMaVolno"));
    const auto& lower = page.Field<TBlankItem>(QStringLiteral("edtDatumNavratDoPrace"));
    const auto& contact = page.Field<TBlankItem>(QStringLiteral("frmKontakt"));
    const auto& daysOffTable = daysOff.Lines().Table();
    // The references are taken once and the positions read anew on each call, so the same checks
    // serve after any change of lines. The upper footer hangs below whichever of the two tables
    // reaches lower: with bottoms at 300 and 420 and a distance of 20 it must stand at 440.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const int tablesBottom = std::max(Bottom(schedule.Lines().Table()), Bottom(worked.Lines().Table()));
        EXPECT_EQ(upper.Top(), tablesBottom + TNempriDlo2Blank2025::FooterDistance);
        EXPECT_GT(daysOffTable.Top(), upper.Top());
        EXPECT_EQ(lower.Top(), Bottom(daysOffTable) + TNempriDlo2Blank2025::FooterDistance);
        EXPECT_GT(contact.Top(), lower.Top());
        EXPECT_GE(pageItem.Height(), TNempriDlo2Blank2025::MinPageHeight);
        EXPECT_GT(pageItem.Height(), Bottom(contact));
        const std::pair<const TBlankDynamicTable*, const char*> sections[] = {
            {&schedule.Lines().Table(), "secRozvrhSmen"},
            {&worked.Lines().Table(), "secPraceVeDnech"},
            {&daysOffTable, "secPracovniVolno"}};
        for (const auto& [table, section] : sections) {
            const auto& border = page.Field<TBlankSection>(QLatin1String(section));
            EXPECT_LT(border.Top(), table->Top()) << section;
            EXPECT_GT(Bottom(border), Bottom(*table)) << section;
        }
        // Guards the front() below, which must not be called on an empty table; a failure here
        // leaves the lambda, not the test.
        ASSERT_GE(daysOffTable.GetLineCount(), 1);
        EXPECT_EQ(dynamic_cast<TBlankCustomEdit*>(daysOffTable.Lines().front()->Controls.Items().front())->Text(),
                  "15.3.2025");
    };
    check("loaded");
    const int shortPage = pageItem.Height();
    // The loaded content is short enough for the minimum height to decide, which makes this the
    // base for the growth checked later.
    EXPECT_EQ(shortPage, TNempriDlo2Blank2025::MinPageHeight);
    for (int i = 0; i < 5; ++i)
        schedule.Lines().Append();
    check("five shifts");
    const int upperAfterShifts = upper.Top();
    for (int i = 0; i < 12; ++i)
        worked.Lines().Append();
    check("twelve days worked");
    EXPECT_GT(upper.Top(), upperAfterShifts);
    // Nine lines on top of the loaded one make ten, the most this table takes.
    for (int i = 0; i < 9; ++i)
        daysOff.Lines().Append();
    check("ten days off");
    EXPECT_GT(pageItem.Height(), shortPage);
    for (int i = 0; i < 12; ++i)
        worked.Lines().Delete(0);
    check("the days worked removed");
    EXPECT_EQ(upper.Top(), upperAfterShifts);
}

// Page 2 checks by the marks as saved in the form when it checks: a
// duration-only form with a way of payment warns on the way and needs no
// relationship, which must stay empty; once the start is saved, the way is due.
TEST(TNempriDloBlank2025, TheSecondPageFollowsTheSavedMarks)
{
    // The way of payment and the relationship are both filled although only the duration is
    // marked, so both are reported as belonging to a start. The table and the end of the period
    // are left empty and are reported as missing.
    TDloPage page(Nempri2025Form(
        "DLO", QStringLiteral("<dlo>%1<zadostODavku><kodVztah>PL</kodVztah></zadostODavku></dlo>")
                   .arg(Events(false, true, false)),
        QStringLiteral("<platebniSpojeni><vyplatitHotovost>true</vyplatitHotovost></platebniSpojeni>")));
    const QStringList reports = page.Reports();
    for (const QString& expected :
         {QStringLiteral("Způsob vyplácení mzdy, platu nebo odměny se vyplňuje jen při vzniku sociální události."),
          QStringLiteral("Položka Vztah ošetřované osoby k zaměstnanci se vyplňuje jen při vzniku sociální události."),
          QStringLiteral("Tabulka Pečoval ve dnech musí být vyplněna."),
          QStringLiteral("Povinná položka Výplata ošetřovného za období do není vyplněna.")})
        EXPECT_TRUE(reports.contains(expected)) << expected.toStdString() << "\n" << reports.join(u'\n').toStdString();

    // The front page saved the start since: the way of payment is due now.
    XmlSelectNode(page.Form(), QStringLiteral("davka/dlo/dloVznik"), TXmlSelectMode::Create).SetText(QStringLiteral("true"));
    EXPECT_FALSE(page.Reports().contains(
        QStringLiteral("Způsob vyplácení mzdy, platu nebo odměny se vyplňuje jen při vzniku sociální události.")));

    // The comma makes Append run first, so back() is the line just added.
    FillLine(*(page.Blank->PecovalVeDnech().Lines().Append(), page.Blank->PecovalVeDnech().Lines().Table().Lines().back()),
             QStringLiteral("03.03.2025"), QStringLiteral("07.03.2025"));
    page.Blank->SaveData();
    // The date typed as 07.03.2025 is stored in the year-month-day form.
    EXPECT_EQ(page.Value(QStringLiteral("davka/dlo/zadostODavku/pecovalVeDnech/obdobi/do")), "2025-03-07");
    EXPECT_FALSE(page.Reports().contains(QStringLiteral("Tabulka Pečoval ve dnech musí být vyplněna.")));
}

// The days of care's section keeps its margin around the table, loaded with
// any number of lines or grown by one, and the page grows with the table.
TEST(TNempriDloBlank2025, TheCareDaysSectionFollowsItsTable)
{
    // Three distances that must not depend on the number of lines. PageRest is the sheet without
    // the table: if the table grows from 100 to 160 and the sheet from 1000 to 1060, it stays 900.
    // Comparing the whole struct checks all three at once.
    struct TMargins
    {
        int Above;
        int Below;
        int PageRest;
        bool operator==(const TMargins&) const = default;
    };
    const auto margins = [](TDloPage& page) {
        const auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblPecovalVeDnech"));
        const auto& section = page.Field<TBlankSection>(QStringLiteral("secPecovalVeDnech"));
        const auto& sheet = page.Field<TBlankItem>(QStringLiteral("Page"));
        return TMargins{table.Top() - section.Top(),
                        section.Top() + section.Height() - table.Top() - table.Height(),
                        sheet.Height() - table.Height()};
    };
    // The page without lines gives the margins the others are measured against, so they must first
    // be shown to be above zero.
    TDloPage empty(DloForm(Events(false, true, false), QString(), QString()));
    const TMargins expected = margins(empty);
    EXPECT_GT(expected.Above, 0);
    EXPECT_GT(expected.Below, 0);
    // With one period a day from 1 March, 31 lines is the most the helper can give.
    for (const int lines : {1, 5, 31}) {
        SCOPED_TRACE(lines);
        TDloPage page(DloForm(Events(false, true, false), Obdobi("pecovalVeDnech", lines), QString()));
        ASSERT_EQ(page.Blank->PecovalVeDnech().Lines().Table().GetLineCount(), lines);
        EXPECT_EQ(margins(page), expected);
    }
    // The same page is grown in place, which tests the layout after an edit rather than after
    // loading.
    empty.Blank->PecovalVeDnech().Lines().Append();
    EXPECT_EQ(margins(empty), expected);
}
