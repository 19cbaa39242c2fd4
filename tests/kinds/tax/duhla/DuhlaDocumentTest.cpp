/*
 * Runs the report's document object without showing pages: recognition by year, loading, editing
 * of participants and their breakdown rows, saving, page layout and the tools' commands. A
 * participant is a VetaC record and its breakdown rows are VetaA records, tied together by the
 * number in c_rad. A typical case loads a few records from a string, gives a command the location
 * of a line, then checks the XML left behind and the location returned, which is where the editor
 * would go next.
 */
#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "foundation/object/EDisplaingException.h"
#include "kinds/tax/duhla/TDuhlaDetailBlank2013.h"
#include "kinds/tax/duhla/TDuhlaReportBlank2013.h"
#include "kinds/tax/duhla/TDuhlaTools2013.h"
#include "tests/kinds/tax/duhla/DuhlaTestKinds.h"

#include <gtest/gtest.h>

namespace {

// Throws instead of asserting, because the fatal gtest assertions can't be used in a function that
// returns a value. A malformed literal therefore ends the test and shows its own text.
TXmlDocument Xml(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("No XML: ") + text);
    return xml;
}

// The index is a zero-based position, not a c_rad key, and it is resolved against the document as
// it stands. After a deletion or insertion the same index can mean another participant, so the
// tests ask for a new location before each command.
PureRef<YLocation> Line(TDuhlaDocument2013& document, int index)
{
    return document.GetParticipantLocation(index, TDuhlaLineFocus::FirstField);
}

// Joins caption and hint as "caption|hint", so that one list comparison checks the names, the page
// numbers and the order together.
QStringList Captions(const PureRef<YLocationList>& list)
{
    QStringList captions;
    for (int i = 0; i < list->GetCount(); ++i)
        captions << list->GetItem(i)->GetCaption() + u'|' + list->GetItem(i)->GetHint();
    return captions;
}

} // namespace

TEST(TDuhlaDocument2013, EachKindRecognisesItsYearAndNoOtherForm)
{
    struct TCase
    {
        const char* Document;
        TKindRecognition Answer2013;
        TKindRecognition Answer2014;
    };
    // Spaces around the year are tolerated, and a year that is no number still counts as this form
    // in another period. The last row has a matching year under a foreign form element and is
    // refused, so the element decides before the year does.
    const QList<TCase> cases = {
        {"<Pisemnost><PDSHL1><VetaD rok=\" 2013 \"/></PDSHL1></Pisemnost>", TKindRecognition::ThisKind,
         TKindRecognition::ThisFormOtherPeriod},
        {"<Pisemnost><PDSHL1><VetaD rok=\"2014\"/></PDSHL1></Pisemnost>", TKindRecognition::ThisFormOtherPeriod,
         TKindRecognition::ThisKind},
        {"<Pisemnost><PDSHL1><VetaD rok=\"x\"/></PDSHL1></Pisemnost>", TKindRecognition::ThisFormOtherPeriod,
         TKindRecognition::ThisFormOtherPeriod},
        {"<Pisemnost><DPZMB1><VetaD rok=\"2013\"/></DPZMB1></Pisemnost>", TKindRecognition::NotThisForm,
         TKindRecognition::NotThisForm},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Document);
        const TXmlDocument xml = Xml(QString::fromUtf8(test.Document));
        EXPECT_EQ(DuhlaTestKind(Duhla2013)->RecogniseDocument(xml), test.Answer2013);
        EXPECT_EQ(DuhlaTestKind(Duhla2014)->RecogniseDocument(xml), test.Answer2014);
    }
}

TEST(TDuhlaDocument2013, ANewReportHoldsOneParticipantOfKeyOneAndIsNotEdited)
{
    PureRef<TDuhlaDocument2013> document = NewDuhlaDocument();
    // Creating the first participant must not count as an edit, or an untouched new report would
    // appear changed.
    document->InitNew();
    EXPECT_EQ(ParticipantKeys(*document), QStringList{"1"});
    EXPECT_FALSE(document->IsEdited());
    EXPECT_EQ(document->Xml().DocumentElement().NodeName(), "Pisemnost");
}

