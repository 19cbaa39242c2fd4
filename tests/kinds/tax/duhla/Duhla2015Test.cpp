/*
 * Drives the report from 2015 through its document, its header, table and breakdown pages, and its
 * commands. Load makes a document from record text, ReportPage and Line pick a table page or a
 * participant's line, and the tests then type into columns or call the document, and compare field
 * values, stored attributes or reports. A participant is a VetaC record with its key in c_rad, and
 * the VetaA records with the same c_rad are the rows of its breakdown. Once there are such rows,
 * the participant's settled overpayment is their sum, and the withheld advance follows from it.
 */
#include "filing/document/TLocationList.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/tax/duhla/TDuhlaDetailBlank2013.h"
#include "kinds/tax/duhla/TDuhlaHeaderBlank2013.h"
#include "kinds/tax/duhla/TDuhlaReportBlank2013.h"
#include "kinds/tax/duhla/TDuhlaTools2013.h"
#include "tests/kinds/tax/duhla/DuhlaPages.h"

#include <gtest/gtest.h>

// The report from 2015: what it shares with 2014 is tested there; here what
// a 2015 report must do whatever the code it shares.

namespace {

using TReport = TDuhlaPage<TDuhlaReportBlank2014>;
using TBreakdown = TDuhlaPage<TDuhlaDetailBlank2013>;
using THeader = TDuhlaPage<TDuhlaHeaderBlank2015>;

PureRef<TDuhlaDocument2013> Load(const QString& records)
{
    return LoadDuhlaDocument(records, Duhla2015);
}

// Participants with the keys 1 to count, all with the same attributes, so that the expected totals
// are simple multiples.
QString Keys(int count, const QString& attributes = QString())
{
    QList<int> keys;
    for (int key = 1; key <= count; ++key)
        keys << key;
    return Participants(keys, attributes);
}

// The index counts table pages from 0 and leaves out the header page. With 45 participants, index
// 1 shows the 41st to the 45th.
TReport ReportPage(const QString& records, int pageIndex = 0)
{
    PureRef<TDuhlaDocument2013> document = Load(records);
    return TReport(document, document->GetReportPageLocation(pageIndex));
}

// The line is counted from 0 within the shown page, not within the document.
TBlankNumberEdit& Column(TReport& page, const QString& name, int line = 0)
{
    return page.Blank->LineControl<TBlankNumberEdit>(line, name);
}

// Takes the participant's position in the document, counted from 0, and not its key; the two part
// ways as soon as a participant is deleted.
PureRef<YLocation> Line(TDuhlaDocument2013& document, int index)
{
    return document.GetParticipantLocation(index, TDuhlaLineFocus::FirstField);
}

QStringList PageCaptions(TDuhlaDocument2013& document)
{
    QStringList captions;
    const PureRef<YLocationList> pages = document.GetLocationList(lmVerification, nullptr);
    for (int i = 0; i < pages->GetCount(); ++i)
        captions << pages->GetItem(i)->GetCaption();
    return captions;
}

// Throws on malformed text, so that a typing error in a case cannot pass as a document of another
// form.
TXmlDocument Xml(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("No XML: ") + text);
    return xml;
}

} // namespace

// Recognition answers two questions in turn, form and period. Another element below Pisemnost
// means another form; a missing, unreadable or earlier year is still this form, but of another
// period. Spaces around the year are ignored.
TEST(Duhla2015, TheKindServesEveryYearFrom2015)
{
    struct TCase
    {
        const char* Document;
        TKindRecognition Answer;
    };
    const QList<TCase> cases = {
        {"<Pisemnost><PDSHL1><VetaD rok=\"2015\"/></PDSHL1></Pisemnost>", TKindRecognition::ThisKind},
        {"<Pisemnost><PDSHL1><VetaD rok=\" 2016 \"/></PDSHL1></Pisemnost>", TKindRecognition::ThisKind},
        {"<Pisemnost><PDSHL1><VetaD rok=\"2014\"/></PDSHL1></Pisemnost>", TKindRecognition::ThisFormOtherPeriod},
        {"<Pisemnost><PDSHL1><VetaD/></PDSHL1></Pisemnost>", TKindRecognition::ThisFormOtherPeriod},
        {"<Pisemnost><PDSHL1><VetaD rok=\"x\"/></PDSHL1></Pisemnost>", TKindRecognition::ThisFormOtherPeriod},
        {"<Pisemnost><DPZMB1><VetaD rok=\"2015\"/></DPZMB1></Pisemnost>", TKindRecognition::NotThisForm},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Document);
        EXPECT_EQ(DuhlaTestKind(Duhla2015)->RecogniseDocument(Xml(QString::fromUtf8(test.Document))), test.Answer);
    }
    // The 2014 kind must turn down the 2015 document, or two kinds would claim the same one.
    EXPECT_EQ(DuhlaTestKind(Duhla2014)->RecogniseDocument(Xml(QString::fromUtf8(cases[0].Document))),
              TKindRecognition::ThisFormOtherPeriod);
    EXPECT_EQ(DuhlaTestKind(Duhla2015)->LongTitle(), "Hlášení k záloze na pojistné na důchodové spoření (od 2015)");
}

