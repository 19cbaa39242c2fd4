/*
 * Checks how a table manager cuts the repeated child elements of an XML node into pages and how it
 * names pages and lines by locations. Every test builds a TLines, which joins an in-memory
 * document and a manager over the same nodes, so a test can write through one side and read
 * through the other. Locations are kept across inserts and deletes, because they have to follow
 * the name of a line and not its index. Sums and searches are checked against lines with blank,
 * missing and unreadable attributes.
 */
#include "foundation/xml/MsXml.h"
#include "formengine/BlankMisc.h"
#include "formengine/tables/TTableManager.h"
#include "formengine/numbers/TBlankExpression.h"
#include "store/MetaNodes.h"
#include "tests/support/DecimalPrinter.h"
#include "tests/support/DefaultLocale.h"

#include <gtest/gtest.h>

namespace {

// The function-local static is built on first use and keeps its address for the whole run, so the
// manager can be handed a plain pointer to it.
const TPureObjectClass& LinesPageClass()
{
    static const TPureObjectClass pageClass(QStringLiteral("TLinesPage"), nullptr);
    return pageClass;
}

// A document whose "Seznam" holds count "VetaA1" lines with their numbers in "@c".
struct TLines
{
    // The default of one minimum page lets an empty table still have a page to show; a larger
    // minimum adds pages past the last line.
    explicit TLines(int count, int minPages = 1)
    {
        Xml = GlobalMsXml().CreateDocument();
        Xml.LoadXml(QStringLiteral("<Pisemnost><Seznam/></Pisemnost>"));
        TXmlNode holder = Xml.DocumentElement().SelectSingleNode(QStringLiteral("Seznam"));
        // Numbers in "c" start at 1 while the manager counts lines from 0, so the line at index 50
        // carries c="51".
        for (int i = 0; i < count; ++i)
            XmlCreateElement(holder, QStringLiteral("VetaA1"), true)
                .SetAttribute(QStringLiteral("c"), QString::number(i + 1));
        // The page size is fixed at 45 here, and every page number expected in the tests follows
        // from it: page = index / 45.
        Manager = PureNew<TTableManager>(nullptr, Xml.DocumentElement(), QStringLiteral("Seznam"),
                                         QStringLiteral("VetaA1"), QStringLiteral("Oddíl A1"),
                                         QStringLiteral("Root"), &LinesPageClass(), 45, minPages);
    }
    // Returns one caption for each page in page order, so a comparison of the lists checks the
    // number of pages as well as their texts.
    QStringList Captions(bool withRange)
    {
        QStringList captions;
        PureRef<YLocationList> pages = Manager->GetPageLocations(withRange, QString());
        for (int i = 0; i < pages->GetCount(); ++i)
            captions.append(pages->GetItem(i)->GetCaption());
        return captions;
    }