TEST(TDuhlaDocument2013, KeysAreNeverRenumbered)
{
    PureRef<TDuhlaDocument2013> document = LoadDuhlaDocument(Participants({1, 2, 3}));
    // Index 1 is the participant of key 2. The appended one gets 4, one above the highest key in
    // use, and the freed 2 stays unused. Breakdown rows find their participant by key, so
    // renumbering would attach them to somebody else.
    document->DeleteParticipant(Line(*document, 1).get());
    document->AppendParticipant();
    EXPECT_EQ(ParticipantKeys(*document), (QStringList{"1", "3", "4"}));
    EXPECT_TRUE(document->IsEdited());

    document = LoadDuhlaDocument(Participants({1, 2, 3}));
    // The new record goes before the given line but still takes the next free key, so keys need
    // not ascend. The order of lines is the order of records, and the location returned is the
    // surname field of the new line.
    const PureRef<YLocation> target = document->InsertParticipant(Line(*document, 0).get());
    EXPECT_EQ(ParticipantKeys(*document), (QStringList{"4", "1", "2", "3"}));
    EXPECT_EQ(target->GetPagePath().GetText(), "Page/LineIndex:0/edtPrijmeni");
}

TEST(TDuhlaDocument2013, DeletingAParticipantTakesItsBreakdownAlong)
{
    // The rows of key 2 stand on both sides of the row of key 1, so a deletion that took
    // neighbouring records instead of matching keys would fail here.
    PureRef<TDuhlaDocument2013> document = LoadDuhlaDocument(
        Participants({1, 2}) + QStringLiteral("<VetaA c_rad=\"2\" kc_prepl=\"5\"/><VetaA c_rad=\"1\"/>"
                                              "<VetaA c_rad=\"2\" kc_prepl=\"7\"/>"));
    // The deleted line was the last, so the location falls back to the line before it, on its menu
    // button.
    const PureRef<YLocation> target = document->DeleteParticipant(Line(*document, 1).get());
    EXPECT_EQ(ParticipantKeys(*document), QStringList{"1"});
    EXPECT_EQ(document->GetBreakdownRows(2).size(), 0);
    EXPECT_EQ(document->GetBreakdownRows(1).size(), 1);
    EXPECT_EQ(target->GetPagePath().GetText(), "Page/LineIndex:0/LineMenuButton");
    // The loader is given bare records, hence the form's own tags are cut off. Loading again
    // proves that no row of the deleted key is left, since a VetaA without its VetaC is refused on
    // opening.
    EXPECT_NO_THROW(LoadDuhlaDocument(document->GetFormElement().Xml().remove(QStringLiteral("<PDSHL1>"))
                                          .remove(QStringLiteral("</PDSHL1>"))));

    // With no participant left there is no line to go to: the location is the first table page
    // itself, without a line index.
    const PureRef<YLocation> last = document->DeleteParticipant(Line(*document, 0).get());
    EXPECT_EQ(document->GetReportPageIndex(last.get()), 0);
    EXPECT_TRUE(last->GetPagePath().GetText() == u"Page");
}

