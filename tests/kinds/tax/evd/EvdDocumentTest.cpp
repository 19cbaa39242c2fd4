/*
 * Checks the extract's document through its own methods, without building a page: contents,
 * verification, loading order, line commands, saving and the office name. Most tests load a short
 * string of records and compare whole lists of strings, so a wrong order fails just as a wrong
 * value does. Where the focus goes is read from the YLocation a line command returns. The office
 * test replaces the shared dictionary and has to load the standard one again before it ends.
 */
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "foundation/text/DateTime.h"
#include "kinds/tax/evd/TEvdHeaderBlank.h"
#include "kinds/tax/evd/TEvdTableBlank.h"
#include "tests/kinds/tax/evd/EvdTestKinds.h"

#include <gtest/gtest.h>

namespace {

// The contents below the extract's own location: caption and hint of each.
QStringList Contents(TEvdDocument2011x2012& document)
{
    // The list is asked for twice: without a parent it holds one entry, the extract itself, and
    // with that entry's location as parent it holds the pages.
    const PureRef<YLocationList> top = document.GetLocationList(lmContents, nullptr);
    EXPECT_EQ(top->GetCount(), 1);
    const PureRef<YLocation> parent = top->GetItem(0)->CopyLocation();
    const PureRef<YLocationList> pages = document.GetLocationList(lmContents, parent.get());
    QStringList contents;
    for (int i = 0; i < pages->GetCount(); ++i)
        contents << pages->GetItem(i)->GetCaption() + u'|' + pages->GetItem(i)->GetHint();
    return contents;
}

// Returns every report of the verification as place|text, whatever its severity. The page list is
// needed for the call but is not compared.
QStringList Warnings(TEvdDocument2011x2012& document)
{
    TFormPageList pages;
    TDocumentReportList reports;
    document.VerifyDocument(nullptr, pages, reports);
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << reports.Items(i).Place + u'|' + reports.Items(i).Text;
    return texts;
}

// Lists direct children in document order and keeps repeated names, so a comparison covers both
// the order and the number of the records.
QStringList ChildNames(const TEvdDocument2011x2012& document)
{
    QStringList names;
    for (TXmlNode child = document.GetFormElement().FirstChild(); child; child = child.NextSibling())
        names << child.NodeName();
    return names;
}

// Both records are empty, and VerifyDocument says nothing about that: an extract with just these
// gives the missing line as its sole report.
const QString Header = QStringLiteral("<VetaD/><VetaP/>");

} // namespace

