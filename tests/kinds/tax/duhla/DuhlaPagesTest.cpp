/*
 * Shows single pages of a loaded report and works them as a user would: a test types into fields,
 * ticks marks or unlocks values, then reads the computed fields and the page's reports. What is
 * typed lives in the page's controls until SaveData writes it to the document, so checks of the
 * XML come after that call. The table, breakdown and header pages are covered, with the periods
 * compared where they compute differently.
 */
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/tax/duhla/TDuhlaCellBuilder.h"
#include "kinds/tax/duhla/TDuhlaDetailBlank2013.h"
#include "kinds/tax/duhla/TDuhlaHeaderBlank2013.h"
#include "kinds/tax/duhla/TDuhlaReportBlank2013.h"
#include "tests/kinds/tax/duhla/DuhlaPages.h"

#include <gtest/gtest.h>

namespace {

using TReport2013 = TDuhlaPage<TDuhlaReportBlank2013>;
using TReport2014 = TDuhlaPage<TDuhlaReportBlank2014>;

// The page class and the kind are given separately, and the caller must pair them: nothing here
// checks that a 2014 page gets a 2014 document.
template <class Page>
TDuhlaPage<Page> ReportPage(const QString& records, const QString& kind, int pageIndex = 0)
{
    PureRef<TDuhlaDocument2013> document = LoadDuhlaDocument(records, kind);
    const PureRef<YLocation> location = document->GetReportPageLocation(pageIndex);
    return TDuhlaPage<Page>(document, location);
}

TBlankNumberEdit& Column(TDuhlaReportBlank2013& page, const QString& name, int line = 0)
{
    return page.LineControl<TBlankNumberEdit>(line, name);
}

// Matches one whole report exactly. Tests that look for a fragment join the reports and search the
// text instead.
bool HasReport(const QStringList& reports, const QString& text)
{
    return reports.contains(text);
}

} // namespace

TEST(TDuhlaReportBlank, TheAdvanceIsFivePercentRoundedAsThePeriodRounds)
{
    struct TCase
    {
        const char* Base;
        const char* Advance2013;
        const char* Advance2014;
    };
    // Five percent of 12345 is 617.25, which 2013 rounds to the nearest crown, 617, and 2014
    // rounds up, 618. For a base of 10 the result 0.5 becomes 1 in both. Zero gives zero, while an
    // empty base leaves the advance empty.
    const QList<TCase> cases = {{"12345", "617", "618"}, {"10", "1", "1"}, {"0", "0", "0"}, {"", "", ""}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Base);
        TReport2013 page2013 = ReportPage<TDuhlaReportBlank2013>(Participants({1}), Duhla2013);
        TypeInto(Column(*page2013.Blank, "edtKcPojZaklad"), QString::fromUtf8(test.Base));
        EXPECT_EQ(Column(*page2013.Blank, "edtKcPojZaloha").GetValue(), test.Advance2013);
        TReport2014 page2014 = ReportPage<TDuhlaReportBlank2014>(Participants({1}), Duhla2014);
        TypeInto(Column(*page2014.Blank, "edtKcPojZaklad"), QString::fromUtf8(test.Base));
        EXPECT_EQ(Column(*page2014.Blank, "edtKcPojZaloha").GetValue(), test.Advance2014);
    }
}

TEST(TDuhlaReportBlank, TheWithheldAdvanceOf2014FollowsWhileLocked)
{
    TReport2014 page = ReportPage<TDuhlaReportBlank2014>(Participants({1}), Duhla2014);
    // The advance becomes 618, and 618 - 100 = 518 is withheld.
    TypeInto(Column(*page.Blank, "edtKcPojZaklad"), "12345");
    TypeInto(Column(*page.Blank, "edtKcPojPreplCelk"), "100");
    TBlankNumberEdit& withheld = Column(*page.Blank, "edtKcSraZaloha");
    EXPECT_EQ(withheld.GetValue(), "518");

    withheld.SetLocked(false);
    TypeInto(withheld, "600");
    TypeInto(Column(*page.Blank, "edtKcPojPreplCelk"), "50");
    EXPECT_EQ(withheld.GetValue(), "600") << "an unlocked field keeps the typed value";
    // Locking drops the typed 600 at once and computes from the current fields, 618 - 50 = 568,
    // without waiting for another edit.
    withheld.SetLocked(true);
    EXPECT_EQ(withheld.GetValue(), "568") << "locked again, it is computed";
}