// 4294967296 is 2 to the 32nd, which cut to 32 bits becomes 0, and the next key 4294967297 becomes
// 1, the key of the first participant. Each step that passes a key on is tried: appending, making
// a breakdown, finding its rows and reading the key back from a location.
TEST(Duhla2015, KeysBeyondThirtyTwoBitsStayWhole)
{
    PureRef<TDuhlaDocument2013> document = Load(Participants({1}) + QStringLiteral("<VetaC c_rad=\"4294967296\"/>"));
    document->AppendParticipant();
    EXPECT_EQ(ParticipantKeys(*document), (QStringList{"1", "4294967296", "4294967297"}));
    document->ToggleBreakdown(Line(*document, 2).get());
    EXPECT_EQ(document->GetBreakdownRows(4294967297).size(), 2);
    EXPECT_EQ(TDuhlaDocument2013::GetDetailPageKey(document->GetDetailPageLocation(4294967297).get()), 4294967297);
}

TEST(Duhla2015, ParticipantsKeepTheirKeysAndFillPagesOfForty)
{
    PureRef<TDuhlaDocument2013> document = NewDuhlaDocument(Duhla2015);
    document->InitNew();
    EXPECT_EQ(ParticipantKeys(*document), QStringList{"1"});
    document->AppendParticipant();
    EXPECT_EQ(ParticipantKeys(*document), (QStringList{"1", "2"}));
    // Deleting key 1 leaves 2, and the next participant gets 3: the remaining keys are not
    // renumbered, which keeps breakdown rows tied to their participant.
    document->DeleteParticipant(Line(*document, 0).get());
    document->AppendParticipant();
    EXPECT_EQ(ParticipantKeys(*document), (QStringList{"2", "3"}));

    // Forty participants still fit on one page, whose caption has no number. The 41st opens a
    // second page, and then both captions are numbered.
    EXPECT_EQ(PageCaptions(*Load(Keys(40))), (QStringList{"Plátce pojistného", "Tabulka poplatníků"}));
    EXPECT_EQ(PageCaptions(*Load(Keys(41))),
              (QStringList{"Plátce pojistného", "Tabulka poplatníků 1", "Tabulka poplatníků 2"}));
    EXPECT_EQ(Load(Keys(1))->GetHeaderLocation()->GetPageClass(), PureClassOf<TDuhlaHeaderBlank2015>());

    document = Load(Keys(1));
    // Without a participant there is no line to go to, so the target is the first table page
    // itself, which still exists. The document may be left in this state, but verifying it reports
    // the missing line.
    const PureRef<YLocation> target = document->DeleteParticipant(Line(*document, 0).get());
    EXPECT_EQ(TDuhlaDocument2013::GetReportPageIndex(target.get()), 0);
    EXPECT_EQ(target->GetPagePath().GetText(), "Page");
    TDocumentReportList reports;
    TFormPageList pages;
    document->VerifyDocument(EmptyLocation().get(), pages, reports);
    // An assertion and not an expectation, as the next line reads the first report.
    ASSERT_EQ(reports.GetCount(), 1);
    EXPECT_EQ(reports.Items(0).Text, "Hlášení musí obsahovat alespoň jeden řádek.");
}