TEST(TEvdDocument, ANewExtractHasTodayAndOneEmptyLineAndIsNotEdited)
{
    for (const QString& id : {Evd2011, Evd2012B, Evd2015}) {
        SCOPED_TRACE(id.toStdString());
        PureRef<TEvdDocument2011x2012> document = NewEvdDocument(id);
        document->InitNew();
        EXPECT_EQ(document->ReadFormValue(QStringLiteral("VetaD/@d_poddp")),
                  FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
        EXPECT_EQ(document->GetLineCount(), 1);
        // The first line starts without any attribute, c_radku included, and making it does not
        // count as an edit.
        EXPECT_EQ(document->GetLines().front().Attributes().size(), 0);
        EXPECT_EQ(document->GetTablePageCount(), 1);
        EXPECT_FALSE(document->IsEdited());
    }
}

TEST(TEvdDocument, TablePagesHoldFortyFiveLinesAndAlwaysOneShows)
{
    struct TCase
    {
        int lines;
        QStringList contents;
    };
    // The page count is the line count divided by 45 and rounded up, but at least one: 45 lines
    // make one page, 46 two, 91 three and 0 still one. Captions get a number only when there are
    // several table pages. The hint counts the subject's page as 1, so table page n has str. n+1.
    const TCase cases[] = {
        {45, {"Daňový subjekt|str. 1", "Řádky výpisu|str. 2"}},
        {46, {"Daňový subjekt|str. 1", "Řádky výpisu 1|str. 2", "Řádky výpisu 2|str. 3"}},
        {91, {"Daňový subjekt|str. 1", "Řádky výpisu 1|str. 2", "Řádky výpisu 2|str. 3", "Řádky výpisu 3|str. 4"}},
        {0, {"Daňový subjekt|str. 1", "Řádky výpisu|str. 2"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.lines);
        PureRef<TEvdDocument2011x2012> document = LoadEvdDocument(Header + EvdLines(c.lines));
        EXPECT_EQ(Contents(*document), c.contents);
        EXPECT_EQ(Warnings(*document).isEmpty(), c.lines > 0);
    }
    PureRef<TEvdDocument2011x2012> empty = LoadEvdDocument(Header);
    EXPECT_EQ(Warnings(*empty), QStringList({"Řádky výpisu|Výpis musí obsahovat alespoň jeden řádek."}));
    // A line's location lies on the table page of its index.
    PureRef<TEvdDocument2011x2012> two = LoadEvdDocument(Header + EvdLines(46));
    EXPECT_EQ(two->GetTablePageIndex(two->GetLineLocation(44, TEvdLineFocus::Line).get()), 0);
    EXPECT_EQ(two->GetTablePageIndex(two->GetLineLocation(45, TEvdLineFocus::Line).get()), 1);
    EXPECT_EQ(two->GetLineLocation(45, TEvdLineFocus::Line)->GetCaption(), "Řádky výpisu 2");
}

TEST(TEvdDocument, TheTextAttachmentIsAPageOfItsOwn)
{
    PureRef<TEvdDocument2011x2012> document =
        LoadEvdDocument(Header + EvdLines(1) + QStringLiteral("<VetaR kod_sekce=\"O\" t_prilohy=\"text\"/>"));
    // The attachment comes after the table, so with a single table page it is str. 3.
    EXPECT_EQ(Contents(*document),
              QStringList({"Daňový subjekt|str. 1", "Řádky výpisu|str. 2", "Obecná příloha|str. 3"}));
}

TEST(TEvdDocument, LoadingSortsByLineNumberKeepingTheFilesOrderAmongEquals)
{
    struct TCase
    {
        const char* name;
        const char* lines;
        const char* order;
    };
    // The letters in dic_dod mark where each line stood in the file. A missing or unreadable
    // number sorts before the readable ones, and spaces around a number are ignored: with " 10 ",
    // "x", 7 and none, B and D come first in file order, then C with 7, then A with 10. The sort
    // must be stable: 2, 1, 2, 1, 2 for A to E gives B D A C E.
    const TCase cases[] = {
        {"3, 1, 2", R"(<VetaE dic_dod="C" c_radku="3"/><VetaE dic_dod="A" c_radku="1"/><VetaE dic_dod="B" c_radku="2"/>)",
         "A B C"},
        {"no numbers", R"(<VetaE dic_dod="C"/><VetaE dic_dod="A"/><VetaE dic_dod="B"/>)", "C A B"},
        {"equal numbers", R"(<VetaE dic_dod="A" c_radku="2"/><VetaE dic_dod="B" c_radku="1"/><VetaE dic_dod="C" c_radku="2"/>)"
                          R"(<VetaE dic_dod="D" c_radku="1"/><VetaE dic_dod="E" c_radku="2"/>)",
         "B D A C E"},
        {"gaps, blanks and unreadable numbers",
         R"(<VetaE dic_dod="A" c_radku=" 10 "/><VetaE dic_dod="B" c_radku="x"/><VetaE dic_dod="C" c_radku="7"/><VetaE dic_dod="D"/>)",
         "B D C A"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        PureRef<TEvdDocument2011x2012> document = LoadEvdDocument(Header + QString::fromUtf8(c.lines));
        EXPECT_EQ(EvdLineValues(*document, QStringLiteral("dic_dod")).join(u' '), c.order);
        QStringList numbers;
        for (int i = 1; i <= document->GetLineCount(); ++i)
            numbers << QString::number(i);
        // Loading also rewrites c_radku as 1 to n, so gaps and duplicates are gone afterwards, and
        // this too leaves the document unedited.
        EXPECT_EQ(EvdLineValues(*document, QStringLiteral("c_radku")), numbers);
        EXPECT_FALSE(document->IsEdited());
    }
}

TEST(TEvdDocument, LineCommandsFocusAsTheTablePageExpects)
{
    struct TCase
    {
        const char* name;
        int lines;
        bool insert;
        int index;
        const char* remaining;
        int focusLine; // -1: the table page itself
        const char* focusPart;
    };
    // After a delete the focus goes to the line that moved into the freed index, or to the one
    // before if the last was deleted: removing index 1 of five focuses index 1, now holding "3",
    // while removing index 4 focuses index 3. After an insert the new line has the focus. Its
    // dic_dod is empty, which is why the joined text " 1 2" starts with a space.
    const TCase cases[] = {
        {"delete the last of five", 5, false, 4, "1 2 3 4", 3, "LineMenuButton"},
        {"delete the second of five", 5, false, 1, "1 3 4 5", 1, "LineMenuButton"},
        {"delete the only line", 1, false, 0, "", -1, ""},
        {"insert before the first", 2, true, 0, " 1 2", 0, "edtDicDod"},
    };
    for (const QString& id : {Evd2012B, Evd2011, Evd2015}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(id.toStdString() + ": " + c.name);
            QString lines;
            // The lines have no c_radku, so loading keeps them in this order and the values 1 to n
            // name their first positions.
            for (int i = 1; i <= c.lines; ++i)
                lines += QStringLiteral("<VetaE dic_dod=\"%1\"/>").arg(i);
            PureRef<TEvdDocument2011x2012> document = LoadEvdDocument(Header + lines, id);
            // The edited mark has to be off before the command, or the last check of the loop
            // would prove nothing about the command.
            ASSERT_FALSE(document->IsEdited());
            const PureRef<YLocation> at = document->GetLineLocation(c.index, TEvdLineFocus::MenuButton);
            const PureRef<YLocation> focus = c.insert ? document->InsertLine(at.get()) : document->DeleteLine(at.get());
            EXPECT_EQ(EvdLineValues(*document, QStringLiteral("dic_dod")).join(u' '), c.remaining);
            EXPECT_EQ(document->LineIndexOf(focus.get()), c.focusLine);
            EXPECT_EQ(focus->GetPageClass(), document->Version().TablePage);
            if (c.focusLine >= 0) {
                // In Evd2011 an inserted line gets the focus in DUskutPl instead of edtDicDod.
                // Only the end of the path is compared.
                const QString part = id == Evd2011 && c.insert ? QStringLiteral("DUskutPl") : QString::fromUtf8(c.focusPart);
                EXPECT_TRUE(focus->GetPagePath().GetText().endsWith(part)) << focus->GetPagePath().GetText().toStdString();
            } else {
                // With no line left the location names no line, yet it must still resolve to the
                // first table page.
                EXPECT_EQ(document->GetTablePageIndex(focus.get()), 0);
            }
            // 2015 announces its line changes without the edited mark.
            EXPECT_EQ(document->IsEdited(), id != Evd2015);
        }
    }
}

TEST(TEvdDocument, AppendingFocusesTheNewLinesFirstFieldOnItsPage)
{
    // 45 lines fill the first page exactly, so the appended line gets index 45 and opens the
    // second page.
    PureRef<TEvdDocument2011x2012> document = LoadEvdDocument(Header + EvdLines(45));
    const PureRef<YLocation> focus = document->AppendLine();
    EXPECT_EQ(document->GetLineCount(), 46);
    EXPECT_EQ(document->LineIndexOf(focus.get()), 45);
    EXPECT_EQ(document->GetTablePageIndex(focus.get()), 1);
    EXPECT_TRUE(focus->GetPagePath().GetText().endsWith(QStringLiteral("edtDicDod")));
    EXPECT_EQ(document->GetTablePageCount(), 2);
}

TEST(TEvdDocument, SavingOrdersTheRecordsAndNumbersTheLines)
{
    // The records are out of order on purpose, VetaD lacks k_uladis and has a wrong dokument, and
    // Jine is a record that the save order does not place.
    PureRef<TEvdDocument2011x2012> document = LoadEvdDocument(
        QStringLiteral("<Prilohy/><VetaR kod_sekce=\"O\"/><VetaE c_radku=\"2\"/><VetaP/><Jine/><VetaE c_radku=\"1\"/>"
                       "<VetaD rok=\"2013\" dokument=\"X\"/>"));
    document->AppendLine();
    document->PrepareForSave();
    // Jine is kept and moves ahead of the ordered records. The third VetaE is the appended line,
    // which gets its number 3 in PrepareForSave.
    EXPECT_EQ(ChildNames(*document),
              QStringList({"Jine", "VetaD", "VetaP", "VetaE", "VetaE", "VetaE", "VetaR", "Prilohy"}));
    // Saving adds the missing k_uladis and replaces the loaded dokument "X".
    EXPECT_EQ(document->ReadFormValue(QStringLiteral("VetaD/@k_uladis")), "DPH");
    EXPECT_EQ(document->ReadFormValue(QStringLiteral("VetaD/@dokument")), "EVD");
    EXPECT_EQ(EvdLineValues(*document, QStringLiteral("c_radku")), QStringList({"1", "2", "3"}));
}

TEST(TEvdDocument, TheOfficeNameComesFromTheKindsOfficeList)
{
    // Key 123 stands in both groups with different values, so the name returned shows which list a
    // kind reads: ufoPredl2009 for Evd2011 and Evd2012, ufo2013 for Evd2012B and Evd2015.
    MfdsDictionary().LoadFromText(QStringLiteral(
        "<Dictionary version=\"1.0\"><Group name=\"ufoPredl2009\"><Entry key=\"123\" value=\"v Kolíně\"/></Group>"
        "<Group name=\"ufo2013\"><Entry key=\"123\" value=\"Středočeský kraj\"/></Group></Dictionary>"));
    const QString records = QStringLiteral("<VetaD/><VetaP c_ufo=\"123\"/>");
    EXPECT_EQ(LoadEvdDocument(records, Evd2011)->GetOfficeName(), "FÚ v Kolíně");
    EXPECT_EQ(LoadEvdDocument(records, Evd2012)->GetOfficeName(), "FÚ v Kolíně");
    const QString regional = LoadEvdDocument(records, Evd2012B)->GetOfficeName();
    EXPECT_TRUE(regional.contains(QStringLiteral("Středočeský kraj"))) << regional.toStdString();
    EXPECT_EQ(LoadEvdDocument(records, Evd2015)->GetOfficeName(), regional);
    // An office code that is not in the list gives an empty name, not a bare "FÚ" prefix.
    EXPECT_EQ(LoadEvdDocument(QStringLiteral("<VetaP c_ufo=\"9\"/>"), Evd2011)->GetOfficeName(), "");
    // The dictionary is shared by the whole process, so later tests would otherwise find just
    // these two entries. The checks above are EXPECT_, which lets the test go on to this line
    // after a mismatch; an ASSERT_ would skip it.
    MfdsDictionary().LoadFromResource(QStringLiteral("MfdsDictionaryXml"), QStringLiteral("FILE"));
}
