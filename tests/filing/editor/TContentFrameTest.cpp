/*
 * Checks the tree of a document's contents: reading branches on demand, focusing locations given
 * from outside, rebuilding after a change and passing check marks up and down. Small XML documents
 * supply the entries, and the model asks the document for them one level at a time through
 * CollectLocations. The frame tests look entries up by caption with Node each time, because
 * indexes do not survive a rebuild of the tree.
 */
#include "filing/editor/TContentFrame.h"
#include "filing/editor/TContentModel.h"
#include "tests/filing/FilingTestKinds.h"

#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Pages for the elements with a "page" attribute, each below the full path of
// its parent's page, as a document's contents are.
class TTreeDocument : public TTestFilingDocument
{
    PURE_CLASS(TTreeDocument, TTestFilingDocument)
public:
    using TTestFilingDocument::TTestFilingDocument;

    // Delivers one level only, the direct children of the parent's node; a parent without a node
    // stands for the root element. Deeper levels need a call of their own with the child as
    // parent.
    void CollectLocations(TLocationListMode, YLocation* parent, YLocationList* list) override
    {
        ++CollectCalls;
        const TXmlNode from = parent->GetNode() ? parent->GetNode() : Xml().DocumentElement();
        for (const TXmlNode& element : from.SelectNodes(QStringLiteral("*[@page]"))) {
            PureRef<TLocation> location = PureNew<TLocation>(this);
            // Assign replaces the whole path, so it has to come before the element's own name is
            // appended.
            location->GetDocumentPath().Assign(parent->GetFullPath());
            location->GetDocumentPath().AppendName(element.NodeName());
            location->SetNode(element);
            location->SetPageClass(TestPageClass(element.GetAttribute(QStringLiteral("page"))));
            location->SetCaption(element.GetAttribute(QStringLiteral("caption")));
            // Looks one level ahead without collecting it, so an entry can be shown as expandable
            // before its children are read.
            if (element.SelectSingleNode(QStringLiteral("*[@page]")))
                location->SetFlags(LocationHasChildren);
            list->Add(location.get());
        }
    }
};

class ContentFrameTest : public ::testing::Test
{
protected:
    ContentFrameTest()
    {
        Document = PureNew<TTreeDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025")).get());
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        // F has no page attribute and gives no entry. The tree is A with A1 and A2, A11 below A1,
        // and B beside A.
        xml.LoadXml(QStringLiteral("<F><A page=\"PA\" caption=\"A\">"
                                   "<A1 page=\"PA1\" caption=\"A1\"><A11 page=\"PX\" caption=\"A11\"/></A1>"
                                   "<A2 page=\"PA2\" caption=\"A2\"/></A>"
                                   "<B page=\"PB\" caption=\"B\"/></F>"));
        Document->LoadXml(xml);
        Frame.resize(200, 300);
        Frame.SetDocument(Document.get());
    }

    QModelIndex Node(const QString& caption)
    {
        // The exact match keeps "A" from finding "A1". The search stops at the first hit, so
        // captions have to be unique; with no hit the index is invalid.
        const QModelIndexList found = Frame.Model().match(Frame.Model().index(0, 0), Qt::DisplayRole, caption, 1,
                                                          Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.first();
    }

    PureRef<YLocation> LocationOf(const QString& caption)
    {
        // Copied so that the location does not depend on the entry it was read from. The caption
        // has to exist in the tree.
        return Frame.Model().LocationOf(Node(caption))->CopyLocation();
    }

    QString Focused() const { return Frame.Model().data(Frame.Tree().currentIndex(), Qt::DisplayRole).toString(); }

    PureRef<TTreeDocument> Document;
    TContentFrame Frame;
};

} // namespace