// The advance is 5 % of the base rounded up to whole crowns: 10001 gives 500.05 and so 501, while
// 10000 gives exactly 500. The withheld advance is the advance less the overpayment, 500 - 120 =
// 380. An empty base leaves both empty instead of 0.
TEST(Duhla2015, TheAdvanceIsRoundedUpAndTheWithheldAdvanceFollowsIt)
{
    struct TCase
    {
        const char* Base;
        const char* Overpayment;
        const char* Advance;
        const char* Withheld;
    };
    const QList<TCase> cases = {
        {"10001", "", "501", "501"}, {"10000", "", "500", "500"}, {"10000", "120", "500", "380"}, {"", "", "", ""}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.Base) + " " + test.Overpayment);
        // A new page for each case, so that no computed value is carried over from the one before.
        TReport page = ReportPage(Keys(1));
        TypeInto(Column(page, "edtKcPojZaklad"), QString::fromUtf8(test.Base));
        TypeInto(Column(page, "edtKcPojPreplCelk"), QString::fromUtf8(test.Overpayment));
        EXPECT_EQ(Column(page, "edtKcPojZaloha").GetValue(), test.Advance);
        EXPECT_EQ(Column(page, "edtKcSraZaloha").GetValue(), test.Withheld);
    }
}

TEST(Duhla2015, ATypedAdvanceStaysAndTheWithheldAdvanceFollowsIt)
{
    TReport page = ReportPage(Keys(1));
    TypeInto(Column(page, "edtKcPojZaklad"), "10000");
    TypeInto(Column(page, "edtKcPojPreplCelk"), "120");
    TBlankNumberEdit& advance = Column(page, "edtKcPojZaloha");
    // Unlocking lets the user replace the computed advance. From then on a new base must not
    // overwrite it: 20000 would give 1000, but the typed 600 stays, and the withheld advance is
    // computed from it as 600 - 120 = 480.
    advance.SetLocked(false);
    TypeInto(advance, "600");
    TypeInto(Column(page, "edtKcPojZaklad"), "20000");
    EXPECT_EQ(advance.GetValue(), "600");
    EXPECT_EQ(Column(page, "edtKcSraZaloha").GetValue(), "480");
    page.Blank->SaveData();
    // The lock is stored beside the value; without it a loaded report could not tell a typed
    // advance from a computed one.
    EXPECT_EQ(FormValue(*page.Document, "VetaC/@meta_locked_kc_pojzaloha"), "no");
    EXPECT_EQ(FormValue(*page.Document, "VetaC/@kc_pojzaloha"), "600");
}

// The totals cover all 45 participants and not just the five on the last page: 45 * 10000 = 450000
// and 45 * 500 = 22500, where the page alone would give 50000 and 2500. Line numbers run on across
// pages too, so index 4 of the second page is number 45.
TEST(Duhla2015, OnlyTheLastTablePageShowsTheTotalsOfEveryParticipant)
{
    const QString records = Keys(45, QStringLiteral("kc_pojzaklad=\"10000\" kc_pojzaloha=\"500\""));
    TReport first = ReportPage(records, 0);
    EXPECT_EQ(first.Blank->Table().GetLineCount(), 40);
    EXPECT_FALSE(first.Field<TBlankNumberEdit>("edtKcPojZaklCelk").IsVisible());

    TReport last = ReportPage(records, 1);
    EXPECT_EQ(last.Blank->Table().GetLineCount(), 5);
    EXPECT_EQ(last.Blank->LineControl<TBlankLabel>(4, "lblLineNumber").Caption(), "45");
    EXPECT_TRUE(last.Field<TBlankNumberEdit>("edtKcPojZaklCelk").IsVisible());
    EXPECT_EQ(last.Field<TBlankNumberEdit>("edtKcPojZaklCelk").GetValue(), "450000");
    EXPECT_EQ(last.Field<TBlankNumberEdit>("edtKcPojCelk").GetValue(), "22500");
}

