/*
 * Drives a real TEditorFrame with stub tools and checks how a filing opens, is edited, moves
 * between panes and closes. The fixture copies the manuals, registers a page class and a tools
 * factory, and builds a submission. Frame stays null until a test calls Open(), so that call comes
 * first. Two documents are in play: the working copy that the frame edits and the filed one inside
 * the submission, and WriteBack() carries edits from the first to the second. Tests move the
 * editor with ShowLocation() and then read what the panes and tools report. The calculator test
 * stands apart and needs no filing.
 */
#include "filing/editor/TBlankBar.h"
#include "filing/editor/TContentFrame.h"
#include "filing/editor/TContentSideBar.h"
#include "filing/editor/TEditorFrame.h"
#include "filing/editor/TKindTools.h"
#include "filing/editor/TManualFrame.h"
#include "filing/editor/TManualSideBar.h"
#include "filing/editor/TVerifySideBar.h"
#include "formengine/BlankPageClasses.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/filing/TestPvsSubmission.h"
#include "tests/support/EnvironmentOverride.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/TestFolder.h"
#include "tests/support/formengine/TestBlank.h"
#include "tests/support/formengine/TestPage.h"

#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A kind with instructions for filling.
const PureRef<TKindFactory>& EditorTestKind()
{
    // Built on the first call and shared by later ones. The manual named here has to be one of the
    // files the fixture copies.
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(
        QStringLiteral("MFDS_DPH_2025"), [](TKindRow& row) { row.Manual = QStringLiteral("Dph2025.htm"); });
    return kind;
}

// Tools that offer one print entry and one tool button and keep the page
// commands they are given.
class TTestKindTools : public TKindTools
{
    PURE_CLASS(TTestKindTools, TKindTools)
public:
    TTestKindTools()
    {
        // The second argument says where the entry goes. The first test finds the print caption in
        // the last menu of the menu bar and expects the tool panel to be visible.
        Tools().AddToolAction(QStringLiteral("Tisk formuláře..."), QStringLiteral("EditorMenuPrint"));
        Tools().AddToolAction(QStringLiteral("Odeslat"), QStringLiteral("EditorToolBar"));
    }
    void SendDocument(bool) override {}
    // A count rather than a flag, so that a test can tell one print from two.
    void PrintDocument() override { ++Prints; }
    // Only the command number is kept; the location and the blank are dropped.
    void ExecuteCommand(int command, YLocation*, TBlank*) override { Commands << command; }

    QList<int> Commands;
    int Prints = 0;
};

// Paths is declared first and so destroyed last, which keeps the folders in place while the
// submission and the frame go away.
class EditorFrameTest : public ::testing::Test
{
protected:
    EditorFrameTest()
    {
        // QFile::copy() does not overwrite, so a name already present in the folder counts as a
        // failure too. EXPECT is used because ASSERT returns from the function, which a
        // constructor does not allow.
        for (const char* name : {"Dph2025.htm", "StyleSideBar.css"})
            EXPECT_TRUE(QFile::copy(QStringLiteral(":/manuals/") + QLatin1String(name),
                                    Paths.ManualsFolder() + QLatin1String(name)));
        RegisterBlankClass<TTestBlank>();
        // Each request gets a new tools object, so the editor's, the content's and the blank's
        // tools record their commands apart. The test of page commands depends on that.
        PlainKindToolsService.Set([] { return PureRef<YKindTools>(PureNew<TTestKindTools>()); });
        const PureRef<YKind> kind = EditorTestKind();
        const PureRef<YDocument> document = kind->CreateDocument();
        document->LoadXml(TestPageDocument());
        Submission = PureNew<TTestPvsSubmission>(kind, document);
    }
    ~EditorFrameTest() override
    {
        // Member destruction would let go of the frame only after this body, when the service is
        // already cleared. Dropping it here keeps the service in place until then.
        Frame = nullptr;
        PlainKindToolsService.Set({});
    }

    // Shows the window before opening the filing, since the visibility checks need a shown parent.
    // At 1200 by 800 there is room for every pane, as the shrinking test confirms.
    void Open()
    {
        Frame = PureNew<TEditorFrame>(ReferenceCountedOwner());
        Frame->resize(1200, 800);
        Frame->show();
        Frame->Open(Submission.get());
    }

    // Asks the frame each time instead of keeping a pointer, and needs Open() to have run.
    TDocument& Copy() const { return *Frame->GetDocument(); }
    TDocument& Filed() const { return *Submission->GetDocument()->AsObject<TDocument>(); }

    // Only the page path varies; the node is the root element of the working copy. Callers pass
    // get() of the returned temporary, which lives until the end of the full call expression.
    PureRef<YLocation> At(const QString& pagePath)
    {
        return PageLocation(&Copy(), nullptr,
                            {.Node = Copy().Xml().DocumentElement(),
                             .PageClass = PureClassOf<TTestBlank>(),
                             .PagePath = pagePath,
                             .DocumentPath = QStringLiteral("Root")});
    }