TEST(TDuhlaDocument2013, AFileWithBrokenLinksDoesNotOpen)
{
    struct TCase
    {
        const char* Records;
        const char* Message;
    };
    // The cases cover a repeated key, a row without a participant and keys that are not whole
    // numbers. A missing c_rad is read as an empty string and refused with the same message as
    // unreadable text.
    const QList<TCase> cases = {
        {"<VetaC c_rad=\"5\"/><VetaC c_rad=\"5\"/>",
         "Dva nebo více elementů VetaC mají atribut c_rad s hodnotou \"5\". Každý element VetaC musí mít jedinečnou "
         "hodnotu atributu c_rad."},
        {"<VetaC c_rad=\"1\"/><VetaA c_rad=\"9\"/>",
         "Pro element VetaA s atributem c_rad=9 nebyl nalezen odpovídající element VetaC. Pro každý element VetaA "
         "musí existovat odpovídající element VetaC se stejnou hodnotou atributu c_rad."},
        {"<VetaC c_rad=\"x\"/>",
         "Chyba při načítání atributu c_rad elementu VetaC nebo elementu VetaA: 'x' is not a valid integer value"},
        {"<VetaC c_rad=\"1.5\"/>",
         "Chyba při načítání atributu c_rad elementu VetaC nebo elementu VetaA: '1.5' is not a valid integer value"},
        {"<VetaC c_rad=\"1\"/><VetaA/>",
         "Chyba při načítání atributu c_rad elementu VetaC nebo elementu VetaA: '' is not a valid integer value"},
        // The participants are tested before the breakdown rows.
        {"<VetaA c_rad=\"3\"/><VetaC c_rad=\"2\"/><VetaC c_rad=\"2\"/>",
         "Dva nebo více elementů VetaC mají atribut c_rad s hodnotou \"2\". Každý element VetaC musí mít jedinečnou "
         "hodnotu atributu c_rad."},
    };
    for (const QString& kind : {Duhla2013, Duhla2015})
        for (const TCase& test : cases) {
            SCOPED_TRACE(kind.toStdString() + " " + test.Records);
            try {
                LoadDuhlaDocument(QString::fromUtf8(test.Records), kind);
                // Reached only when loading did not throw. The failure is not fatal, so the
                // remaining cases still run.
                ADD_FAILURE() << "opened";
            } catch (const EDocumentStructureError& e) {
                EXPECT_EQ(e.Details(), QString::fromUtf8(test.Message));
            }
        }
}

TEST(TDuhlaDocument2013, ABreakdownStartsWithTwoRowsAndSumsIntoTheParticipant)
{
    PureRef<TDuhlaDocument2013> document =
        LoadDuhlaDocument(Participants({7}, QStringLiteral("prijmeni=\"Nováková\" kc_pojpreplcelk=\"80\"")));
    // The first toggle creates the rows and returns the new detail page; the second, at the end of
    // the test, removes them and returns null, which means the editor stays where it is.
    const PureRef<YLocation> page = document->ToggleBreakdown(Line(*document, 0).get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetCaption(), "Rozpis přeplatků: Nováková");
    EXPECT_EQ(TDuhlaDocument2013::GetDetailPageKey(page.get()), 7);
    const QList<TXmlNode> rows = document->GetBreakdownRows(7);
    ASSERT_EQ(rows.size(), 2);
    // The loaded total of 80 is gone: once a breakdown exists the total is the sum of its rows,
    // and two rows without amounts sum to null, which removes the attribute.
    EXPECT_EQ(FormValue(*document, "VetaC/@kc_pojpreplcelk"), "(none)") << "until a row has an amount";
    EXPECT_EQ(FormValue(*document, "VetaC/@kc_srazaloha"), "(none)") << "2013 leaves the withheld advance";

    // The list is const, so a copy of the node is taken to call the setter. The copy refers to the
    // same XML element, and the amount therefore lands in the document. Written this way, the rows
    // still need the explicit update by key: 100 + 250 = 350.
    TXmlNode(rows[0]).SetAttribute(QStringLiteral("kc_prepl"), QStringLiteral("100"));
    TXmlNode(rows[1]).SetAttribute(QStringLiteral("kc_prepl"), QStringLiteral("250"));
    document->UpdateParticipantOverpayment(7);
    EXPECT_EQ(FormValue(*document, "VetaC/@kc_pojpreplcelk"), "350");

    // One unreadable amount makes the whole sum null; the remaining 100 is not shown as a partial
    // total.
    TXmlNode(rows[1]).SetAttribute(QStringLiteral("kc_prepl"), QStringLiteral("abc"));
    document->UpdateParticipantOverpayment(7);
    EXPECT_EQ(FormValue(*document, "VetaC/@kc_pojpreplcelk"), "(none)") << "no number makes the total null";

    const QStringList pages = Captions(document->GetLocationList(lmVerification, nullptr));
    EXPECT_EQ(pages, (QStringList{"Plátce pojistného|str. 1", "Tabulka poplatníků|str. 2",
                                  "Rozpis přeplatků: Nováková|str. 3"}));
    EXPECT_FALSE(document->ToggleBreakdown(Line(*document, 0).get())) << "removing it stays on the line";
    EXPECT_TRUE(document->GetBreakdownRows(7).isEmpty());
}

