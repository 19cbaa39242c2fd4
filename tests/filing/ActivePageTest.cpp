/*
 * Writes the filing pages (receipt, outcome, instructions and data sentence) to disk as HTML and
 * checks what lands there. A test changes the fixture's document or submission, writes a page,
 * then reads the file back as raw bytes, as decoded text or as a list of tags and attributes.
 * Tests about links and printing attach the recording browser, whose Click answers "cancelled"
 * when the page took the link itself and otherwise returns the address unchanged. A page has to be
 * written before its folder, file or address is used, because writing it again can move it to a
 * new folder.
 */
#include "filing/document/TActivePage.h"
#include "filing/document/TPageBrowser.h"
#include "foundation/object/Pure.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/VexCommon.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/filing/TestPageBrowser.h"
#include "tests/filing/TestPvsSubmission.h"
#include "tests/store/TestAppPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Puts one fixed paragraph in place of the authority's results. Finding "Chyby úřadu" in the file
// therefore proves that the page got as far as WriteResults, and its absence that the page wrote
// something else.
class TTestOutcomePage : public TOutcomePage
{
protected:
    void WriteResults(YProgress*) override { WriteLine(QStringLiteral("<p>Chyby úřadu</p>")); }
};

// googletest builds a new fixture for each test, so a test may freely change the submission, the
// document or the receipt. The starting point is a filing still being processed, with a Czech name
// whose letters need the right code page.
class ActivePageTest : public ::testing::Test
{
protected:
    ActivePageTest()
    {
        const PureRef<TKindFactory> kind = SupportKind(QStringLiteral("MFDS_DPH_2025"));
        Document = PureRef<TTestFilingDocument>(PureRef<YDocument>(kind->CreateDocument())->AsObject<TTestFilingDocument>());
        Document->LoadXml(Xml(QStringLiteral("<Pisemnost name=\"Pekárna Čížek s.r.o.\" id=\"CZ12345678\"/>")));
        Submission = PureNew<TTestPvsSubmission>(kind, Document);
        // Day, month, hour, minute and second all have one digit, so that padding shows: the
        // receipt is expected to print 4.3.2026 without zeros but 09:05:07 with them.
        Submission->MasterTime = EncodeDateTime(2026, 3, 4, 9, 5, 7);
        Submission->CorrelationId = QStringLiteral("77-12");
        Submission->Phase = TSubmissionPhase::Processing;
        Submission->State = {QStringLiteral("probíhá zpracování"), TSubmissionStateClass::InProgress};
    }

    static TXmlDocument Xml(const QString& text)
    {
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(text);
        return xml;
    }

    // Rewrites the fixture's one receipt in the given mode and returns the file as decoded text.
    // Ask Receipt.Folder() only after the call, since an earlier answer may name a folder that is
    // already gone.
    QString WriteReceipt(TReceiptMode mode)
    {
        Receipt.Mode = mode;
        Receipt.Submission = Submission;
        Receipt.WriteContent();
        return AnsiDecode(ReadBytes(Receipt.Folder() + Receipt.FileName()));
    }

    // Stands first so that it is built before the receipt and destroyed after it: a screen page
    // deletes its folder on destruction, and the test folders must still be there then.
    TestAppPaths Paths;
    PureRef<TTestFilingDocument> Document;
    PureRef<TTestPvsSubmission> Submission;
    TReceiptPage Receipt;
    TRecordingBrowser Browser;
};

} // namespace

