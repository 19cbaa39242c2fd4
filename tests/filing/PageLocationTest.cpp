/*
 * Checks how a location's document path and page text are put together from its parent, node and
 * page, and how a table of fixed pages becomes a list of locations. Load replaces the content of
 * the fixture's document, and the tests take their nodes from it afterwards. One test also uses
 * the document before loading, when it has no root.
 */
#include "filing/document/PageLocation.h"
#include "filing/document/TLocationList.h"
#include "tests/filing/FilingTestKinds.h"

#include <gtest/gtest.h>

namespace {

class PageLocationTest : public ::testing::Test
{
protected:
    // A failed ASSERT leaves only this function, so the test that called it runs on with the
    // document as it was.
    void Load(const QString& text)
    {
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(text));
        Document->LoadXml(xml);
    }

    TXmlNode Root() const { return Document->Xml().DocumentElement(); }

    const PureRef<TTestFilingDocument> Document =
        PureNew<TTestFilingDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025")).get());
    const TPureObjectClass* const PageA = TestPageClass(QStringLiteral("TPageA"));
    const TPureObjectClass* const PageB = TestPageClass(QStringLiteral("TPageB"));
};

TEST_F(PageLocationTest, ALocationTakesItsPlaceFromItsParentAndItsNode)
{
    Load(QStringLiteral("<Pisemnost><DPHDP3><VetaD rok=\"2025\"/></DPHDP3></Pisemnost>"));
    const TXmlNode form = Root().SelectSingleNode(QStringLiteral("DPHDP3"));
    // Without a parent the path is the node's name, so this one is "Pisemnost", the prefix
    // expected in the rows below.
    const PureRef<TLocation> parent =
        PageLocation(Document.get(), nullptr, {.Node = Root(), .PageClass = PageA, .Caption = QStringLiteral("Kořen")});
    const struct
    {
        const char* Case;
        YLocation* Parent;
        TPageOf Page;
        QString DocumentPath;
        QString PageText;
    } cases[] = {
        {"below no parent: the node's name", nullptr, {.Node = form, .PageClass = PageB}, "DPHDP3", "TPageB"},
        {"below a parent: its path and the node's name", parent.get(), {.Node = form, .PageClass = PageB},
         "Pisemnost/DPHDP3", "TPageB"},
        {"a path of its own after the parent's", parent.get(),
         {.Node = form, .PageClass = PageB, .DocumentPath = QStringLiteral("Root/A")}, "Pisemnost/Root/A", "TPageB"},
        {"a place on the page", nullptr,
         {.Node = form, .PageClass = PageB, .PagePath = QStringLiteral("Sheet:2/Row:5")}, "DPHDP3", "TPageB:2:5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // In the last row the page path "Sheet:2/Row:5" adds just its numbers to the class name,
        // giving "TPageB:2:5", while the document path stays that of the node.
        const PureRef<TLocation> location = PageLocation(Document.get(), c.Parent, c.Page);
        EXPECT_EQ(location->GetDocument(), Document.get());
        EXPECT_EQ(location->GetDocumentPath().GetText(), c.DocumentPath);
        EXPECT_EQ(location->GetPageText(), c.PageText);
        EXPECT_EQ(location->GetNode(), form);
    }
    const PureRef<TLocation> flagged = PageLocation(
        Document.get(), nullptr,
        {.Node = form, .PageClass = PageB, .Caption = QStringLiteral("Přiznání"), .Flags = LocationHasChildren});
    EXPECT_EQ(flagged->GetCaption(), QStringLiteral("Přiznání"));
    EXPECT_EQ(flagged->GetFlags(), LocationHasChildren);
}

TEST_F(PageLocationTest, FixedPagesAreListedInTheirOrderWhereTheDocumentHasTheirNodes)
{
    const TFixedPage pages[] = {
        {QString(), PageA, QStringLiteral("Úvod")},
        {QStringLiteral("VetaB"), PageB, QStringLiteral("Oddíl B")},
        {QStringLiteral("VetaA"), PageA, QStringLiteral("Oddíl A")},
    };
    const PureRef<TLocationList> list = PureNew<TLocationList>();
    // Must come before Load: even the page with an empty node name is left out while there is no
    // root.
    AddFixedPages(Document.get(), nullptr, pages, list.get());
    EXPECT_EQ(list->GetCount(), 0) << "a document without a root has no pages";

    Load(QStringLiteral("<Pisemnost><VetaA/><VetaC/></Pisemnost>"));
    // The empty name stands for the root element, hence "Root/Pisemnost". "VetaA" is looked up
    // below that element, yet its path is "Root/VetaA", from the parent location and the node's
    // own name. VetaC has no entry in the table and adds nothing.
    AddFixedPages(Document.get(), RootLocation().get(), pages, list.get());
    QStringList listed;
    for (int i = 0; i < list->GetCount(); ++i)
        listed << list->GetItem(i)->GetCaption() + u'@' + list->GetItem(i)->GetDocumentPath().GetText();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Úvod@Root/Pisemnost"), QStringLiteral("Oddíl A@Root/VetaA")}))
        << "the page without its node is left out";
}

} // namespace