TEST(Duhla2015, ASettledOverpaymentAboveTheAdvanceWarns)
{
    // The advance is marked as typed because the record has no base from which it could be
    // computed.
    TReport page = ReportPage(Keys(1, QStringLiteral("kc_pojzaloha=\"500\" meta_locked_kc_pojzaloha=\"no\" "
                                                     "kc_pojpreplcelk=\"600\"")));
    EXPECT_TRUE(
        page.Reports().contains(QStringLiteral("Hodnota ve sloupci 07 (600) nesmí být větší než ve sloupci 05 (500).")))
        << page.Reports().join(u'\n').toStdString();
    TypeInto(Column(page, "edtKcPojPreplCelk"), "500");
    // An overpayment equal to the advance is allowed. Only a fragment of the message is searched,
    // so the warning would be found whatever numbers it named.
    EXPECT_FALSE(page.Reports().join(u'\n').contains(QStringLiteral("sloupci 07")));
}

// On the table both marks may be ticked together, since one participant can have overpayments of
// both kinds; B alone is enough to forbid the DIC. On a breakdown row the marks exclude each
// other, as a later test shows.
TEST(Duhla2015, MarkBOfAParticipantKeepsItsDicEmpty)
{
    TReport page = ReportPage(Keys(1, QStringLiteral("prepl_typ_a=\"A\" prepl_typ_b=\"A\" preplatek_dic=\"123\"")));
    EXPECT_TRUE(page.Blank->LineControl<TBlankMark>(0, "mrkPreplTypA").Checked()) << "both marks may be ticked";
    EXPECT_TRUE(page.Reports().contains(QStringLiteral("Při uplatnění přeplatku podle § 28 odst. 1 písm. b) "
                                                       "zákona se kolonka DIČ plátce nevyplňuje.")))
        << page.Reports().join(u'\n').toStdString();
}

// Follows one participant with an advance of 500 through the life of a breakdown. At each step the
// withheld advance must be 500 less the sum of the rows: 500 with two empty rows, 0 with 300 and
// 200, and 200 once the row of 200 is deleted.
TEST(Duhla2015, ABreakdownBecomesTheSettledOverpaymentAndLowersTheWithheldAdvance)
{
    PureRef<TDuhlaDocument2013> document =
        Load(Keys(1, QStringLiteral("prijmeni=\"Nováková\" kc_pojzaloha=\"500\" kc_pojpreplcelk=\"80\" "
                                    "kc_srazaloha=\"420\"")));
    // Creating the breakdown drops the typed overpayment of 80, because the amount must now come
    // from the rows, and the withheld advance goes from 420 back to 500.
    const PureRef<YLocation> created = document->ToggleBreakdown(Line(*document, 0).get());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetCaption(), "Rozpis přeplatků: Nováková");
    EXPECT_EQ(document->GetBreakdownRows(1).size(), 2);
    EXPECT_EQ(FormValue(*document, "VetaC/@kc_pojpreplcelk"), "(none)");
    EXPECT_EQ(FormValue(*document, "VetaC/@kc_srazaloha"), "500");

    TBreakdown page(document, created);
    TypeInto(page.Blank->LineControl<TBlankNumberEdit>(0, "edtKcPrepl"), "300");
    TypeInto(page.Blank->LineControl<TBlankNumberEdit>(1, "edtKcPrepl"), "200");
    EXPECT_EQ(page.Field<TBlankNumberEdit>("edtKcPojPreplCelk").GetValue(), "500");
    // The sum is already shown on the page, but the participant's record gets it only on saving.
    page.Blank->SaveData();
    EXPECT_EQ(FormValue(*document, "VetaC/@kc_pojpreplcelk"), "500");
    EXPECT_EQ(FormValue(*document, "VetaC/@kc_srazaloha"), "0");

    TXmlNode participant = document->GetParticipant(1);
    // Plants a value marked as typed, directly in the record. Deleting a row must still replace
    // the 77 by the computed 200, unlike the typed advance on the table page, which its lock
    // protects.
    participant.SetAttribute(QStringLiteral("meta_locked_kc_srazaloha"), QStringLiteral("no"));
    participant.SetAttribute(QStringLiteral("kc_srazaloha"), QStringLiteral("77"));
    document->DeleteBreakdownRow(document->GetDetailLineLocation(1, 1, TDuhlaLineFocus::None).get());
    EXPECT_EQ(FormValue(*document, "VetaC/@kc_srazaloha"), "200") << "as specified, whatever the lock";

    // Deleting the only row left removes the breakdown as a whole: the target is the table page,
    // and the breakdown page is gone from the list.
    const PureRef<YLocation> back =
        document->DeleteBreakdownRow(document->GetDetailLineLocation(1, 0, TDuhlaLineFocus::None).get());
    EXPECT_EQ(TDuhlaDocument2013::GetReportPageIndex(back.get()), 0);
    EXPECT_EQ(PageCaptions(*document), (QStringList{"Plátce pojistného", "Tabulka poplatníků"}));
}

