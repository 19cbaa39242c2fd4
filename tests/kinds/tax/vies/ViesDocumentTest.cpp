/*
 * Loads small VIES statements from XML text and checks what TViesDocument makes of them: the order
 * and numbering of lines, the header totals, contents, warnings, locations and titles. Line
 * indices passed to the document count from zero over the whole statement, while c_rad and
 * por_c_stran count from one in groups of twenty, and the program's own pages hold forty lines.
 * Edits made through the document leave those stored numbers and totals stale until PrepareForSave
 * brings them up to date. The helpers flatten lists into strings, so that one comparison covers
 * the content, the count and the order.
 */
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "kinds/tax/vies/TViesLinesBlank.h"
#include "tests/kinds/tax/vies/ViesTestKinds.h"

#include <gtest/gtest.h>

namespace {

// The contents below the document's own location: caption and hint of each.
QStringList Contents(TViesDocument& document)
{
    // A null parent asks for the top level. It should hold exactly one location, and a copy of
    // that one is the parent for the second call, which returns the pages themselves.
    const PureRef<YLocationList> top = document.GetLocationList(lmContents, nullptr);
    EXPECT_EQ(top->GetCount(), 1);
    const PureRef<YLocation> parent = top->GetItem(0)->CopyLocation();
    const PureRef<YLocationList> pages = document.GetLocationList(lmContents, parent.get());
    QStringList contents;
    for (int i = 0; i < pages->GetCount(); ++i)
        contents << pages->GetItem(i)->GetCaption() + u'|' + pages->GetItem(i)->GetHint();
    return contents;
}

// Each warning as place and text joined by a bar, in the order the document reports them. The page
// list goes in empty, so nothing here depends on an open page.
QStringList Warnings(TViesDocument& document)
{
    TFormPageList pages;
    TDocumentReportList reports;
    document.VerifyDocument(nullptr, pages, reports);
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << reports.Items(i).Place + u'|' + reports.Items(i).Text;
    return texts;
}

// Each line's authority page and row, as in "1/3" for the third line of a short statement. The two
// lists are read in step and the loop is bounded by the pages alone, so both need one entry for
// each line.
QString Numbered(const TViesDocument& document)
{
    const QStringList pages = ViesLineValues(document, QStringLiteral("por_c_stran"));
    const QStringList rows = ViesLineValues(document, QStringLiteral("c_rad"));
    QStringList numbers;
    for (qsizetype i = 0; i < pages.size(); ++i)
        numbers << pages[i] + u'/' + rows[i];
    return numbers.join(u' ');
}

} // namespace