TEST(TDuhlaDocument2013, TheLaterPeriodsWithheldAdvanceFollowsTheBreakdownEvenWhenUnlocked)
{
    for (const QString& lock : {QString(), QStringLiteral("meta_locked_kc_srazaloha=\"no\" kc_srazaloha=\"480\"")}) {
        SCOPED_TRACE(lock.toStdString());
        // The withheld advance is the advance less the overpayment: 500 - (100 + 250) = 150. The
        // second pass loads the field unlocked with 480, and the document overwrites it all the
        // same, unlike the page, where an unlocked field keeps what was typed.
        PureRef<TDuhlaDocument2013> document = LoadDuhlaDocument(
            Participants({1}, QStringLiteral("kc_pojzaloha=\"500\" ") + lock) +
                QStringLiteral("<VetaA c_rad=\"1\" kc_prepl=\"100\"/><VetaA c_rad=\"1\" kc_prepl=\"250\"/>"),
            Duhla2014);
        document->UpdateParticipantOverpayment(1);
        EXPECT_EQ(FormValue(*document, "VetaC/@kc_srazaloha"), "150");
        // Takes the participant's key first and the zero-based row second, so this is the row of
        // 250. Deleting it updates the totals without a separate call: 500 - 100 = 400.
        const PureRef<YLocation> detail = document->GetDetailLineLocation(1, 1, TDuhlaLineFocus::FirstField);
        document->DeleteBreakdownRow(detail.get());
        EXPECT_EQ(FormValue(*document, "VetaC/@kc_srazaloha"), "400");
    }
}

TEST(TDuhlaDocument2013, BreakdownCommandsGoWhereTheRowsAre)
{
    PureRef<TDuhlaDocument2013> document =
        LoadDuhlaDocument(Participants({1, 4}) + QStringLiteral("<VetaA c_rad=\"4\" kc_prepl=\"1\"/>"
                                                                 "<VetaA c_rad=\"4\" kc_prepl=\"2\"/>"));
    // A page location names no row, so the new one goes to the end, at index 2 after the two
    // loaded rows. Inserting needs a row and puts the new one before it.
    const PureRef<YLocation> appended = document->AppendBreakdownRow(document->GetDetailPageLocation(4).get());
    EXPECT_EQ(appended->GetPagePath().GetText(), "Page/LineIndex:2/mrkPreplTypA");
    const PureRef<YLocation> inserted =
        document->InsertBreakdownRow(document->GetDetailLineLocation(4, 0, TDuhlaLineFocus::None).get());
    EXPECT_EQ(inserted->GetPagePath().GetText(), "Page/LineIndex:0/mrkPreplTypA");
    QStringList amounts;
    for (const TXmlNode& row : document->GetBreakdownRows(4))
        amounts << row.GetAttribute(QStringLiteral("kc_prepl"));
    EXPECT_EQ(amounts, (QStringList{"", "1", "2", ""}));

    // The way back leads to the participant's line, found by key: key 4 stands at index 1. In the
    // XPath below the same record is VetaC[2], because XPath counts from one.
    const PureRef<YLocation> back = document->RemoveBreakdown(document->GetDetailPageLocation(4).get());
    EXPECT_EQ(back->GetPagePath().GetText(), "Page/LineIndex:1/LineMenuButton");
    EXPECT_TRUE(document->GetBreakdownRows(4).isEmpty());
    EXPECT_EQ(FormValue(*document, "VetaC[2]/@kc_pojpreplcelk"), "(none)");
}