    // Fetches the page the bar shows at this moment, so call it after ShowLocation() has brought
    // one up.
    TTestBlank& Page() const { return *Frame->BlankBar().Page()->AsObject<TTestBlank>(); }
    TTestKindTools& Tools(TKindTools* tools) const { return *tools->AsObject<TTestKindTools>(); }

    TestAppPaths Paths;
    PureRef<TTestPvsSubmission> Submission;
    PureRef<TEditorFrame> Frame;
};

// Compares just the tail, so "Page1/SectionA/Amount1" matches "Amount1" whatever page and section
// come before it.
bool EndsWith(YLocation* location, const QString& name)
{
    return location->GetPagePath().GetText().endsWith(name);
}

} // namespace

TEST_F(EditorFrameTest, TheKindsToolsAreMergedWhileAFilingIsOpen)
{
    Open();
    // Relies on the print menu being the last one in the menu bar.
    QMenu* print = Frame->MainMenu().actions().last()->menu();
    // Reads the menu anew on each call, so the same lambda serves before and after Close(). Hidden
    // entries are skipped because an entry may stay in the menu without being offered.
    const auto captions = [print] {
        QStringList result;
        for (QAction* entry : print->actions())
            if (entry->isVisible())
                result << entry->text();
        return result;
    };
    EXPECT_TRUE(captions().contains(QStringLiteral("Tisk formuláře...")));
    EXPECT_TRUE(Frame->ToolPanel().isVisible());
    Frame->Close();
    // Stronger than the absence of the one test caption: no entry at all may stay visible without
    // a filing.
    EXPECT_TRUE(captions().isEmpty());
}

TEST_F(EditorFrameTest, EditsChangeTheWorkingCopyUntilWrittenBack)
{
    Open();
    EXPECT_FALSE(Copy().IsModified());
    Frame->ShowLocation(At(QStringLiteral("Page1/SectionA/Amount1")).get());
    TBlankCustomEdit& income = Page().Edit(QStringLiteral("Amount1"));
    income.SetText(QStringLiteral("700"));
    // SetText() alone leaves the value on the page. After DataChanged() the working copy reads 700
    // while the filed document still reads 1200, until WriteBack() makes both 700.
    Page().Box().DataChanged(&income, false);
    EXPECT_EQ(Copy().ReadValue(QStringLiteral("Pisemnost/VetaA/@prijmy")), QStringLiteral("700"));
    EXPECT_EQ(Filed().ReadValue(QStringLiteral("Pisemnost/VetaA/@prijmy")), QStringLiteral("1200"));
    Frame->WriteBack();
    EXPECT_EQ(Filed().ReadValue(QStringLiteral("Pisemnost/VetaA/@prijmy")), QStringLiteral("700"));
}

TEST_F(EditorFrameTest, AClickOnAFieldReachesEveryPaneAndToolsButNotThePageHost)
{
    Open();
    Frame->ShowLocation(At(QStringLiteral("Page1/SectionA/Amount1")).get());
    EXPECT_TRUE(EndsWith(Frame->BlankTools()->Location(), QStringLiteral("Amount1")));

    // Unsaved text on the page survives only when the host is not told: told
    // after a change of the document, it would reload the page.
    Page().Edit(QStringLiteral("Amount1")).SetText(QStringLiteral("555"));
    Copy().Changed(0);
    // Stands for the user's click. The location moves from Amount1 to Amount2, so a listener that
    // was passed over does not end in the expected name.
    Page().Box().SelectControl(&Page().Edit(QStringLiteral("Amount2")));

    EXPECT_EQ(Page().Edit(QStringLiteral("Amount1")).Text(), QStringLiteral("555"));
    for (YLocation* location : {Frame->VerifyBar().Location(), Frame->ManualBar().Frame().Location(),
                                Frame->EditorTools()->Location(), Frame->ContentTools()->Location(),
                                Frame->BlankTools()->Location()})
        EXPECT_TRUE(EndsWith(location, QStringLiteral("Amount2"))) << location->GetPagePath().GetText().toStdString();
}