TEST(TViesDocument, ANewStatementHasOneNumberedEmptyLineAndZeroTotals)
{
    PureRef<TViesDocument> document = NewViesDocument();
    document->InitNew();
    EXPECT_EQ(document->GetLineCount(), 1);
    EXPECT_EQ(Numbered(*document), "1/1");
    EXPECT_EQ(ViesHeaderValue(*document, "k_uladis"), "DPH");
    EXPECT_EQ(ViesHeaderValue(*document, "dokument"), "SHV");
    EXPECT_EQ(ViesHeaderValue(*document, "d_poddp"), FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    // The single empty line already counts as one row on one page, while the amounts below stay
    // zero because the line carries none.
    for (const char* total : {"poc_radku", "poc_stran"})
        EXPECT_EQ(ViesHeaderValue(*document, total), "1") << total;
    for (const char* total : {"pln_poc_celk", "suma_pln"})
        EXPECT_EQ(ViesHeaderValue(*document, total), "0") << total;
    EXPECT_TRUE(document->GetFormElement().SelectSingleNode(QStringLiteral("VetaP")));
    // Filling in the defaults must not count as an edit by the user.
    EXPECT_FALSE(document->IsEdited());
}

TEST(TViesDocument, FortyOneLinesAreThreeAuthorityPagesAndTwoOfTheProgramsOwn)
{
    PureRef<TViesDocument> document = LoadViesDocument(QStringLiteral("<VetaD/><VetaP/>") + ViesLines(41));
    const QStringList rows = ViesLineValues(*document, QStringLiteral("c_rad"));
    const QStringList pages = ViesLineValues(*document, QStringLiteral("por_c_stran"));
    // The authority's pages take twenty lines: index 19 is row 20 of page 1, index 20 starts page
    // 2 at row 1, and index 40 starts page 3.
    EXPECT_EQ(rows[0], "1");
    EXPECT_EQ(rows[19], "20");
    EXPECT_EQ(rows[20], "1");
    EXPECT_EQ(rows[39], "20");
    EXPECT_EQ(rows[40], "1");
    EXPECT_EQ(pages[19], "1");
    EXPECT_EQ(pages[20], "2");
    EXPECT_EQ(pages[40], "3");
    // The page total follows the program's pages of forty, so 41 lines give 2, although
    // por_c_stran has reached 3.
    EXPECT_EQ(ViesHeaderValue(*document, "poc_stran"), "2");
    EXPECT_EQ(ViesHeaderValue(*document, "poc_radku"), "41");
    EXPECT_EQ(Contents(*document),
              QStringList({"Daňový subjekt|str. 1", "Řádky hlášení 1|str. 2", "Řádky hlášení 2|str. 3"}));
}

// The upper edge of a single page: forty lines fill it exactly, and the caption carries a number
// once a second lines page exists.
TEST(TViesDocument, FortyLinesAreOneUnnumberedLinesPage)
{
    PureRef<TViesDocument> document = LoadViesDocument(QStringLiteral("<VetaD/><VetaP/>") + ViesLines(40));
    EXPECT_EQ(ViesHeaderValue(*document, "poc_stran"), "1");
    EXPECT_EQ(Contents(*document), QStringList({"Daňový subjekt|str. 1", "Řádky hlášení|str. 2"}));
}

TEST(TViesDocument, AStatementWithoutLinesStillShowsItsLinesPageAndWarns)
{
    PureRef<TViesDocument> document = LoadViesDocument(QStringLiteral("<VetaD shvies_forma=\"R\"/><VetaP/>"));
    // The stored page total and the contents differ here: the total is 0, yet one lines page is
    // still listed, which leaves a place to add the first line.
    EXPECT_EQ(ViesHeaderValue(*document, "poc_stran"), "0");
    EXPECT_EQ(Contents(*document), QStringList({"Daňový subjekt|str. 1", "Řádky hlášení|str. 2"}));
    EXPECT_EQ(document->GetLocationList(lmVerification, nullptr)->GetCount(), 1);
    EXPECT_EQ(Warnings(*document), QStringList({"Řádky hlášení|Hlášení musí obsahovat alespoň jeden řádek."}));
}

TEST(TViesDocument, LoadingSortsByTheAuthoritysPageAndRowKeepingTheFilesOrderAmongEquals)
{
    struct TCase
    {
        const char* name;
        const char* lines;
        const char* order;
    };
    // The key is the page, then the row. With equal keys the sort must be stable: B and D share
    // row 1, A, C and E share row 2, which gives B D A C E. A leading blank still reads as a
    // number, so " 1" is 1, but "x" and "2 " count as 0 and put B and C ahead of A. Where the
    // lines lack either attribute altogether, they are not sorted, so A stays first even with page
    // 2 against page 1.
    const TCase cases[] = {
        {"out of order", R"(<VetaR c_vat="A" por_c_stran="2" c_rad="1"/><VetaR c_vat="B" por_c_stran="1" c_rad="2"/>)"
                         R"(<VetaR c_vat="C" por_c_stran="1" c_rad="1"/>)",
         "C B A"},
        {"equal keys", R"(<VetaR c_vat="A" por_c_stran="1" c_rad="2"/><VetaR c_vat="B" por_c_stran="1" c_rad="1"/>)"
                       R"(<VetaR c_vat="C" por_c_stran="1" c_rad="2"/><VetaR c_vat="D" por_c_stran="1" c_rad="1"/>)"
                       R"(<VetaR c_vat="E" por_c_stran="1" c_rad="2"/>)",
         "B D A C E"},
        {"unreadable keys count 0", R"(<VetaR c_vat="A" por_c_stran="1" c_rad="1"/><VetaR c_vat="B" por_c_stran="1" c_rad="x"/>)"
                                    R"(<VetaR c_vat="C" por_c_stran=" 1" c_rad="2 "/>)",
         "B C A"},
        {"no c_rad", R"(<VetaR c_vat="A" por_c_stran="2"/><VetaR c_vat="B" por_c_stran="1"/>)", "A B"},
        {"no por_c_stran", R"(<VetaR c_vat="A" c_rad="2"/><VetaR c_vat="B" c_rad="1"/>)", "A B"},
    };
    for (const TCase& c : cases) {
        PureRef<TViesDocument> document =
            LoadViesDocument(QStringLiteral("<VetaD/><VetaP/>") + QString::fromUtf8(c.lines));
        EXPECT_EQ(ViesLineValues(*document, QStringLiteral("c_vat")).join(u' '), c.order) << c.name;
    }
    // Renumbered after the sort.
    PureRef<TViesDocument> document = LoadViesDocument(QString::fromUtf8(cases[0].lines));
    // The stored numbers served as sort keys and are then replaced: A came in as page 2, row 1 and
    // ends as page 1, row 3.
    EXPECT_EQ(Numbered(*document), "1/1 1/2 1/3");
}

TEST(TViesDocument, SumsAreSixtyFourBitAndCountNonIntegersAsZero)
{
    // Three lines give 3000000000, "12.5" adds nothing and -5 is taken off, hence 2999999995.
    // Among the counts " 2" is read as 2 while "3 " with its trailing blank is 0, so 1 + 1 + 1 + 2
    // + 0 is 5. Lines with unreadable amounts still count as rows.
    PureRef<TViesDocument> document = LoadViesDocument(
        QStringLiteral("<VetaD/><VetaP/>") + ViesLines(3, QStringLiteral("pln_pocet=\"1\" pln_hodnota=\"1000000000\"")) +
        QStringLiteral("<VetaR pln_pocet=\" 2\" pln_hodnota=\"12.5\"/><VetaR pln_pocet=\"3 \" pln_hodnota=\"-5\"/>"));
    EXPECT_EQ(ViesHeaderValue(*document, "suma_pln"), "2999999995");
    EXPECT_EQ(ViesHeaderValue(*document, "pln_poc_celk"), "5");
    EXPECT_EQ(ViesHeaderValue(*document, "poc_radku"), "5");

    // Three billion is past 2147483647, the largest signed 32-bit value, so a narrower sum would
    // show up here.
    PureRef<TViesDocument> threeBillion = LoadViesDocument(
        QStringLiteral("<VetaD/><VetaP/>") + ViesLines(3, QStringLiteral("pln_pocet=\"1\" pln_hodnota=\"1000000000\"")));
    EXPECT_EQ(ViesHeaderValue(*threeBillion, "suma_pln"), "3000000000");
}

TEST(TViesDocument, DeletingMovesTheFocusToTheNeighbourOrTheAddButton)
{
    PureRef<TViesDocument> document =
        LoadViesDocument(QStringLiteral("<VetaD/><VetaP/><VetaR c_vat=\"A\"/><VetaR c_vat=\"B\"/><VetaR c_vat=\"C\"/>"));
    // The last line has no successor, so the focus falls back to the line before it, index 1, on
    // its menu button.
    PureRef<YLocation> focus = document->DeleteLine(document->GetLineLocation(2, TViesLinePart::Line).get());
    EXPECT_EQ(ViesLineValues(*document, QStringLiteral("c_vat")), QStringList({"A", "B"}));
    EXPECT_EQ(document->FindLineIndex(focus.get()), 1);
    EXPECT_TRUE(focus->GetPagePath().GetText().endsWith(QStringLiteral("LineMenuButton")));

    focus = document->DeleteLine(document->GetLineLocation(0, TViesLinePart::Line).get());
    EXPECT_EQ(document->FindLineIndex(focus.get()), 0) << "the line that took the deleted one's place";
    // A deletion only marks the numbering as stale. PrepareForSave renumbers and recounts, so the
    // header must not be read for totals before that call.
    EXPECT_FALSE(document->IsNumbered());
    document->PrepareForSave();
    EXPECT_EQ(ViesHeaderValue(*document, "poc_radku"), "1");
    EXPECT_EQ(Numbered(*document), "1/1");

    focus = document->DeleteLine(document->GetLineLocation(0, TViesLinePart::Line).get());
    EXPECT_EQ(document->GetLineCount(), 0);
    // With no line left there is no menu button to focus, so the location points at the add
    // button, still on the lines page.
    EXPECT_TRUE(focus->GetPagePath().GetText().endsWith(QStringLiteral("btnNewLine")));
    EXPECT_EQ(focus->GetPageClass(), PureClassOf<TViesLinesBlank>());
}

TEST(TViesDocument, InsertingAndAppendingFocusTheNewLinesStornoMark)
{
    PureRef<TViesDocument> document = LoadViesDocument(QStringLiteral("<VetaD/><VetaP/>") + ViesLines(45));
    // Index 40 is the 41st line, the first on the second page. The new line takes that index and
    // pushes the old one to 41, so the focus stays on page 2.
    PureRef<YLocation> focus = document->InsertLineBefore(document->GetLineLocation(40, TViesLinePart::Line).get());
    EXPECT_EQ(document->GetLineCount(), 46);
    EXPECT_EQ(document->FindLineIndex(focus.get()), 40);
    EXPECT_EQ(document->GetPageNumber(focus.get()), 2);
    EXPECT_TRUE(focus->GetPagePath().GetText().endsWith(QStringLiteral("mrkKStorno")));
    // The attribute is absent from a new line, not present with an empty value.
    EXPECT_FALSE(document->GetLine(40).GetAttributeNode(QStringLiteral("c_vat")));

    focus = document->AppendLine();
    // After the insertion there are 46 lines, at indices 0 to 45, so the appended one gets index
    // 46.
    EXPECT_EQ(document->FindLineIndex(focus.get()), 46);
    EXPECT_TRUE(focus->GetPagePath().GetText().endsWith(QStringLiteral("mrkKStorno")));
}

TEST(TViesDocument, ALineLocationFollowsItsLineAndIsClearedWhenTheLineGoes)
{
    PureRef<TViesDocument> document = LoadViesDocument(QStringLiteral("<VetaD/><VetaP/>") + ViesLines(41));
    // Taken before any deletion, so this location starts out at index 40 on page 2 and has to be
    // brought up to date afterwards.
    PureRef<YLocation> last = document->GetLineLocation(40, TViesLinePart::Line);
    document->DeleteLine(document->GetLineLocation(0, TViesLinePart::Line).get());
    // ValidateLocation finds the line again rather than trusting the old position: with one line
    // gone before it, the line sits at index 39, which belongs to page 1.
    document->ValidateLocation(last.get());
    EXPECT_EQ(document->GetPageNumber(last.get()), 1);
    EXPECT_EQ(document->FindLineIndex(last.get()), 39);
    document->DeleteLine(document->GetLineLocation(39, TViesLinePart::Line).get());
    document->ValidateLocation(last.get());
    // Once its own line is deleted the location is emptied. It must not slide to a neighbour,
    // since a later command would then act on the wrong line.
    EXPECT_TRUE(last->IsEmpty());
}

TEST(TViesDocument, AStornoLineWarnsOnlyInAnOrdinaryStatement)
{
    // The plain line beside the storno line shows that the warning comes from the mark and is
    // given once for this statement.
    const QString lines = QStringLiteral("<VetaR/><VetaR k_storno=\"A\"/>");
    EXPECT_EQ(Warnings(*LoadViesDocument(QStringLiteral("<VetaD shvies_forma=\"R\"/><VetaP/>") + lines)),
              QStringList({"Řádky hlášení|Storno řádek je povolen pouze v Následném souhrnném hlášení."}));
    EXPECT_TRUE(Warnings(*LoadViesDocument(QStringLiteral("<VetaD shvies_forma=\"N\"/><VetaP/>") + lines)).isEmpty());
}

TEST(TViesDocument, TheSubtitleNamesASubsequentStatement)
{
    // A quarter is written as a Roman numeral and a month as an ordinary number. The form code "
    // N" is recognised despite its leading blank and adds the suffix.
    EXPECT_EQ(LoadViesDocument(QStringLiteral("<VetaD ctvrt=\"2\" rok=\"2009\" shvies_forma=\"R\"/>"))->GetSubtitle(),
              "II/2009");
    EXPECT_EQ(LoadViesDocument(QStringLiteral("<VetaD mesic=\"3\" rok=\"2012\" shvies_forma=\" N\"/>"))->GetSubtitle(),
              "3/2012 - následné");
}

TEST(TViesDocument, TheOfficeNameComesFromTheKindsOfficeList)
{
    // The same office code is loaded under three kinds, so any difference in the name comes from
    // the kind alone.
    const QString records = QStringLiteral("<VetaD/><VetaP c_ufo=\"451\"/>");
    EXPECT_EQ(LoadViesDocument(records, Vies2010B)->GetOfficeName(), "FÚ pro Prahu");
    // The offices of 2009 are not carried: no name rather than a wrong one.
    EXPECT_EQ(LoadViesDocument(records, Vies2010)->GetOfficeName(), "");
    EXPECT_EQ(LoadViesDocument(records, Vies2005)->GetOfficeName(), "");
}