TEST_F(ActivePageTest, TheReceiptIsWindows1250AndSaysSo)
{
    WriteReceipt(TReceiptMode::Screen);
    // The raw bytes are read again because the decoded text from WriteReceipt would no longer show
    // which code page the file was written in.
    const QByteArray bytes = ReadBytes(Receipt.Folder() + QStringLiteral("Main.htm"));
    EXPECT_TRUE(bytes.contains("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1250\">\r\n"));
    // The literal is split after \xE8 because a hex escape swallows every hex digit that follows,
    // and the "e" of "enka" would count as one. The line below splits after \x9E for the same
    // reason.
    EXPECT_TRUE(bytes.contains("<title>P\xF8izn\xE1n\xED k DPH - doru\xE8""enka</title>\r\n"));
    EXPECT_TRUE(bytes.contains("Pek\xE1rna \xC8\xED\x9E""ek s.r.o."));
    EXPECT_TRUE(bytes.endsWith("</div>\r\n</body>\r\n</html>\r\n"));
    EXPECT_TRUE(QFileInfo::exists(Receipt.Folder() + QStringLiteral("Copy.gif")));
}

TEST_F(ActivePageTest, TheReceiptOfAProcessingFilingShowsItsStateInOrangeOnScreenOnly)
{
    const QString screen = WriteReceipt(TReceiptMode::Screen);
    EXPECT_TRUE(screen.contains(QStringLiteral(
        "<tr><td nowrap>Stav podání:</td><td><span class=\"ProcessingText\"><b>probíhá zpracování</b></span></td></tr>")));
    // The date and the time are separated by a space and a non-breaking space, so the whole cell
    // is compared literally.
    EXPECT_TRUE(screen.contains(QStringLiteral("<tr><td nowrap>Čas odeslání:</td> <td><b>4.3.2026 &nbsp;09:05:07</b></td></tr>")));
    const QString print = WriteReceipt(TReceiptMode::Print);
    // The searched text includes the end of the class attribute and of the tag, so only an element
    // using the class counts; a bare mention of the name, as in a style rule, would not fail the
    // test.
    EXPECT_FALSE(print.contains(QStringLiteral("ProcessingText\">")));
    EXPECT_TRUE(print.contains(QStringLiteral("<td><b>probíhá zpracování</b></td>")));
}

TEST_F(ActivePageTest, TheReceiptForExportAndPrintHoldsNoLinkAndExportNoImage)
{
    // A rejected filing is used because its receipt also links to the results. The accepted one in
    // the escaping test below has just the copy link.
    Submission->State = {QStringLiteral("odmítnuto"), TSubmissionStateClass::Rejected};
    const QStringList screen = TagsAndAttributes(WriteReceipt(TReceiptMode::Screen));
    EXPECT_EQ(screen.count(QStringLiteral("a")), 2) << "the copy link and the results link";
    EXPECT_TRUE(screen.contains(QStringLiteral("img")));
    const QString exportText = WriteReceipt(TReceiptMode::Export);
    const QStringList exported = TagsAndAttributes(exportText);
    // Attributes are listed with a leading "@", elements by their bare name. Comparing parsed
    // names keeps the letter "a" in ordinary words from being taken for a link.
    for (const char* absent : {"a", "img", "@href", "@src"})
        EXPECT_FALSE(exported.contains(QLatin1String(absent))) << absent;
    // The export must be usable as a single file, so the copy image that the screen version puts
    // beside it is missing from the folder too, while the correlation id stays as plain bold text.
    EXPECT_FALSE(QFileInfo::exists(Receipt.Folder() + QStringLiteral("Copy.gif")));
    EXPECT_TRUE(exportText.contains(QStringLiteral("<b>77-12</b>")));
    const QStringList printed = TagsAndAttributes(WriteReceipt(TReceiptMode::Print));
    EXPECT_FALSE(printed.contains(QStringLiteral("a")));
}