TEST(TDuhlaReportBlank, AnUnlockedAdvanceKeepsItsValueUntilLockedAgain)
{
    TReport2013 page = ReportPage<TDuhlaReportBlank2013>(Participants({1}), Duhla2013);
    TBlankNumberEdit& advance = Column(*page.Blank, "edtKcPojZaloha");
    // Typing a base normally overwrites the advance; unlocking stops that for this field only, and
    // the total below still adds up what the field shows.
    advance.SetLocked(false);
    TypeInto(advance, "700");
    TypeInto(Column(*page.Blank, "edtKcPojZaklad"), "12345");
    EXPECT_EQ(advance.GetValue(), "700");
    EXPECT_EQ(page.Field<TBlankNumberEdit>("edtKcPojCelk").GetValue(), "700") << "the total follows the typed value";
    advance.SetLocked(true);
    EXPECT_EQ(advance.GetValue(), "617");

    // Locked is the default state and leaves no mark in the XML, so the lock attribute must be
    // missing after the field is locked again.
    page.Blank->SaveData();
    EXPECT_EQ(FormValue(*page.Document, "VetaC/@kc_pojzaloha"), "617");
    EXPECT_EQ(FormValue(*page.Document, "VetaC/@meta_locked_kc_pojzaloha"), "(none)");
}

TEST(TDuhlaReportBlank, FortyOneParticipantsShowOnTwoPagesWithTheTotalsOfAllBelowTheLast)
{
    QList<int> keys;
    for (int key = 1; key <= 41; ++key)
        keys << key;
    // All 41 records are alike, so the expected totals are 41 * 100 = 4100 and 41 * 5 = 205. They
    // come from the whole report although the last page shows a single line.
    const QString records = Participants(keys, QStringLiteral("kc_pojzaklad=\"100\" kc_pojzaloha=\"5\""));

    TReport2013 first = ReportPage<TDuhlaReportBlank2013>(records, Duhla2013, 0);
    EXPECT_EQ(first.Blank->Table().GetLineCount(), 40);
    EXPECT_FALSE(first.Field<TBlankNumberEdit>("edtKcPojZaklCelk").IsVisible());
    EXPECT_EQ(first.Blank->LineControl<TBlankLabel>(39, "lblLineNumber").Caption(), "40");

    TReport2013 second = ReportPage<TDuhlaReportBlank2013>(records, Duhla2013, 1);
    EXPECT_EQ(second.Blank->Table().GetLineCount(), 1);
    EXPECT_EQ(second.Blank->LineControl<TBlankLabel>(0, "lblLineNumber").Caption(), "41");
    EXPECT_TRUE(second.Field<TBlankNumberEdit>("edtKcPojZaklCelk").IsVisible());
    EXPECT_EQ(second.Field<TBlankNumberEdit>("edtKcPojZaklCelk").GetValue(), "4100");
    EXPECT_EQ(second.Field<TBlankNumberEdit>("edtKcPojCelk").GetValue(), "205");

    // The totals must take this line from the page and the other forty from the document: 40 * 100
    // + 1000 = 5000, and 40 * 5 + 50 = 250 with the new advance.
    TypeInto(Column(*second.Blank, "edtKcPojZaklad"), "1000");
    EXPECT_EQ(second.Field<TBlankNumberEdit>("edtKcPojZaklCelk").GetValue(), "5000");
    EXPECT_EQ(second.Field<TBlankNumberEdit>("edtKcPojCelk").GetValue(), "250");
    second.Blank->SaveData();
    // The first line of the second page must be stored in record 41. Record 40 is checked as well,
    // since a wrong page offset would overwrite a neighbour.
    EXPECT_EQ(FormValue(*second.Document, "VetaC[41]/@kc_pojzaklad"), "1000");
    EXPECT_EQ(FormValue(*second.Document, "VetaC[40]/@kc_pojzaklad"), "100");
}