TEST(Duhla2015, ABreakdownOfAParticipantWithoutNamesShowsQuestionMarks)
{
    PureRef<TDuhlaDocument2013> document =
        Load(Keys(1) + QStringLiteral("<VetaA c_rad=\"1\" prepl_typ=\"B\" prepl_dic=\"123\"/>"));
    TBreakdown page(document, document->GetDetailPageLocation(1));
    EXPECT_EQ(document->GetDetailPageLocation(1)->GetCaption(), "Rozpis přeplatků: ???");
    // The literal is split so that two question marks never stand right before the closing
    // bracket, as that sequence is a trigraph which some language modes turn into "]".
    EXPECT_EQ(page.Field<TBlankLabel>("lblPoplatnik").Caption(), "??? ??? ("
                                                                 "???"
                                                                 ")");
    EXPECT_TRUE(page.Reports().contains(QStringLiteral("Při uplatnění přeplatku podle § 28 odst. 1 písm. b) "
                                                       "zákona se kolonka DIČ plátce nevyplňuje.")));
    // The row was loaded with kind B; ticking A must clear it, as a row is of one kind only.
    page.Blank->LineControl<TBlankMark>(0, "mrkPreplTypA").SetChecked(true);
    EXPECT_FALSE(page.Blank->LineControl<TBlankMark>(0, "mrkPreplTypB").Checked());
}

// Eighty rows do not fit the normal sheet, so the sheet and the page around it must grow. The
// bottoms of the table, the last row's amount and the button for a new line must stay within the
// sheet, and that of the sheet within the page's box; anything beyond would be cut off.
TEST(Duhla2015, TheBreakdownSheetGrowsToHoldEveryRow)
{
    QString rows;
    for (int row = 1; row <= 80; ++row)
        rows += QStringLiteral("<VetaA c_rad=\"1\" kc_prepl=\"%1\"/>").arg(row);
    PureRef<TDuhlaDocument2013> document = Load(Keys(1) + rows);
    TBreakdown page(document, document->GetDetailPageLocation(1));
    TBlankDynamicTable& table = page.Blank->Table();
    ASSERT_EQ(table.GetLineCount(), 80);
    TBlankItem& sheet = *table.ParentItem();
    const auto bottom = [](const TBlankItem& item) { return item.Top() + item.Height(); };
    auto& lastAmount = page.Blank->LineControl<TBlankNumberEdit>(79, "edtKcPrepl");
    auto& newLine = page.Field<TBlankItem>("btnNewLine");
    EXPECT_LE(bottom(table), sheet.Height());
    EXPECT_LE(bottom(lastAmount), sheet.Height());
    EXPECT_LE(bottom(newLine), sheet.Height());
    EXPECT_LE(bottom(sheet), page.Blank->Box().Height());
    // The frame beside the table has to stretch along with it.
    EXPECT_EQ(page.Field<TBlankItem>("rctRight").Height(), table.Height());

    PureRef<TDuhlaDocument2013> small = Load(Keys(1) + QStringLiteral("<VetaA c_rad=\"1\"/>"));
    TBreakdown few(small, small->GetDetailPageLocation(1));
    EXPECT_EQ(few.Blank->Table().ParentItem()->Height(), 1105) << "a short breakdown keeps the A4 sheet";
}