TEST_F(ActivePageTest, TextsFromOutsideAreEscapedAndAddNoLink)
{
    // The XML parser resolves these entities, so the document really holds a bold tag in the id
    // and a working copy link in the name. The page has to escape them again when it writes them.
    Document->LoadXml(Xml(QStringLiteral("<Pisemnost id=\"&lt;b&gt;1&lt;/b&gt;\" "
                                         "name=\"&lt;a href=&quot;copy:CorrelationId&quot;&gt;x&lt;/a&gt;\"/>")));
    Submission->CorrelationId = QStringLiteral("<i>9</i>");
    Submission->State = {QStringLiteral("<a href=\"show:Outcome\">x</a>"), TSubmissionStateClass::Accepted};
    Submission->IsdsMessageId = QStringLiteral("<img src=\"x\">");
    const QString text = WriteReceipt(TReceiptMode::Screen);
    // The quotes must come back as entities as well, otherwise a text could end an attribute it is
    // written into.
    EXPECT_TRUE(text.contains(QStringLiteral("<b>&lt;a href=&quot;copy:CorrelationId&quot;&gt;x&lt;/a&gt;</b>")));
    const QStringList tags = TagsAndAttributes(text);
    // An accepted state brings no results link, so exactly one link is left. The same goes for the
    // image: the one found belongs to the copy link, and the message id adds none.
    EXPECT_EQ(tags.count(QStringLiteral("a")), 1) << "only the program's own copy link";
    EXPECT_EQ(tags.count(QStringLiteral("img")), 1);
    EXPECT_FALSE(tags.contains(QStringLiteral("i")));
    EXPECT_FALSE(text.contains(QStringLiteral("<b>1</b>")));
}

