/*
 * Checks how the bar that displays a document's pages follows the locations given to it: when it
 * leaves the page alone, reloads it in place, replaces it or drops it, and which selections and
 * commands it passes on. The fixture ties one bar to one document, and At builds the locations for
 * ShowLocation. SetIncomeInDocument writes past the page while Income reads the page's text, so a
 * difference between the two shows that no reload took place.
 */
#include "filing/editor/TBlankBar.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/widgets/TBlankWidget.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/support/formengine/TestBlank.h"
#include "tests/support/formengine/TestPage.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// The test page under a second class name: another page class, same layout.
class TTestBlankCopy : public TTestBlank
{
    PURE_CLASS(TTestBlankCopy, TTestBlank)
};

class BlankBarTest : public ::testing::Test
{
protected:
    BlankBarTest()
    {
        // Both classes have to be registered before a location asks the bar for a page of either.
        RegisterBlankClass<TTestBlank>();
        RegisterBlankClass<TTestBlankCopy>();
        Document = PureRef<TTestFilingDocument>(
            PureRef<YDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025"))->CreateDocument())->AsObject<TTestFilingDocument>());
        // The root gets a deep copy of itself as a child, imported first because a node belongs to
        // the document that made it. The path "Pisemnost" below the root thus leads to a second
        // node with the same layout.
        TXmlDocument xml = TestPageDocument();
        // A second filled-in form below the first.
        xml.DocumentElement().AppendChild(xml.ImportNode(TestPageDocument().DocumentElement(), true));
        Document->LoadXml(xml);
        Bar.Attach(Document.get());
        Bar.resize(900, 700);
    }
    // The bar lets go of the document before either member is destroyed.
    ~BlankBarTest() override { Bar.Detach(); }

    // An empty node path stands for the root element and an empty page path for the page as a
    // whole; "Page1/SectionA/Amount1" picks one item on it. The fixed caption is what the message
    // about a hidden item quotes.
    PureRef<YLocation> At(const TPureObjectClass* pageClass, const QString& nodePath, const QString& pagePath = {})
    {
        const TXmlNode root = Document->Xml().DocumentElement();
        return PageLocation(Document.get(), nullptr,
                            {.Node = nodePath.isEmpty() ? root : root.SelectSingleNode(nodePath),
                             .PageClass = pageClass,
                             .Caption = QStringLiteral("Příjmy"),
                             .PagePath = pagePath,
                             .DocumentPath = QStringLiteral("Root")});
    }

    // Behind the page's back: only a reload shows it.
    void SetIncomeInDocument(const QString& value)
    {
        // Selects the VetaA directly below the root, so the form nested in it keeps its value.
        // Changed is deliberately not called here.
        Document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("VetaA")).SetAttribute(QStringLiteral("prijmy"),
                                                                                               value);
    }

    // Needs a page on show, as the pointer is dereferenced unchecked. The reference ends with its
    // page, so it has to be fetched again after a ShowLocation that replaces it. The cast also
    // holds for TTestBlankCopy, which is derived.
    TTestBlank& Page() const { return *Bar.Page()->AsObject<TTestBlank>(); }
    QString Income() const { return Page().Edit(QStringLiteral("Amount1")).Text(); }

    PureRef<TTestFilingDocument> Document;
    TBlankBar Bar;
};

} // namespace

TEST_F(BlankBarTest, AnEqualLocationDoesNothingUnlessTheDocumentChanged)
{
    const PureRef<YLocation> income = At(PureClassOf<TTestBlank>(), {}, QStringLiteral("Page1/SectionA/Amount1"));
    Bar.ShowLocation(income.get());
    ASSERT_TRUE(Bar.Page());
    SetIncomeInDocument(QStringLiteral("1300"));
    // A copy is passed to show that locations are compared by content and not by address. The
    // document now says 1300 while the page still says 1200.
    Bar.ShowLocation(income->CopyLocation().get());
    EXPECT_EQ(Income(), QStringLiteral("1200")) << "not reloaded";
    Document->Changed(0);
    Bar.ShowLocation(income.get());
    EXPECT_EQ(Income(), QStringLiteral("1300")) << "reloaded once after the change";
    // One announced change allows one reload: 1400 is in the document, but the same location
    // leaves 1300 on the page.
    SetIncomeInDocument(QStringLiteral("1400"));
    Bar.ShowLocation(income.get());
    EXPECT_EQ(Income(), QStringLiteral("1300"));
}