TEST(Duhla2015, PageCommandsGoToTheirTargetsAndFocusThem)
{
    struct TCase
    {
        int Command;
        int Line; // of the participants or of the breakdown of key 2
        bool OnBreakdown;
        const char* PagePath;
    };
    const QList<TCase> cases = {
        {AppendParticipantCommand, 0, false, "Page/LineIndex:2/edtPrijmeni"},
        {InsertParticipantCommand, 1, false, "Page/LineIndex:1/edtPrijmeni"},
        {DeleteParticipantCommand, 0, false, "Page/LineIndex:0/LineMenuButton"},
        {ToggleBreakdownCommand, 0, false, "Page"},
        {AppendBreakdownRowCommand, 0, true, "Page/LineIndex:2/mrkPreplTypA"},
        {InsertBreakdownRowCommand, 1, true, "Page/LineIndex:1/mrkPreplTypA"},
        {DeleteBreakdownRowCommand, 1, true, "Page/LineIndex:0/LineMenuButton"},
        {RemoveBreakdownCommand, 0, true, "Page/LineIndex:1/LineMenuButton"},
        {ShowBreakdownCommand, 0, true, "Page/LineIndex:0/mrkPreplTypA"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Command);
        // The commands change the document, so each case needs its own.
        PureRef<TDuhlaDocument2013> document =
            Load(Participants({1, 2}) + QStringLiteral("<VetaA c_rad=\"2\"/><VetaA c_rad=\"2\"/>"));
        const PureRef<TDuhlaTools2013> tools = PureNew<TDuhlaTools2013>();
        tools->SetDocument(document.get());
        QList<bool> focusFirst;
        // Records each call, so the comparison below also proves that a command moves to its
        // target exactly once.
        tools->OnGoToPage = [&focusFirst](TKindTools*, bool first) { focusFirst << first; };
        const PureRef<YLocation> location =
            test.OnBreakdown ? document->GetDetailLineLocation(2, test.Line, TDuhlaLineFocus::FirstField)
                             : Line(*document, test.Line);
        tools->ExecuteCommand(test.Command, location.get(), nullptr);
        EXPECT_EQ(tools->Location()->GetPagePath().GetText(), test.PagePath);
        EXPECT_EQ(focusFirst, QList<bool>{false}) << "the target is focused, not the page's first field";
    }
}

// One menu item serves all lines, so its caption must be set anew whenever a field of another line
// gets the focus. Participant 2 has a breakdown and is offered its removal, participant 1 has none
// and is offered a new one.
TEST(Duhla2015, TheOverpaymentMenuOffersWhatTheParticipantLacks)
{
    TReport page = ReportPage(Participants({1, 2}) + QStringLiteral("<VetaA c_rad=\"2\" kc_prepl=\"5\"/>"));
    auto& item = *page.Blank->Box().findChild<TBlankMenuItem*>(QStringLiteral("miInsertRemoveDetailPage"));
    for (const int line : {0, 1}) {
        SCOPED_TRACE(line);
        Column(page, "edtKcPojPreplCelk", line).FocusEntered();
        EXPECT_EQ(item.Caption, line == 1 ? "Odstranit rozpis přeplatků" : "Vytvořit rozpis přeplatků");
    }
}

// The records are loaded out of order on purpose. Saving must put them in the order VetaD, VetaP,
// VetaC, VetaA and keep an attribute it does not compute, such as ozn_vz. Participant 2 has no
// amounts and adds nothing to the totals.
TEST(Duhla2015, SavingWritesTheTotalsAndTheRecordOrder)
{
    PureRef<TDuhlaDocument2013> document =
        Load(QStringLiteral("<VetaA c_rad=\"2\"/><VetaP dic=\"1\"/>") +
             Participants({1}, QStringLiteral("ozn_vz=\"3\" kc_pojzaklad=\"10001\" kc_pojzaloha=\"501\"")) +
             QStringLiteral("<VetaD rok=\"2015\"/>") + Participants({2}));
    document->PrepareForSave();
    QStringList names;
    for (const TXmlNode& child : document->GetFormElement().ChildNodes())
        names << child.NodeName();
    EXPECT_EQ(names, (QStringList{"VetaD", "VetaP", "VetaC", "VetaC", "VetaA"}));
    EXPECT_EQ(FormValue(*document, "VetaD/@kc_pojzaklcelk"), "10001");
    EXPECT_EQ(FormValue(*document, "VetaD/@kc_pojcelk"), "501");
    EXPECT_EQ(FormValue(*document, "VetaC/@ozn_vz"), "3");

    // When no participant has an amount, the totals are written as empty attributes and not as 0.
    document = Load(Keys(2));
    document->PrepareForSave();
    EXPECT_EQ(FormValue(*document, "VetaD/@kc_pojzaklcelk"), "");
    EXPECT_EQ(FormValue(*document, "VetaD/@kc_pojcelk"), "");
}