TEST_F(ActivePageTest, LinksThePageHandlesNeverNavigate)
{
    WriteReceipt(TReceiptMode::Screen);
    Receipt.AttachBrowser(&Browser);
    int shown = 0;
    // Counts the calls, so that the test proves the link ran its action once and was not merely
    // cancelled.
    Receipt.OnShowOutcome = [&](TActivePage*) { ++shown; };
    EXPECT_EQ(Browser.Click(QStringLiteral("copy:CorrelationId")), QStringLiteral("cancelled"));
    EXPECT_EQ(Browser.Clipboard, QStringLiteral("77-12"));
    EXPECT_EQ(Browser.Click(QStringLiteral("show:Outcome")), QStringLiteral("cancelled"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Browser.Click(QStringLiteral("show:Unknown")), QStringLiteral("show:Unknown")) << "left to the browser";

    QStringList seen;
    // The handler gets the handled flag by reference and keeps a value that is already true;
    // setting it makes the page cancel the navigation, as the click on "show:Mine" shows.
    Receipt.OnLink = [&](TActivePage*, QString& link, bool& handled) {
        seen << link;
        handled = handled || link == QStringLiteral("show:Mine");
    };
    EXPECT_EQ(Browser.Click(QStringLiteral("show:Mine")), QStringLiteral("cancelled"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("show:Mine")});
    // After detaching, the same copy link that was cancelled above comes back unchanged, so the
    // page no longer listens to the browser.
    Receipt.DetachBrowser();
    EXPECT_EQ(Browser.Click(QStringLiteral("copy:CorrelationId")), QStringLiteral("copy:CorrelationId"));
}

TEST_F(ActivePageTest, APageShownTwiceLeavesNoHistoryAndPrintsItsTexts)
{
    WriteReceipt(TReceiptMode::Screen);
    Receipt.AttachBrowser(&Browser);
    Receipt.Show();
    // The second call moves the same page to an anchor. The browser must not offer a way back to
    // the first showing, and the address is the page's own with "#Top" added.
    Receipt.Show(QStringLiteral("Top"));
    EXPECT_FALSE(Browser.HasHistory());
    EXPECT_EQ(Browser.Navigations.last(), Receipt.GetUrl() + QStringLiteral("#Top"));
    EXPECT_TRUE(Receipt.GetUrl().startsWith(QStringLiteral("file:///")));

    // The recorded entry reads flag, header and footer, parted by bars. With neither text set both
    // come out as a single space, giving "0| | "; the second print gives "1|" and the two texts.
    Receipt.Print(false);
    Receipt.Header = QStringLiteral("&w");
    Receipt.Footer = QStringLiteral("&b &p / &P &b");
    Receipt.Print(true);
    EXPECT_EQ(Browser.Prints, (QStringList{QStringLiteral("0| | "), QStringLiteral("1|&w|&b &p / &P &b")}));
}

TEST_F(ActivePageTest, ScreenPagesOwnTheirFolderAndPrintPagesLeaveItToTheRun)
{
    // The paths are kept outside the inner block because the pages that know them are destroyed at
    // its end, and the checks after it look at what each one left behind.
    QString screenFolder;
    QString printFolder;
    {
        TReceiptPage screen;
        screen.Submission = Submission;
        screen.WriteContent();
        screenFolder = screen.Folder();
        EXPECT_TRUE(screen.OwnsFolder());
        // Until it is read again two lines below, screenFolder still names the first folder, which
        // the second writing must have removed.
        screen.WriteContent();
        EXPECT_FALSE(QFileInfo::exists(screenFolder)) << "a page written again starts a new folder";
        screenFolder = screen.Folder();
        TReceiptPage print;
        print.Mode = TReceiptMode::Print;
        print.Submission = Submission;
        print.WriteContent();
        printFolder = print.Folder();
        // The print folder lies under the run's temporary folder and outlives its page, unlike the
        // screen folder, which goes with the page.
        EXPECT_TRUE(printFolder.startsWith(Paths.TempBaseFolder()));
    }
    EXPECT_FALSE(QFileInfo::exists(screenFolder));
    EXPECT_TRUE(QFileInfo::exists(printFolder + QStringLiteral("Main.htm")));
}

TEST_F(ActivePageTest, TheOutcomePageFollowsThePhaseAndTheDataBox)
{
    // One row is one state of the submission, with a text the page must contain and one it must
    // not.
    struct TCase
    {
        const char* Name;
        TSubmissionPhase Phase;
        TSubmissionStateClass State;
        const char* MessageId;
        int MessageStatus;
        const char* Expected;
        const char* Absent;
    };
    // The message status counts only when there is a message id: 3 with "m-1" gives the antivirus
    // notice, 3 without an id goes on to the authority's results. Status 8 gives the undelivered
    // notice, and 5 leads to the results although an id is present. An accepted filing leaves the
    // body empty.
    const TCase cases[] = {
        {"processing", TSubmissionPhase::Processing, TSubmissionStateClass::InProgress, "", 0,
         "<div class=\"StatusInfo\">Po odeslání zde bude popis", "Chyby úřadu"},
        {"antivirus", TSubmissionPhase::Finished, TSubmissionStateClass::Rejected, "m-1", 3,
         "<h2>Zpráva neprošla antivirovou kontrolou systému datových schránek.</h2>", "Chyby úřadu"},
        {"undelivered", TSubmissionPhase::Finished, TSubmissionStateClass::Rejected, "m-1", 8,
         "<h2>Zprávu nebylo možné doručit do schránky úřadu.</h2>", "Chyby úřadu"},
        {"authority", TSubmissionPhase::Finished, TSubmissionStateClass::Rejected, "m-1", 5, "<p>Chyby úřadu</p>",
         "datových schránek"},
        {"directly", TSubmissionPhase::Finished, TSubmissionStateClass::Rejected, "", 3, "<p>Chyby úřadu</p>",
         "datových schránek"},
        {"accepted", TSubmissionPhase::Finished, TSubmissionStateClass::Accepted, "", 0, "<body>\r\n</body>",
         "StatusInfo\">"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Submission->Phase = c.Phase;
        Submission->State.StateClass = c.State;
        Submission->IsdsMessageId = QString::fromLatin1(c.MessageId);
        Submission->IsdsMessageStatus = c.MessageStatus;
        // A new page for each row, so nothing written for the previous state can satisfy the
        // check.
        TTestOutcomePage page;
        page.Submission = Submission;
        page.WriteContent(nullptr);
        const QString text = AnsiDecode(ReadBytes(page.Folder() + page.FileName()));
        // The expected texts hold Czech letters as UTF-8, which fromLatin1 would garble; it is
        // enough for the message ids, which are plain ASCII.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.Expected))) << qPrintable(text);
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.Absent)));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>Přiznání k DPH - výsledky zpracování</title>")));
    }
}