TEST_F(BlankBarTest, ThePagesOwnSaveCausesNoReload)
{
    Bar.ShowLocation(At(PureClassOf<TTestBlank>(), {}).get());
    TBlankCustomEdit& income = Page().Edit(QStringLiteral("Amount1"));
    income.SetText(QStringLiteral("700"));
    // SetText alone changes the text; DataChanged tells the box that the value was edited, so that
    // StorePage writes it.
    Page().Box().DataChanged(&income, false);
    Bar.StorePage();
    EXPECT_EQ(Document->ReadValue(QStringLiteral("Pisemnost/VetaA/@prijmy")), QStringLiteral("700"));
    // A probe: had the page's own save counted as a change of the document, the next ShowLocation
    // would reload and show 900 in place of 700.
    SetIncomeInDocument(QStringLiteral("900"));
    Bar.ShowLocation(Bar.Location());
    EXPECT_EQ(Income(), QStringLiteral("700"));
}

TEST_F(BlankBarTest, AnotherPageClassReplacesThePageAnotherNodeReloadsItInPlace)
{
    Bar.ShowLocation(At(PureClassOf<TTestBlank>(), {}).get());
    // The weak reference shows whether the page still exists without keeping it alive; the plain
    // pointer serves only for comparing identity.
    const PureRef<YPureWeakReference> first = Bar.Page()->GetWeakReference();
    TBlank* const firstPage = Bar.Page();

    Bar.ShowLocation(At(PureClassOf<TTestBlank>(), QStringLiteral("Pisemnost")).get());
    EXPECT_EQ(Bar.Page(), firstPage) << "same class, another node: the same page";
    EXPECT_EQ(Bar.Page()->CurrentLocation()->GetNode(),
              Document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("Pisemnost")));

    Bar.ShowLocation(At(PureClassOf<TTestBlankCopy>(), {}).get());
    EXPECT_TRUE(Bar.Page()->IsInstanceOf<TTestBlankCopy>());
    EXPECT_FALSE(first->IsAlive()) << "the old page is freed";
    // The replaced page's widget must be gone from the bar at once, without waiting for the event
    // loop.
    EXPECT_EQ(Bar.findChildren<TBlankWidget*>().size(), 1);

    Bar.ShowLocation(EmptyLocation().get());
    EXPECT_EQ(Bar.Page(), nullptr);
    // With no page on show the location is an empty object, not null.
    EXPECT_TRUE(Bar.Location()->IsEmpty());
}

TEST_F(BlankBarTest, AHiddenItemIsReportedWithItsCaptionAndThePageIsSelected)
{
    Bar.ShowLocation(At(PureClassOf<TTestBlank>(), {}).get());
    // Hiding the control makes its path lead to nothing that can be selected, although the page
    // itself is there.
    Page().Edit(QStringLiteral("Amount1")).SetVisible(false);
    QString message;
    WhenShown([&](TMessageDialog& dialog) {
        message = dialog.Texts(TMessageDialogText::Message);
        dialog.done(1);
    });
    const PureRef<YLocation> hidden = At(PureClassOf<TTestBlank>(), {}, QStringLiteral("Page1/SectionA/Amount1"));
    Bar.ShowLocation(hidden.get());
    EXPECT_TRUE(message.contains(QStringLiteral("Položka nebyla na formuláři nalezena.")));
    EXPECT_TRUE(message.contains(QStringLiteral("Příjmy")));
    // An empty page path means that the page as a whole was selected in place of the missing item.
    EXPECT_TRUE(Bar.Location()->GetPagePath().GetText().isEmpty());
}

TEST_F(BlankBarTest, OnlyTheUsersSelectionIsReportedAndPageCommandsReachTheTools)
{
    int reported = 0;
    Bar.OnLocationChange = [&](TBlankBar*) { ++reported; };
    QList<int> commands;
    Bar.OnToolsCommand = [&](int command, YLocation* location, TBlank* page) {
        commands << command;
        EXPECT_EQ(page, Bar.Page());
        EXPECT_TRUE(location->IsSamePage(Bar.Location()));
    };
    Bar.ShowLocation(At(PureClassOf<TTestBlank>(), {}, QStringLiteral("Page1/SectionA/Amount1")).get());
    EXPECT_EQ(reported, 0) << "a selection from outside is not reported back";
    // Selecting through the page's box takes the way of a user's click, so it is reported, unlike
    // the selection by ShowLocation before it.
    Page().Box().SelectControl(&Page().Edit(QStringLiteral("Amount2")));
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(Bar.Location()->GetPagePath().GetText().endsWith(QStringLiteral("Amount2")));

    // The command is only queued here; the handler runs when the event loop next delivers events,
    // hence the empty list before processEvents.
    Bar.Page()->PostToolsCommand(1000, Bar.Location());
    EXPECT_TRUE(commands.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, QList<int>{1000});
}