TEST(ContentModel, ChildrenAreReadOnlyWhenAskedFor)
{
    const PureRef<TTestFilingDocument> document = PureRef<TTestFilingDocument>(
        PureRef<YDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025"))->CreateDocument())->AsObject<TTestFilingDocument>());
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    xml.LoadXml(QStringLiteral("<F><A page=\"PA\" caption=\"A\"><A1 page=\"PA1\" caption=\"A1\"/></A></F>"));
    document->LoadXml(xml);
    TContentModel model;
    model.SetDocument(document.get(), lmContents);
    // Reset after SetDocument, so the single call counted below is the one that reads the top
    // level for rowCount. hasChildren has to answer without a further call.
    document->CollectCalls = 0;
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex a = model.index(0, 0);
    EXPECT_TRUE(model.hasChildren(a));
    EXPECT_FALSE(model.ChildrenRead(a));
    EXPECT_EQ(document->CollectCalls, 1) << "only the top level";
    // Asking for the number of rows is what makes the model read the children of A.
    EXPECT_EQ(model.rowCount(a), 1);
    EXPECT_EQ(model.data(model.index(0, 0, a), Qt::DisplayRole), QStringLiteral("A1"));
}

TEST_F(ContentFrameTest, ALocationInsideACollapsedBranchFocusesTheCollapsedAncestor)
{
    Frame.Tree().expand(Node(QStringLiteral("A")));
    const PureRef<YLocation> deep = LocationOf(QStringLiteral("A11"));
    Frame.Tree().collapseAll();
    int reported = 0;
    Frame.OnLocationChange = [&](TContentFrame*) { ++reported; };
    // A11 lies in A1 within A. With A collapsed the focus stops at A, the nearest entry in view,
    // and no branch is opened for it.
    Frame.ShowLocation(deep.get());
    EXPECT_EQ(Focused(), QStringLiteral("A"));
    EXPECT_FALSE(Frame.Tree().isExpanded(Node(QStringLiteral("A"))));
    EXPECT_EQ(reported, 0) << "a location from outside is not reported back";

    Frame.Tree().expand(Node(QStringLiteral("A")));
    // Now A is open but A1 is still collapsed, so the focus gets one level further.
    Frame.ShowLocation(deep.get());
    EXPECT_EQ(Focused(), QStringLiteral("A1"));
    // Stands for the user's own selection. The count of 1 also shows that the second ShowLocation
    // reported nothing.
    Frame.Tree().setCurrentIndex(Node(QStringLiteral("B")));
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(Frame.Location()->GetCaption(), QStringLiteral("B"));
}

TEST_F(ContentFrameTest, AChangeRebuildsTheTreeKeepingExpansionAndFocus)
{
    Frame.Tree().expand(Node(QStringLiteral("A")));
    Frame.Tree().setCurrentIndex(Node(QStringLiteral("A2")));
    TXmlNode b = Document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("B"));
    b.SetAttribute(QStringLiteral("caption"), QStringLiteral("B nově"));
    // The tree is rebuilt within this call; the checks follow without running the event loop.
    Document->Changed(0);
    EXPECT_EQ(Frame.Model().data(Node(QStringLiteral("B nově")), Qt::DisplayRole), QStringLiteral("B nově"));
    EXPECT_TRUE(Frame.Tree().isExpanded(Node(QStringLiteral("A"))));
    EXPECT_FALSE(Frame.Tree().isExpanded(Node(QStringLiteral("A1"))));
    EXPECT_EQ(Focused(), QStringLiteral("A2"));
    EXPECT_EQ(Frame.Location()->GetCaption(), QStringLiteral("A2"));

    Document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("A")).RemoveChild(
        Document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("A/A2")));
    Document->Changed(0);
    EXPECT_FALSE(Node(QStringLiteral("A2")).isValid());
    // When the focused entry is removed, no neighbour takes its place: the current index becomes
    // invalid and the location is an empty object, not null.
    EXPECT_FALSE(Frame.Tree().currentIndex().isValid()) << "the focused place is gone";
    EXPECT_TRUE(Frame.Location()->IsEmpty());
}

TEST_F(ContentFrameTest, CheckBoxesFollowTheirChildren)
{
    Frame.SetOption(TContentFrame::CheckBoxes, true);
    Frame.Tree().expand(Node(QStringLiteral("A")));
    TContentModel& model = Frame.Model();
    const auto state = [&](const char* caption) {
        return model.data(Node(QString::fromLatin1(caption)), Qt::CheckStateRole).toInt();
    };
    // A2 is still unchecked, so A becomes partial; once both are checked, A is checked in full.
    model.setData(Node(QStringLiteral("A1")), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(state("A"), Qt::PartiallyChecked);
    model.setData(Node(QStringLiteral("A2")), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(state("A"), Qt::Checked);
    // Works downwards too: clearing A clears its children.
    model.setData(Node(QStringLiteral("A")), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(state("A1"), Qt::Unchecked);
    Frame.CheckAll(true);
    EXPECT_EQ(state("B"), Qt::Checked);
    // CheckAll ran before this branch was opened, so A11 has to take over the mark from A1.
    Frame.Tree().expand(Node(QStringLiteral("A1")));
    EXPECT_EQ(state("A11"), Qt::Checked) << "children read later take their parent's check";
}
