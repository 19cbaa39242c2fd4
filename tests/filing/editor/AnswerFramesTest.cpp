/*
 * These tests drive the frames that show a data sentence, a receipt and the results of a filing as
 * generated web pages. The fixture builds a document from a test kind and wraps it in a filing.
 * Each test attaches a frame to one of them, calls Load, and then reads the page back from its
 * file on disk. Callbacks that an editor would handle are replaced by counters or string lists, so
 * the tests can check what was reported and in which order.
 */
#include "filing/editor/TKindTools.h"
#include "filing/editor/TOutcomeFrame.h"
#include "filing/editor/TReceiptFrame.h"
#include "filing/editor/TSentenceFrame.h"
#include "filing/editor/TWebPageBrowser.h"
#include "filing/mfds/TMfdsKind.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/filing/TestPvsSubmission.h"
#include "tests/store/TestAppPaths.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QFile>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Results whose one link leads to the form's first page.
class TTestOutcomePage : public TOutcomePage
{
protected:
    void WriteResults(YProgress*) override { WriteLine(QStringLiteral("<p>Chyba v řádku 1</p>")); }
};

class TFramesTestKind : public TMfdsKind
{
    PURE_CLASS(TFramesTestKind, TMfdsKind)
public:
    TFramesTestKind() : TMfdsKind(SupportKindRow(QStringLiteral("MFDS_DPH_2025"))) {}
    std::unique_ptr<TOutcomePage> CreateOutcomePage() override { return std::make_unique<TTestOutcomePage>(); }
};

class TFramesTestTools : public TKindTools
{
    PURE_CLASS(TFramesTestTools, TKindTools)
public:
    void PrintDocument() override {}
};