// The rule has only a lower limit, so 2020 passes like 2015. The year 2021 is refused by the
// field's own range, and the rule about the period must then keep silent rather than name the
// wrong reason.
TEST(TDuhlaHeaderBlank2015, TheYearMustBeFrom2015)
{
    const QString period = QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2015 "
                                          "(pro jiné období zvolte odpovídající formulář).");
    for (const auto& [year, warns] : {std::pair{"2014", true}, std::pair{"2015", false}, std::pair{"2020", false}}) {
        SCOPED_TRACE(year);
        PureRef<TDuhlaDocument2013> document = Load(QStringLiteral("<VetaD rok=\"%1\"/>").arg(year));
        THeader page(document, document->GetHeaderLocation());
        EXPECT_EQ(page.Reports().contains(period), warns) << page.Reports().join(u'\n').toStdString();
    }
    PureRef<TDuhlaDocument2013> document = Load(QStringLiteral("<VetaD rok=\"2021\"/>"));
    THeader page(document, document->GetHeaderLocation());
    EXPECT_FALSE(page.Field<TBlankNumberEdit>("edtRok").IsFilledAndValid()) << "beyond the field's range";
    EXPECT_FALSE(page.Reports().contains(period));
}

// For other kinds of subject a company name or a surname is expected; the kind "L" needs neither.
// Searching the joined text for the captions catches a report about them however it is worded.
TEST(TDuhlaHeaderBlank2015, TheCashOfficeMayLeaveBothNamesEmpty)
{
    PureRef<TDuhlaDocument2013> document = Load(QStringLiteral("<VetaD rok=\"2015\"/><VetaP typ_ds=\"L\"/>"));
    THeader page(document, document->GetHeaderLocation());
    const QString reports = page.Reports().join(u'\n');
    EXPECT_FALSE(reports.contains(QStringLiteral("Název právnické osoby"))) << reports.toStdString();
    EXPECT_FALSE(reports.contains(QStringLiteral("Příjmení fyzické osoby"))) << reports.toStdString();
}

// Two signers break two rules each. The legal person has the code 4b, meant for a natural person,
// and a first name. The natural person signs although an authorised person is filled in, and has
// neither a birth date nor an adviser's number.
TEST(TDuhlaHeaderBlank2015, TheSigningPersonsRulesSpeakOfTheSigningPerson)
{
    PureRef<TDuhlaDocument2013> document =
        Load(QStringLiteral("<VetaD rok=\"2015\"/><VetaP typ_ds=\"P\" zast_typ=\"P\" "
                            "zast_kod=\"4b\" zast_jmeno=\"Jan\"/>"));
    THeader page(document, document->GetHeaderLocation());
    QStringList reports = page.Reports();
    EXPECT_TRUE(reports.contains(QStringLiteral("Podepisující osobou nemůže být Právnická osoba pokud je vybrán Kód "
                                                "podepisující osoby 4b: daňový poradce - fyzická osoba.")))
        << reports.join(u'\n').toStdString();
    EXPECT_TRUE(reports.contains(QStringLiteral("Položka Podepisující osoba - Jméno se vyplňuje pouze "
                                                "pokud je podepisující osobou fyzická osoba.")));

    document = Load(QStringLiteral("<VetaD rok=\"2015\"/><VetaP typ_ds=\"P\" "
                                   "zast_typ=\"F\" opr_jmeno=\"Jan\"/>"));
    THeader natural(document, document->GetHeaderLocation());
    reports = natural.Reports();
    EXPECT_TRUE(reports.contains(QStringLiteral("Je-li podepisující osobou fyzická osoba, tak se položka "
                                                "Oprávněná osoba - Jméno nevyplňuje.")))
        << reports.join(u'\n').toStdString();
    EXPECT_TRUE(reports.contains(QStringLiteral("Pokud je podepisující osobou fyzická osoba musí být vyplněna položka "
                                                "Podepisující osoba - Datum narození nebo Podepisující osoba - Evid. "
                                                "číslo daňového poradce.")));
}