    // Declared before Manager, so it is destroyed after it and the document outlives the manager
    // working on its nodes.
    TXmlDocument Xml;
    PureRef<TTableManager> Manager;
};

TEST(TTableManager, CutsTheLinesIntoPages)
{
    struct TCase
    {
        int Lines;
        int MinPages;
        QStringList Captions;
    };
    // A range is shown only when there is more than one page. It runs from page start + 1 to page
    // start + lines on the page: page 1 of 46 lines starts at 45 and holds one line, giving 46-46.
    // An extra page forced by MinPages starts at 90 and holds none, which gives 91-90.
    const QList<TCase> cases = {
        {0, 1, {"Oddíl A1"}},
        {45, 1, {"Oddíl A1"}},
        {46, 1, {"Oddíl A1 1-45", "Oddíl A1 46-46"}},
        {90, 1, {"Oddíl A1 1-45", "Oddíl A1 46-90"}},
        {46, 3, {"Oddíl A1 1-45", "Oddíl A1 46-46", "Oddíl A1 91-90"}},
    };
    for (const TCase& test : cases) {
        TLines lines(test.Lines, test.MinPages);
        EXPECT_EQ(lines.Captions(true), test.Captions) << test.Lines;
    }
    // With no lines the table's own location is a plain "Page" that counts as the last page, and
    // the caption carries the line count in brackets.
    TLines empty(0);
    PureRef<YLocation> table = empty.Manager->GetTableLocation(false);
    EXPECT_EQ(table->GetPagePath().GetText(), u"Page");
    EXPECT_EQ(table->GetCaption(), u"Oddíl A1 (0)");
    EXPECT_EQ(empty.Manager->GetLinesOnPage((table).get()), 0);
    EXPECT_TRUE(empty.Manager->IsLastPage((table).get()));

    TLines two(46);
    // The item at index 1 is the second page: it starts at index 45 and holds the single remaining
    // line of the 46.
    PureRef<YLocation> last = two.Manager->GetPageLocations(false, QString())->GetItem(1);
    EXPECT_EQ(two.Manager->GetPageOfLocation((last).get()), 1);
    EXPECT_EQ(two.Manager->GetPageStart((last).get()), 45);
    EXPECT_EQ(two.Manager->GetLinesOnPage((last).get()), 1);
    EXPECT_TRUE(two.Manager->IsLastPage((last).get()));
    EXPECT_EQ(two.Manager->GetTableLocation(true)->GetFlags(), LocationHasChildren | LocationExpanded);
}

TEST(TTableManager, FindsALineByItsNameWhereverItMoved)
{
    TLines lines(100);
    // Index 50 falls on page 50 / 45 = 1. The path is built from the page, the generated line name
    // and the control name, and the middle part is what finds the line again.
    PureRef<YLocation> location = lines.Manager->GetLineLocation(50, QStringLiteral("LineMenuButton"));
    EXPECT_EQ(location->GetPagePath().GetText(),
              u"Page/" + lines.Manager->GetLineName(50) + u"/LineMenuButton");
    EXPECT_EQ(lines.Manager->GetPageOfLocation((location).get()), 1);
    EXPECT_EQ(lines.Manager->IndexOfLocation((location).get()), 50);

    // Ten lines inserted before it move it to the third page.
    PureRef<YLocation> first = lines.Manager->GetLineLocation(0, QString());
    // Each insert goes before the line that was first at the start, so the line under test moves
    // from 50 to 50 + 45 = 95.
    for (int i = 0; i < 45; ++i)
        lines.Manager->InsertLine((first).get());
    EXPECT_EQ(lines.Manager->IndexOfLocation((location).get()), 95);
    // The index is already right before this call, since it is found by name. Relocating brings
    // the page up to date, 95 / 45 = 2, and keeps the control part of the path.
    lines.Manager->RelocateLocation((location).get());
    EXPECT_EQ(lines.Manager->GetPageOfLocation((location).get()), 2);
    EXPECT_TRUE(location->GetPagePath().GetText().endsWith(u"/LineMenuButton"));

    // A deleted line has no index, reported as -1, and relocating its location empties it instead
    // of moving it to a neighbour.
    PureRef<YLocation> gone = lines.Manager->GetLineLocation(3, QString());
    lines.Manager->DeleteLine((gone).get());
    EXPECT_EQ(lines.Manager->IndexOfLocation((gone).get()), -1);
    lines.Manager->RelocateLocation((gone).get());
    EXPECT_TRUE(gone->IsEmpty());
}

TEST(TTableManager, DeletingTellsWhereTheFocusGoes)
{
    TLines one(1);
    // The temporary location lives until the end of the full expression, so the raw pointer stays
    // valid during the call. With no line left, the focus goes to the button for a new line.
    PureRef<YLocation> next = one.Manager->DeleteLine(one.Manager->GetLineLocation(0, QString()).get());
    EXPECT_EQ(one.Manager->GetLineCount(), 0);
    EXPECT_EQ(next->GetPagePath().GetText(), u"Page/btnNewLine");

    TLines three(3);
    // The name is taken before any delete, because the indexes shift afterwards and only the name
    // still identifies the middle line.
    const QString second = three.Manager->GetLineName(1);
    // Deleting the last line sends the focus to the line before it, as nothing follows.
    next = three.Manager->DeleteLine(three.Manager->GetLineLocation(2, QString()).get());
    EXPECT_EQ(next->GetPagePath().GetText(), u"Page/" + second + u"/LineMenuButton");
    // Deleting the first line sends the focus to the one that takes its place, which here is the
    // same middle line.
    next = three.Manager->DeleteLine(three.Manager->GetLineLocation(0, QString()).get());
    EXPECT_EQ(next->GetPagePath().GetText(), u"Page/" + second + u"/LineMenuButton");
}

TEST(TTableManager, ChangesEmitAndLocationsThatNameNoLineAreRefused)
{
    TLines lines(0);
    // Counts notifications; AddLine and InsertLine must each raise exactly one.
    struct TCounter
    {
        int Count = 0;
        void Changed(YPureObject*) { ++Count; }
    } counter;
    lines.Manager->GetChangeEmitter()->Subscribe(TPureNotifyMethod(&counter, &TCounter::Changed));
    PureRef<YLocation> added = lines.Manager->AddLine();
    EXPECT_EQ(lines.Manager->IndexOfLocation((added).get()), 0);
    lines.Manager->InsertLine((added).get());
    EXPECT_EQ(counter.Count, 2);
    // Renumbering starts at the given 1, so the line at index 1 gets 2.
    lines.Manager->Renumber(QStringLiteral("@c_radku"), 1);
    EXPECT_EQ(lines.Manager->GetLine(1).GetAttribute(QStringLiteral("c_radku")), u"2");
    // A table location names no line, so an insert or delete has nothing to act on and must throw
    // rather than pick a line.
    PureRef<YLocation> table = lines.Manager->GetTableLocation(false);
    EXPECT_THROW(lines.Manager->InsertLine((table).get()), EBlankException);
    EXPECT_THROW(lines.Manager->DeleteLine((table).get()), EBlankException);
}

TEST(TTableManager, SumsAColumnAsACalculatedNumber)
{
    struct TCase
    {
        QStringList Values;
        bool Null;
        bool Default;
        QString Sum;
    };
    // Blank values are skipped, and a column of blanks only gives a default zero. A real zero such
    // as -1.10 + 1.1 + 0 is not default. One unreadable text, be it a decimal comma, a group space
    // or letters, makes the whole sum null.
    const QList<TCase> cases = {
        {{"", " ", ""}, false, true, "0"},
        {{" 10.5 ", "", "0.25"}, false, false, "10.75"},
        {{"-1.10", "1.1", "0"}, false, false, "0"},
        {{"10.5", "1,5", "2"}, true, false, ""},
        {{"1 000", "", ""}, true, false, ""},
        {{"abc", "", ""}, true, false, ""},
    };
    // A Czech user's decimal comma must not make a data text readable.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Czech, QLocale::Czechia)}) {
        const TDefaultLocale scope(locale);
        for (const TCase& test : cases) {
            TLines lines(3);
            for (int i = 0; i < 3; ++i)
                lines.Manager->GetLine(i).SetAttribute(QStringLiteral("castka"), test.Values[i]);
            const TBlankNumberRef sum = lines.Manager->SumColumn(QStringLiteral("@castka"));
            SCOPED_TRACE(qPrintable(locale.name() + u' ' + test.Values.join(u'|')));
            if (test.Null) {
                // Compares addresses: an unreadable column must return the shared null number
                // itself, not merely some number that is null.
                EXPECT_EQ(sum.get(), NullBlankNumber().get());
                continue;
            }
            EXPECT_FALSE(sum->IsNull());
            EXPECT_EQ(sum->IsDefault(), test.Default);
            EXPECT_EQ(sum->GetValue(), TDecimal::FromText(test.Sum));
        }
    }
}