TEST_F(ActivePageTest, TheInstructionsAreCopiedWithTheirStyleAndShownAtTheLocation)
{
    const QString manuals = Paths.ManualsFolder();
    WriteFileText(manuals + QStringLiteral("Dph2025.htm"), QStringLiteral("<html><a id=\"Content\"></a></html>"));
    WriteFileText(manuals + QStringLiteral("StyleSideBar.css"), QStringLiteral("body{}"));
    TManualPage page;
    page.ManualFile = QStringLiteral("Dph2025.htm");
    // Only the side-bar style exists, so printing has to fail. The same page object must then
    // still write the screen version.
    EXPECT_THROW(
        {
            page.ForPrint = true;
            page.WriteContent();
        },
        EFOpenError)
        << "no print style";
    page.ForPrint = false;
    page.WriteContent();
    // Whatever the manual and its style are called, the copies get the fixed names Main.htm and
    // Style.css, with their bytes unchanged.
    EXPECT_EQ(ReadBytes(page.Folder() + QStringLiteral("Main.htm")), "<html><a id=\"Content\"></a></html>");
    EXPECT_EQ(ReadBytes(page.Folder() + QStringLiteral("Style.css")), "body{}");

    page.AttachBrowser(&Browser);
    const PureRef<TLocation> location = PureNew<TLocation>();
    location->SetPageClass(TestPageClass(QStringLiteral("TDph2025A")));
    // The page class name serves as the anchor, so the manual has to carry an anchor named like
    // the class. ShowAt navigates to it, while GoToContent and ScrollTo move within the page
    // already shown and are recorded under Anchors.
    page.ShowAt(location.get());
    EXPECT_EQ(Browser.Navigations.last(), page.GetUrl() + QStringLiteral("#TDph2025A"));
    page.GoToContent();
    page.ScrollTo(PureNew<TLocation>().get());
    EXPECT_EQ(Browser.Anchors, QStringList{QStringLiteral("Content")}) << "an empty page text scrolls nowhere";

    // A web address is cancelled in the page and handed to the external browser. The comparison of
    // the prefix is case-sensitive, so the upper-case one below is not taken.
    EXPECT_EQ(Browser.Click(QStringLiteral("https://www.example.cz/")), QStringLiteral("cancelled"));
    EXPECT_EQ(Browser.External, QStringList{QStringLiteral("https://www.example.cz/")});
    EXPECT_EQ(Browser.Click(QStringLiteral("HTTP://x")), QStringLiteral("HTTP://x")) << "only the exact prefixes";

}