TEST_F(EditorFrameTest, PageCommandsReachTheBlankToolsAfterThePostingHandler)
{
    Open();
    Frame->ShowLocation(At(QStringLiteral("Page1/SectionA/Amount1")).get());
    // The command is only queued here: the list is still empty on the next line and holds 1000
    // once events are processed. A handler on the page can therefore finish before the tools act.
    Frame->BlankBar().Page()->PostToolsCommand(1000, Frame->BlankBar().Location());
    EXPECT_TRUE(Tools(Frame->BlankTools()).Commands.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(Tools(Frame->BlankTools()).Commands, QList<int>{1000});
    EXPECT_TRUE(Tools(Frame->EditorTools()).Commands.isEmpty());
}

TEST_F(EditorFrameTest, ShrinkingCollapsesTheSideBarsThatLeaveThePageTooLittleRoom)
{
    Open();
    const struct
    {
        QSize Size;
        bool SideBarsStay;
        bool CheckPaneStays;
    } cases[] = {
        {{1200, 800}, true, true},
        {{379 + 153 + 164 + 10, 800}, true, true},
        {{379 + 153 + 164 - 10, 800}, false, true},
        {{1200, 300}, true, false},
    };
    for (const auto& c : cases) {
        // Every case starts again from the roomy size with all three panes open, as the case
        // before may have collapsed some.
        Frame->resize(1200, 800);
        Frame->ContentBar().SetExpanded(true);
        Frame->ManualBar().SetExpanded(true);
        Frame->VerifyBar().SetExpanded(true);
        QCoreApplication::processEvents();
        // The panes are read straight after this call with no event processing between, so the
        // collapse has to happen during the resize itself.
        Frame->resize(c.Size);
        EXPECT_EQ(Frame->ContentBar().IsExpanded(), c.SideBarsStay) << c.Size.width() << "x" << c.Size.height();
        EXPECT_EQ(Frame->ManualBar().IsExpanded(), c.SideBarsStay) << c.Size.width() << "x" << c.Size.height();
        EXPECT_EQ(Frame->VerifyBar().IsExpanded(), c.CheckPaneStays) << c.Size.width() << "x" << c.Size.height();
    }
}

TEST_F(EditorFrameTest, KeysToggleThePanesAndPrint)
{
    Open();
    Frame->activateWindow();
    // Key presses find their focus widget only in an active window, so the test stops here if the
    // window cannot become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
    // Keys arrive where the focus is.
    const auto Press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Looked up on each press, because opening or closing a pane can move the focus. Without a
        // focus widget the key goes to the frame.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : Frame.get(), key, modifiers);
    };
    Press(Qt::Key_F1);
    EXPECT_TRUE(Frame->ManualBar().IsExpanded());
    EXPECT_TRUE(Frame->ManualBar().Frame().Page()->HasFile()) << "written when first shown";
    Press(Qt::Key_F1);
    EXPECT_FALSE(Frame->ManualBar().IsExpanded());
    Press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(Frame->ContentBar().IsExpanded());
    Press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_FALSE(Frame->ContentBar().IsExpanded());
    Press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(Frame->VerifyBar().IsExpanded());
    Press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Tools(Frame->EditorTools()).Prints, 1);
    // Outside a test build Ctrl+L is taken and does nothing.
    Press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(EditorFrameTest, AReadOnlyEditorHasNoCheckPane)
{
    Open();
    // One call has to reach the check pane, its action, the tools and the blank bar, and the call
    // with true below has to undo it.
    Frame->SetEditable(false);
    EXPECT_FALSE(Frame->VerifyBar().isVisible());
    EXPECT_FALSE(Frame->VerifyAction().isEnabled());
    EXPECT_FALSE(Frame->EditorTools()->Editable());
    EXPECT_FALSE(Frame->BlankBar().Editable());
    Frame->SetEditable(true);
    EXPECT_TRUE(Frame->VerifyBar().isVisible());
    EXPECT_TRUE(Frame->BlankTools()->Editable());
}

TEST(EditorCalculatorTest, TheFirstKnownCalculatorOnThePathIsUsed)
{
    TestFolder folder;
    const QString bin = folder.Path();
    // The files are empty and are not run. galculator is created first, yet kcalc is expected, so
    // the order of preference decides and not the order of creation.
    for (const QString& name : {QStringLiteral("galculator"), QStringLiteral("kcalc")}) {
        QFile file(bin + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    {
        // PATH holds nothing but the test folder, so calculators installed on the machine cannot
        // change the result. The braces end this override before the next one is made.
        const TEnvironmentOverride path("PATH", bin);
        EXPECT_EQ(TEditorFrame::FindCalculator(), bin + QStringLiteral("/kcalc"));
        // The frame is built while the override is in force. The temporary lives to the end of the
        // statement, long enough to read its action.
        EXPECT_TRUE(PureNew<TEditorFrame>(ReferenceCountedOwner())->CalculatorAction().isVisible());
    }
    // No such folder is created, so the search comes back empty and a new frame hides its action.
    const TEnvironmentOverride path("PATH", bin + QStringLiteral("/none"));
    EXPECT_TRUE(TEditorFrame::FindCalculator().isEmpty());
    EXPECT_FALSE(PureNew<TEditorFrame>(ReferenceCountedOwner())->CalculatorAction().isVisible());
}