TEST(TDuhlaReportBlank, AParticipantWithABreakdownShowsItsSymbolAndAReadOnlyOverpayment)
{
    TReport2013 page = ReportPage<TDuhlaReportBlank2013>(
        Participants({1, 2}) + QStringLiteral("<VetaA c_rad=\"2\" kc_prepl=\"5\"/>"), Duhla2013);
    auto& item = *page.Blank->Box().findChild<TBlankMenuItem*>(QStringLiteral("miInsertRemoveDetailPage"));
    for (const int line : {0, 1}) {
        SCOPED_TRACE(line);
        const bool broken = line == 1;
        auto& symbol = page.Blank->LineControl<TDuhlaBreakdownSymbol>(line, "edtKcPojPreplCelkSymbol");
        EXPECT_EQ(symbol.IsVisible(), broken);
        TBlankNumberEdit& overpayment = Column(*page.Blank, "edtKcPojPreplCelk", line);
        EXPECT_EQ(overpayment.ReadOnly(), broken);
        // The menu item is one object shared by the lines, and its caption follows the line that
        // has the focus. Without entering the field, the caption would not be that of the tested
        // line.
        overpayment.FocusEntered();
        EXPECT_EQ(item.Caption, broken ? "Odstranit rozpis přeplatků" : "Vytvořit rozpis přeplatků");
        if (broken) {
            EXPECT_EQ(symbol.Key, 2);
        }
    }
}

TEST(TDuhlaReportBlank, ASettledOverpaymentAboveTheAdvanceWarns)
{
    // Amounts of more digits than a double holds are quoted in all of them.
    const char* cases[][2] = {{"617", "700"}, {"1234567890123456", "1234567890123457"}};
    for (const auto& [advance, overpayment] : cases) {
        SCOPED_TRACE(advance);
        TReport2013 page = ReportPage<TDuhlaReportBlank2013>(
            Participants({1}, QStringLiteral("kc_pojzaklad=\"12345\" kc_pojzaloha=\"%1\" kc_pojpreplcelk=\"%2\"")
                                  .arg(QLatin1StringView(advance), QLatin1StringView(overpayment))),
            Duhla2013);
        EXPECT_TRUE(HasReport(page.Reports(), QStringLiteral("Hodnota ve sloupci 07 (%1) nesmí být větší než ve "
                                                             "sloupci 05 (%2).")
                                                  .arg(QLatin1StringView(overpayment), QLatin1StringView(advance))))
            << page.Reports().join(u'\n').toStdString();
        // An overpayment equal to the advance is allowed; only a higher one is reported.
        TypeInto(Column(*page.Blank, "edtKcPojPreplCelk"), advance);
        EXPECT_FALSE(page.Reports().join(u'\n').contains(QStringLiteral("sloupci 07")));
    }
}