TEST_F(ActivePageTest, MissingInstructionsMakeANoticeOnScreenAndACzechErrorInPrint)
{
    const QString manuals = Paths.ManualsFolder();
    // The style is present, so the notice can only come from the missing manual. Further down the
    // roles are swapped: the style is removed and a manual written.
    WriteFileText(manuals + QStringLiteral("StyleSideBar.css"), QStringLiteral("body{}"));
    const QString missing = QDir::toNativeSeparators(manuals + QStringLiteral("Chybí.htm"));
    TManualPage page;
    page.ManualFile = QStringLiteral("Chybí.htm");
    page.WriteContent();
    ASSERT_TRUE(page.HasFile());
    const QString notice = AnsiDecode(ReadBytes(page.Folder() + page.FileName()));
    EXPECT_TRUE(notice.contains(QStringLiteral("Pokyny k vyplnění tohoto formuláře nejsou k dispozici.")));
    EXPECT_TRUE(notice.contains(missing)) << qPrintable(notice);

    QFile::remove(manuals + QStringLiteral("StyleSideBar.css"));
    WriteFileText(manuals + QStringLiteral("Dph2025.htm"), QStringLiteral("<html></html>"));
    page.ManualFile = QStringLiteral("Dph2025.htm");
    page.WriteContent();
    EXPECT_TRUE(AnsiDecode(ReadBytes(page.Folder() + page.FileName())).contains(QStringLiteral("StyleSideBar.css")))
        << "a missing style sheet is named as well";

    page.ForPrint = true;
    page.ManualFile = QStringLiteral("Chybí.htm");
    // A try block instead of EXPECT_THROW, because the message itself is examined. On screen the
    // user gets a notice page, but a print must stop with an error.
    try {
        page.WriteContent();
        ADD_FAILURE() << "printing missing instructions raised nothing";
    } catch (const EFOpenError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Pokyny k vyplnění nelze vytisknout"))) << qPrintable(e.Message());
        EXPECT_TRUE(e.Message().contains(manuals + QStringLiteral("Chybí.htm")));
    }
}

TEST_F(ActivePageTest, TheDataSentenceIsShownAsEscapedTextWithTheMarksOnlyInATestBuild)
{
    Document->LoadXml(Xml(QStringLiteral("<Pisemnost name=\"Pekárna Čížek &amp; syn &lt;a href=&quot;copy:x&quot;&gt;\">"
                                         "<VetaD rok=\"2025\"/><VetaP jmeno=\"Жанна\"/></Pisemnost>")));
    // Set after loading, as an internal mark on the root element. It may reach the page only when
    // the version flags say debug, which the last check of the loop compares for both builds.
    Document->Xml().DocumentElement().SetAttribute(QStringLiteral("meta_Edited"), QStringLiteral("yes"));
    for (const bool testBuild : {false, true}) {
        TFileVersionFlags flags;
        flags.set(vfDebug, testBuild);
        SetApplicationVersionInfo(PureNew<TApplicationVersionInfo>(PureNew<TPureVersion>(1, 0, 0, 0), flags));
        TSentencePage page;
        page.Document = Document.get();
        page.WriteContent();
        EXPECT_EQ(page.FileName(), QStringLiteral("Main.htm"));
        EXPECT_EQ(page.Footer, QStringLiteral("&b &p / &P &b"));
        const QByteArray bytes = ReadBytes(page.Folder() + page.FileName());
        EXPECT_TRUE(bytes.contains("charset=windows-1250"));
        // The page shows XML source, so the ampersand is escaped twice: once as part of the XML
        // and once more for HTML. Escaping once would make the browser show a bare ampersand,
        // which is not what the sentence holds.
        EXPECT_TRUE(bytes.contains("Pek\xE1rna \xC8\xED\x9E""ek &amp;amp; syn &amp;lt;a href=&amp;quot;copy:x"));
        // The Cyrillic letter is U+0416, decimal 1046, and windows-1250 has no byte for it. It is
        // written as a numeric reference whose own ampersand must not be escaped.
        EXPECT_TRUE(bytes.contains("&#1046;")) << "a letter outside the code page stays a letter";
        const QString text = AnsiDecode(bytes);
        EXPECT_TRUE(text.contains(QStringLiteral("&gt;\n  &lt;VetaD rok=&quot;2025&quot;/&gt;"))) << qPrintable(text);
        const QStringList tags = TagsAndAttributes(text);
        EXPECT_FALSE(tags.contains(QStringLiteral("a")));
        EXPECT_FALSE(tags.contains(QStringLiteral("pisemnost")));
        EXPECT_EQ(bytes.contains("meta_Edited"), testBuild);
    }
    // The version info is global to the process, so it is cleared to keep the debug flag from
    // reaching later tests.
    SetApplicationVersionInfo(nullptr);
}