// Folder and file name are joined without a separator, so the folder has to end with one. A file
// that can't be opened gives an empty array, which makes the contains checks of the callers fail.
QByteArray PageFile(const TActivePage& page)
{
    QFile file(page.Folder() + page.FileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AnswerFramesTest : public ::testing::Test
{
protected:
    AnswerFramesTest()
    {
        // The factory sits in a service that outlives the fixture, so it is set before a test
        // attaches a frame and cleared in the destructor. Otherwise later tests would get these
        // tools too.
        PlainKindToolsService.Set([] { return PureRef<YKindTools>(PureNew<TFramesTestTools>()); });
        const PureRef<YKind> kind = GetOrCreateKind<TFramesTestKind>();
        const PureRef<YDocument> document = kind->CreateDocument();
        document->LoadXml(TaxXml(QStringLiteral("2025"), QStringLiteral("name=\"Firma\"")));
        Filing = PureNew<TTestPvsSubmission>(kind, document);
    }
    ~AnswerFramesTest() override { PlainKindToolsService.Set({}); }

    // Hands out the document held by the filing, so an edit made through it concerns the same
    // document that the frames are attached to.
    TDocument& Document() const { return *Filing->GetDocument()->AsObject<TDocument>(); }

    // Declared before the filing, so the paths exist when the constructor body loads the document
    // and are destroyed after the filing.
    TestAppPaths Paths;
    PureRef<TTestPvsSubmission> Filing;
};

} // namespace

TEST_F(AnswerFramesTest, TheDataSentenceIsRewrittenOnlyAfterAChange)
{
    TSentenceFrame frame;
    frame.Attach(&Document());
    // The frame itself is never shown, so isVisible would be false for its children. isVisibleTo
    // asks whether the panel would appear if the frame did.
    EXPECT_TRUE(frame.WaitPanel().isVisibleTo(&frame));
    frame.Load();
    const TSentencePage* first = frame.Page();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(frame.WaitPanel().isVisibleTo(&frame));
    // The sentence is XML shown as text in an HTML page, so its quotes are looked for in escaped
    // form.
    EXPECT_TRUE(PageFile(*first).contains("rok=&quot;2025&quot;"));
    frame.Load();
    EXPECT_EQ(frame.Page(), first) << "no change, no new page";

    Document().Xml().DocumentElement().SetAttribute(QStringLiteral("name"), QStringLiteral("Nová firma"));
    // The XML is edited directly, so the change is announced by hand. The frame then drops its
    // page at once, and the next Load makes a new one.
    Document().Changed(0);
    EXPECT_EQ(frame.Page(), nullptr);
    frame.Load();
    ASSERT_NE(frame.Page(), nullptr);
    // Only the ASCII start of the new name is searched, so the check doesn't depend on how the
    // accented letter is written in the page.
    EXPECT_TRUE(PageFile(*frame.Page()).contains("Nov")) << PageFile(*frame.Page()).toStdString();

    // The tools fill the tool bar while attached.
    const auto saveShown = [&frame] {
        // Looks for a visible action by its caption, so the check after Detach holds whether the
        // action was hidden or removed.
        for (QAction* action : frame.ToolBar().actions())
            if (action->text() == QStringLiteral("Uložit") && action->isVisible())
                return true;
        return false;
    };
    EXPECT_TRUE(saveShown());
    frame.Detach();
    EXPECT_FALSE(saveShown());
}

TEST_F(AnswerFramesTest, AReceiptShowsItsStateAndLinksTheResultsOfARejectedFiling)
{
    struct TCase
    {
        const char* Name;
        TSubmissionStateClass State;
        const char* Class;
        bool ResultsLink;
    };
    const TCase cases[] = {
        {"processing", TSubmissionStateClass::InProgress, "ProcessingText", false},
        {"rejected", TSubmissionStateClass::Rejected, "ErrorText", true},
        {"accepted", TSubmissionStateClass::Accepted, "OkText", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Filing->Phase = TSubmissionPhase::Finished;
        Filing->State = {QStringLiteral("stav"), c.State};
        // A new frame and a new counter for each state, so that no page or count carries over from
        // the previous case.
        TReceiptFrame frame;
        int outcomes = 0;
        frame.OnShowOutcome = [&outcomes](TReceiptFrame*) { ++outcomes; };
        frame.Attach(Filing.get());
        frame.Load();
        ASSERT_TRUE(frame.Page()->HasFile());
        const QByteArray page = PageFile(*frame.Page());
        // Builds the attribute as it stands in the page, for example class="ErrorText" for the
        // rejected case.
        EXPECT_TRUE(page.contains(QByteArray(QByteArray("class=\"") + c.Class + '"')));
        EXPECT_EQ(page.contains("show:Outcome"), c.ResultsLink);
        EXPECT_FALSE(frame.WaitPanel().isVisibleTo(&frame));
        EXPECT_TRUE(frame.Tools()->Action(QStringLiteral("rtbSaveReceipt")).isEnabled());
        if (c.ResultsLink) {
            // As the browser reports a click on the link.
            QUrl url(QStringLiteral("show:Outcome"));
            bool cancel = false;
            // The handler takes both arguments by reference, so they have to be named variables.
            // Only the count of the callback is checked afterwards.
            frame.Browser().OnBeforeNavigate2(url, cancel);
            EXPECT_EQ(outcomes, 1);
        }
    }
}

TEST_F(AnswerFramesTest, AFormLinkMovesTheEditorAndThenGivesThePageTheKeyboard)
{
    Filing->Phase = TSubmissionPhase::Finished;
    Filing->State.StateClass = TSubmissionStateClass::Rejected;
    TOutcomeFrame frame;
    QStringList events;
    // Both callbacks write to one list, so comparing it checks their order as well as their
    // content.
    frame.OnLocationChange = [&events](TOutcomeFrame* sender) {
        events << QStringLiteral("move:") + sender->Location()->GetCaption();
    };
    frame.OnGoToPage = [&events](TOutcomeFrame*, bool focusFirst) {
        // The flag is formatted as a number: false gives "page:0".
        events << QStringLiteral("page:%1").arg(focusFirst);
    };
    frame.Attach(Filing.get(), &Document());
    EXPECT_EQ(frame.Page(), nullptr) << "made when first shown";
    frame.Load(nullptr);
    ASSERT_NE(frame.Page(), nullptr);
    EXPECT_TRUE(PageFile(*frame.Page()).contains("Chyba v"));

    PureRef<TLocation> location = PureNew<TLocation>(&Document());
    location->SetCaption(QStringLiteral("Oddíl I"));
    // Calls the page's callback directly, as if a link had been followed. The move is reported
    // inside this call, the page event is not.
    frame.Page()->OnLocation(frame.Page(), location.get());
    EXPECT_EQ(events, QStringList{QStringLiteral("move:Oddíl I")}) << "the keyboard waits for the click to end";
    // Runs the queued events. Without it the second entry would still be missing from the list.
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (QStringList{QStringLiteral("move:Oddíl I"), QStringLiteral("page:0")}));
}