TEST(TDuhlaDetailBlank, MarkBKeepsTheDicEmptyAndMarkAUnticksIt)
{
    PureRef<TDuhlaDocument2013> document = LoadDuhlaDocument(
        Participants({3}, QStringLiteral("prijmeni=\"Novák\" jmeno=\"Jan\"")) +
            QStringLiteral("<VetaA c_rad=\"3\" kc_prepl=\"100\" prepl_dic=\"12345678\"/>"
                           "<VetaA c_rad=\"3\" kc_prepl=\"250\"/>"),
        Duhla2014);
    TDuhlaPage<TDuhlaDetailBlank2013> page(document, document->GetDetailPageLocation(3));
    EXPECT_EQ(page.Field<TBlankLabel>("lblPoplatnik").Caption(), "Novák Jan (" "???" ")");
    // The participant has no stored total, and opening the page does not add up the rows' 100 and
    // 250. The sum appears once an amount is edited.
    EXPECT_EQ(page.Field<TBlankNumberEdit>("edtKcPojPreplCelk").GetValue(), "");
    auto& markA = page.Blank->LineControl<TBlankMark>(0, "mrkPreplTypA");
    auto& markB = page.Blank->LineControl<TBlankMark>(0, "mrkPreplTypB");
    const QString mustStayEmpty =
        QStringLiteral("Při uplatnění přeplatku podle § 28 odst. 1 písm. b) zákona se kolonka DIČ plátce nevyplňuje.");
    // Ticking B leaves the filled DIC in place and reports it. Ticking A afterwards takes B off,
    // as the two exclude each other, and the report disappears with it.
    markB.SetChecked(true);
    EXPECT_TRUE(HasReport(page.Reports(), mustStayEmpty)) << page.Reports().join(u'\n').toStdString();
    markA.SetChecked(true);
    EXPECT_FALSE(markB.Checked());
    EXPECT_FALSE(HasReport(page.Reports(), mustStayEmpty));

    // The second row changes from 250 to 300, so the total is 100 + 300 = 400. Saving this page
    // writes both the row's mark and the participant's total.
    TypeInto(page.Blank->LineControl<TBlankNumberEdit>(1, "edtKcPrepl"), "300");
    EXPECT_EQ(page.Field<TBlankNumberEdit>("edtKcPojPreplCelk").GetValue(), "400");
    page.Blank->SaveData();
    EXPECT_EQ(FormValue(*document, "VetaC/@kc_pojpreplcelk"), "400");
    EXPECT_EQ(FormValue(*document, "VetaA/@prepl_typ"), "A");
}

TEST(TDuhlaHeaderBlank2013, TheTypeOfPayerDecidesWhichNamesAreFilled)
{
    constexpr TFillingMode M = TFillingMode::fmMandatory;
    constexpr TFillingMode O = TFillingMode::fmOptionally;
    constexpr TFillingMode E = TFillingMode::fmEmpty;
    struct TCase
    {
        const char* Type;
        TFillingMode Name;
        TFillingMode Surname;
        TFillingMode Title;
        TFillingMode Authorised;
    };
    // P requires the name and keeps the personal names empty, F does the reverse, and L leaves
    // both open. Without a type, the names are to stay empty and the missing type is itself
    // reported.
    const QList<TCase> cases = {
        {"P", M, E, E, M}, {"F", E, M, O, O}, {"L", O, O, O, O}, {"", E, E, E, O}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Type);
        PureRef<TDuhlaDocument2013> document =
            LoadDuhlaDocument(QStringLiteral("<VetaD rok=\"2013\"/><VetaP typ_ds=\"%1\"/>").arg(test.Type));
        TDuhlaPage<TDuhlaHeaderBlank2013> page(document, document->GetHeaderLocation());
        const QStringList reports = page.Reports();
        EXPECT_EQ(page.Field<TBlankCustomEdit>("edtZkrobchjm").FillingMode(), test.Name);
        EXPECT_EQ(page.Field<TBlankCustomEdit>("edtPrijmeni").FillingMode(), test.Surname);
        EXPECT_EQ(page.Field<TBlankCustomEdit>("edtJmeno").FillingMode(), test.Surname);
        EXPECT_EQ(page.Field<TBlankCustomEdit>("edtTitul").FillingMode(), test.Title);
        EXPECT_EQ(page.Field<TBlankCustomEdit>("edtOprPrijmeni").FillingMode(), test.Authorised);
        EXPECT_EQ(HasReport(reports, "Není označen typ daňového subjektu."), QLatin1String(test.Type).isEmpty());
    }
}