TEST(TDuhlaDocument2013, SavingWritesTheFixedAttributesTotalsAndRecordOrder)
{
    // The records are shuffled on purpose, with a breakdown row ahead of its participant, to show
    // that loading accepts any order and saving sorts them. The loaded total of 9 is stale and
    // must give way to 50 + 1000 = 1050.
    PureRef<TDuhlaDocument2013> document = LoadDuhlaDocument(
        QStringLiteral("<VetaA c_rad=\"2\"/><VetaR kod_sekce=\"O\" poradi=\"1\" t_prilohy=\"a\"/><VetaP dic=\"1\"/>") +
        Participants({1}, QStringLiteral("ozn_vz=\"3\" kc_pojzaklad=\"1000.5\" kc_pojzaloha=\"50\"")) +
        QStringLiteral("<VetaD rok=\"2013\" kc_pojcelk=\"9\"/>") +
        Participants({2}, QStringLiteral("kc_pojzaklad=\"20000\" kc_pojzaloha=\"1000\"")));
    document->PrepareForSave();
    QStringList names;
    for (const TXmlNode& child : document->GetFormElement().ChildNodes())
        names << child.NodeName();
    EXPECT_EQ(names, (QStringList{"VetaD", "VetaP", "VetaC", "VetaC", "VetaA", "VetaR"}));
    EXPECT_EQ(FormValue(*document, "VetaD/@k_uladis"), "PDS");
    EXPECT_EQ(FormValue(*document, "VetaD/@dokument"), "HL1");
    EXPECT_EQ(FormValue(*document, "VetaD/@kc_pojzaklcelk"), "21000.5");
    EXPECT_EQ(FormValue(*document, "VetaD/@kc_pojcelk"), "1050");
    EXPECT_EQ(FormValue(*document, "VetaC/@ozn_vz"), "(none)") << "2013 has no mark of the base";

    document = LoadDuhlaDocument(Participants({1}, QStringLiteral("ozn_vz=\"3\"")), Duhla2014);
    document->PrepareForSave();
    EXPECT_EQ(FormValue(*document, "VetaC/@ozn_vz"), "3");

    // No participants and an unreadable base both give a null sum. In VetaD it is written as an
    // empty attribute, whereas a null total in VetaC removes the attribute; FormValue tells the
    // two apart by "(none)".
    for (const QString& participants : {QString(), Participants({1}, QStringLiteral("kc_pojzaklad=\"x\""))}) {
        document = LoadDuhlaDocument(participants);
        document->PrepareForSave();
        EXPECT_EQ(FormValue(*document, "VetaD/@kc_pojzaklcelk"), "") << "empty, not missing";
        EXPECT_EQ(FormValue(*document, "VetaD/@kc_pojcelk"), "");
    }
}

TEST(TDuhlaDocument2013, ACorrectiveReportSaysSoInItsSubtitle)
{
    EXPECT_EQ(LoadDuhlaDocument(QStringLiteral("<VetaD mesic=\"3\" rok=\"2013\" hlas_typ=\"O\"/>"))->GetSubtitle(),
              "3/2013 - opravné");
    EXPECT_EQ(LoadDuhlaDocument(QStringLiteral("<VetaD mesic=\"3\" rok=\"2013\" hlas_typ=\"B\"/>"))->GetSubtitle(),
              "3/2013");
}

TEST(TDuhlaDocument2013, AReportWithoutParticipantsWarnsOnItsFirstTablePage)
{
    TDocumentReportList reports;
    TFormPageList pages;
    LoadDuhlaDocument(QString())->VerifyDocument(EmptyLocation().get(), pages, reports);
    ASSERT_EQ(reports.GetCount(), 1);
    EXPECT_EQ(reports.Items(0).Kind, rkWarning);
    EXPECT_EQ(reports.Items(0).Place, "Tabulka poplatníků");
    EXPECT_EQ(reports.Items(0).Text, "Hlášení musí obsahovat alespoň jeden řádek.");
}