TEST(TTableManager, FindLinesSkipsALineWithoutTheValue)
{
    TLines lines(4);
    lines.Manager->GetLine(0).SetAttribute(QStringLiteral("kod"), QStringLiteral("X"));
    lines.Manager->GetLine(2).SetAttribute(QStringLiteral("kod"), QStringLiteral(" X"));
    lines.Manager->GetLine(3).SetAttribute(QStringLiteral("kod"), QStringLiteral("Y"));
    PureRef<YLocationList> found = lines.Manager->FindLines(QStringLiteral("@kod"), QStringLiteral("X"), QString());
    ASSERT_EQ(found->GetCount(), 2);
    EXPECT_EQ(lines.Manager->IndexOfLocation((found->GetItem(0)).get()), 0);
    EXPECT_EQ(lines.Manager->IndexOfLocation((found->GetItem(1)).get()), 2);
}

} // namespace

namespace {

// Deleting the only line leaves an empty table, where a lookup by name must still end in -1 and an
// emptied location.
TEST(TTableManager, ALocationOfTheLastLineDeletedIsCleared)
{
    TLines lines(1);
    PureRef<YLocation> location = lines.Manager->GetLineLocation(0, QStringLiteral("LineMenuButton"));
    lines.Manager->DeleteLine(lines.Manager->GetLineLocation(0, QString()).get());
    EXPECT_EQ(lines.Manager->IndexOfLocation(location.get()), -1);
    lines.Manager->RelocateLocation(location.get());
    EXPECT_TRUE(location->IsEmpty());
}

TEST(TTableManager, SumAndSearchSeeLinesAddedWithoutAReset)
{
    TLines lines(2);
    for (int i = 0; i < 2; ++i)
        lines.Manager->GetLine(i).SetAttribute(QStringLiteral("castka"), QStringLiteral("10"));
    // Runs a sum first, so that the element added below arrives after the manager has already read
    // its lines.
    EXPECT_EQ(lines.Manager->SumColumn(QStringLiteral("@castka"))->GetValue(), TDecimal::FromText(QStringLiteral("20")));

    // A kind writing the document directly leaves the cached line list as it was.
    TXmlNode holder = lines.Xml.DocumentElement().SelectSingleNode(QStringLiteral("Seznam"));
    TXmlNode added = XmlCreateElement(holder, QStringLiteral("VetaA1"), true);
    added.SetAttribute(QStringLiteral("castka"), QStringLiteral("5"));
    added.SetAttribute(QStringLiteral("kod"), QStringLiteral("X"));

    // 10 + 10 + 5 = 25 proves that the sum reads the document's present lines.
    EXPECT_EQ(lines.Manager->SumColumn(QStringLiteral("@castka"))->GetValue(), TDecimal::FromText(QStringLiteral("25")));
    PureRef<YLocationList> found = lines.Manager->FindLines(QStringLiteral("@kod"), QStringLiteral("X"), QString());
    ASSERT_EQ(found->GetCount(), 1);
    // The line name is "Line:" followed by the element's meta GUID, so the location found can be
    // tied to the very node added.
    EXPECT_EQ(found->GetItem(0)->GetPagePath().GetText(), u"Page/Line:" + GetMetaGuid(added));
}

} // namespace