TEST(TDuhlaHeaderBlank2013, ARepresentativeRulesOutTheAuthorisedPersonAndSomeCodes)
{
    PureRef<TDuhlaDocument2013> document = LoadDuhlaDocument(
        QStringLiteral("<VetaD rok=\"2013\"/><VetaP typ_ds=\"P\" zast_typ=\"F\" zast_kod=\"4c\" opr_jmeno=\"Jan\"/>"));
    TDuhlaPage<TDuhlaHeaderBlank2013> page(document, document->GetHeaderLocation());
    const QStringList reports = page.Reports();
    EXPECT_EQ(page.Field<TBlankCustomEdit>("edtOprJmeno").FillingMode(), TFillingMode::fmEmpty);
    EXPECT_TRUE(HasReport(reports, "Je-li zástupcem fyzická osoba, tak se položka Oprávněná osoba: Jméno nevyplňuje."))
        << reports.join(u'\n').toStdString();
    // The quoted name of code 4c comes from the fixture lists and is the ZastKod2010 text, which
    // differs from that of ZastKod2015.
    EXPECT_TRUE(HasReport(reports, "Zástupce nemůže být Fyzická osoba pokud je vybrán Kód zástupce 4c: právnická "
                                   "osoba vykonávající daňové poradenství."));
    EXPECT_TRUE(HasReport(reports, "Pokud je zástupce fyzická osoba musí být vyplněna položka Zástupce: Datum "
                                   "narození nebo Zástupce: Evid. číslo daňového poradce."));
}

TEST(TDuhlaHeaderBlank2013, TheYearMustBeTheKindsYear)
{
    const QString warning2014 =
        QStringLiteral("Tento formulář lze použít pouze pro rok 2014 (pro jiné období zvolte odpovídající formulář).");
    struct TCase
    {
        const char* Kind;
        const char* Year;
        bool Warns;
    };
    // Both directions are tried, an earlier year in the later form and a later year in the earlier
    // one, so a check that only compared with a minimum would fail.
    const QList<TCase> cases = {{"MFDS_DUHLA_2014", "2013", true},
                                {"MFDS_DUHLA_2014", "2014", false},
                                {"MFDS_DUHLA_2013", "2013", false},
                                {"MFDS_DUHLA_2013", "2014", true}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.Kind) + " " + test.Year);
        PureRef<TDuhlaDocument2013> document =
            LoadDuhlaDocument(QStringLiteral("<VetaD rok=\"%1\"/>").arg(test.Year), test.Kind);
        TDuhlaPage<TDuhlaHeaderBlank2013> page(document, document->GetHeaderLocation());
        const QString text = page.Reports().join(u'\n');
        EXPECT_EQ(text.contains(QStringLiteral("Tento formulář lze použít pouze pro rok")), test.Warns);
        if (QLatin1String(test.Kind) == Duhla2014 && test.Warns) {
            EXPECT_TRUE(text.contains(warning2014));
        }
    }
}

TEST(TDuhlaHeaderBlank2013, AWorkplaceSetsItsOffice)
{
    PureRef<TDuhlaDocument2013> document = LoadDuhlaDocument(QStringLiteral("<VetaD/><VetaP/>"));
    TDuhlaPage<TDuhlaHeaderBlank2013> page(document, document->GetHeaderLocation());
    auto& workplace = page.Field<TBlankDictionaryCombo>("cbxCPracufo");
    // The office follows from the workplace's foreignKey: 2108 points to 452. Choosing office 451
    // afterwards empties the workplace, because 2108 does not belong to it.
    workplace.SelectKey("2108", true);
    EXPECT_EQ(page.Field<TBlankDictionaryCombo>("cbxCUfoCil").GetKey(), "452");
    page.Field<TBlankDictionaryCombo>("cbxCUfoCil").SelectKey("451", true);
    EXPECT_EQ(workplace.GetKey(), "");
}