TEST(TDuhlaDocument2013, ParticipantsFillPagesOfForty)
{
    // 81 is two full pages of 40 and one more, the smallest count that needs a third page. Index
    // 80 falls on page 80 / 40 = 2.
    QList<int> keys;
    for (int key = 1; key <= 81; ++key)
        keys << key;
    PureRef<TDuhlaDocument2013> document = LoadDuhlaDocument(Participants(keys));
    EXPECT_EQ(document->GetReportPageCount(), 3);
    const PureRef<YLocation> line = document->GetParticipantLocation(80, TDuhlaLineFocus::MenuButton);
    EXPECT_EQ(TDuhlaDocument2013::GetReportPageIndex(line.get()), 2);
    EXPECT_EQ(line->GetCaption(), "Tabulka poplatníků 3");
    // The path carries the index within the whole report, not within the page, so it reads 80 here
    // although the line is the first on its page.
    EXPECT_EQ(TDuhlaReportBlank2013::LineIndexOf(line->GetPagePath().GetText()), 80);
    EXPECT_EQ(document->GetParticipantLocation(80, TDuhlaLineFocus::MenuButton)->GetPageClass(),
              PureClassOf<TDuhlaReportBlank2013>());
    EXPECT_EQ(LoadDuhlaDocument(QString(), Duhla2014)->GetReportPageLocation(0)->GetPageClass(),
              PureClassOf<TDuhlaReportBlank2014>());
    // An empty report still has one table page, which gives its warning a place to point to.
    EXPECT_EQ(LoadDuhlaDocument(QString())->GetReportPageCount(), 1);
}

TEST(TDuhlaTools2013, PageCommandsChangeTheReportAndMoveTheEditor)
{
    PureRef<TDuhlaDocument2013> document = LoadDuhlaDocument(Participants({1, 2}));
    const PureRef<TDuhlaTools2013> tools = PureNew<TDuhlaTools2013>();
    tools->SetDocument(document.get());
    int saves = 0;
    tools->OnSavePage = [&saves](TKindTools*) { ++saves; };

    // Without a location the participant is appended at the end, and the tools move to its surname
    // field.
    tools->ExecuteCommand(AppendParticipantCommand, nullptr, nullptr);
    EXPECT_EQ(ParticipantKeys(*document), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(tools->Location()->GetPagePath().GetText(), "Page/LineIndex:2/edtPrijmeni");
    EXPECT_EQ(saves, 1) << "the shown page is stored first";

    tools->ExecuteCommand(ToggleBreakdownCommand, Line(*document, 1).get(), nullptr);
    EXPECT_EQ(TDuhlaDocument2013::GetDetailPageKey(tools->Location()), 2);
    EXPECT_EQ(document->GetBreakdownRows(2).size(), 2);

    const PureRef<YLocation> breakdown = document->GetDetailPageLocation(2);
    // The first call starts from a participant without a breakdown, the second from the breakdown
    // page itself. Afterwards the tools must stand on the breakdown of key 2.
    tools->ExecuteCommand(ShowBreakdownCommand, Line(*document, 0).get(), nullptr);
    tools->ExecuteCommand(ShowBreakdownCommand, breakdown.get(), nullptr);
    EXPECT_EQ(tools->Location()->GetFullPath().GetText(), breakdown->GetFullPath().GetText());

    tools->ExecuteCommand(AddTextAttachmentCommand, nullptr, nullptr);
    EXPECT_TRUE(document->HasTextAttachment());
    EXPECT_EQ(tools->Location()->GetCaption(), "Obecná příloha");
    // The attachment follows the header, one table page and one breakdown page, hence page 4.
    EXPECT_EQ(Captions(document->GetLocationList(lmVerification, nullptr)).last(), "Obecná příloha|str. 4");
}
