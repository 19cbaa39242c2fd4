/*
 * Checks locations in a filing document and the list that searches and prunes them. A location
 * joins a document path, an XML node, a page class and a path inside the page; the fixture loads a
 * small tree and At builds locations into it. They refer to live nodes of the fixture's Document,
 * so a test that alters or reloads the tree changes what its earlier locations report. GoogleTest
 * builds a fresh fixture for each test, so such damage does not reach the next one.
 */
#include "filing/document/TLocationList.h"
#include "store/MetaNodes.h"
#include "tests/filing/FilingTestKinds.h"

#include <gtest/gtest.h>

namespace {

class LocationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A and C share the page class TPageA, so a test can keep the class and vary only the
        // node. B lies inside A, so taking A out of the tree takes B with it.
        Document->LoadXml(Xml(QStringLiteral("<Form><A page=\"TPageA\" caption=\"Strana A\"><B page=\"TPageB\"/></A>"
                                             "<C page=\"TPageA\"/></Form>")));
    }

    static TXmlDocument Xml(const QString& text)
    {
        // A parse failure is recorded as a test failure, but the document is returned either way
        // and the test runs on.
        TXmlDocument document = TXmlDocument::Create();
        EXPECT_TRUE(document.LoadXml(text));
        return document;
    }

    PureRef<TLocation> At(const QString& documentPath, const QString& elementPath, const char* pageClass,
                          const QString& pagePath = QString())
    {
        // An empty elementPath leaves the node unset and a null pageClass sets a null class, so a
        // test can leave out either part. The element path is evaluated from the root element, so
        // A/B means Form/A/B. The document path is plain text and need not agree with the node:
        // one test pairs Root/A with node C.
        PureRef<TLocation> location = PureNew<TLocation>(Document.get());
        location->GetDocumentPath().SetText(documentPath);
        if (!elementPath.isEmpty())
            location->SetNode(Document->Xml().DocumentElement().SelectSingleNode(elementPath));
        location->SetPageClass(pageClass ? TestPageClass(QString::fromLatin1(pageClass)) : nullptr);
        location->GetPagePath().SetText(pagePath);
        return location;
    }

    PureRef<TTestFilingDocument> Document =
        PureNew<TTestFilingDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025")).get());
};

TEST_F(LocationTest, FullPathNamesPageAndNodeByItsGuid)
{
    const PureRef<TLocation> field = At(QStringLiteral("Root/A"), QStringLiteral("A"), "TPageA",
                                        QStringLiteral("Page1/Table:2/Field"));
    const TXmlNode a = Document->Xml().DocumentElement().FirstChild();
    // Has to be read before GetNodeId, because that getter writes meta_guid into the node on its
    // first call. Building the location alone stamps nothing.
    EXPECT_EQ(a.GetAttribute(QStringLiteral("meta_guid")), QString());
    const QString guid = field->GetNodeId();
    EXPECT_FALSE(guid.isEmpty());
    EXPECT_EQ(field->GetNodeId(), guid) << "stamped once";
    EXPECT_EQ(GetMetaGuid(a), guid);
    EXPECT_EQ(field->GetFullPath().GetText(), "Root/A/TPageA:" + guid + "/Page1/Table:2/Field");
    // Each step of the page path adds a colon and its value to the class name: Page1 gives ":",
    // Table:2 gives ":2" and Field gives ":", which makes TPageA::2: in all.
    EXPECT_EQ(field->GetPageText(), QStringLiteral("TPageA::2:"));
    EXPECT_TRUE(field->ToString().endsWith(u' ' + field->GetFullPath().GetText()));

    EXPECT_EQ(At(QStringLiteral("Root/A"), QStringLiteral("A"), nullptr)->GetFullPath().GetText(),
              QStringLiteral("Root/A"))
        << "a node without page class adds nothing";
    // A page class without a node is left out too, so the page path follows the document path
    // directly.
    EXPECT_EQ(At(QStringLiteral("Root/A"), QString(), "TPageA", QStringLiteral("P"))->GetFullPath().GetText(),
              QStringLiteral("Root/A/P"));
    EXPECT_EQ(At(QStringLiteral("Root/A"), QString(), nullptr)->GetPageText(), QString());
    EXPECT_EQ(At(QStringLiteral("Root/A"), QString(), nullptr)->GetNodeId(), QString());
}

TEST_F(LocationTest, SamePageAndEqualityAndCopies)
{
    const PureRef<TLocation> first = At(QStringLiteral("Root/A"), QStringLiteral("A"), "TPageA", QStringLiteral("x"));
    const PureRef<TLocation> second = At(QStringLiteral("Root/A"), QStringLiteral("A"), "TPageA", QStringLiteral("y"));
    // IsSamePage leaves the page path out and Equals takes it in, so x against y is the same page
    // but not an equal location until both read x.
    EXPECT_TRUE(first->IsSamePage(second.get()));
    EXPECT_FALSE(first->Equals(second.get()));
    second->GetPagePath().SetText(QStringLiteral("x"));
    EXPECT_TRUE(first->Equals(second.get()));
    // Equal locations must hash alike, or a lookup by hash would miss them.
    EXPECT_EQ(first->Hash(), second->Hash());
    // The document path is Root/A on both sides, so the node alone makes the difference. The
    // temporary reference lives until the end of the statement, which keeps the raw pointer valid
    // during the call.
    EXPECT_FALSE(first->IsSamePage(At(QStringLiteral("Root/A"), QStringLiteral("C"), "TPageA").get()))
        << "another node";
    EXPECT_FALSE(first->IsSamePage(At(QStringLiteral("Root/A"), QStringLiteral("A"), "TPageB").get()))
        << "another page class";
    EXPECT_FALSE(first->IsSamePage(nullptr));
    EXPECT_FALSE(first->Equals(Document.get()));

    first->SetCaption(QStringLiteral("Strana"));
    first->SetHint(QStringLiteral("Nápověda"));
    first->SetFlags(LocationHasChildren | LocationExpanded);
    const PureRef<YLocation> copy = first->CopyLocation();
    EXPECT_NE(copy.get(), static_cast<YLocation*>(first.get()));
    EXPECT_TRUE(copy->Equals(first.get()));
    EXPECT_EQ(copy->GetCaption(), QStringLiteral("Strana"));
    EXPECT_EQ(copy->GetHint(), QStringLiteral("Nápověda"));
    EXPECT_EQ(copy->GetFlags(), LocationHasChildren | LocationExpanded);
    copy->GetPagePath().SetText(QStringLiteral("z"));
    EXPECT_EQ(first->GetPagePath().GetText(), QStringLiteral("x")) << "copies own their paths";

    EXPECT_FALSE(copy->IsEmpty());
    copy->Clear();
    EXPECT_TRUE(copy->IsEmpty());
    EXPECT_TRUE(EmptyLocation()->IsEmpty());
    EXPECT_EQ(RootLocation()->GetDocumentPath().GetText(), QStringLiteral("Root"));
    EXPECT_EQ(RootLocation()->GetFlags(), LocationHasChildren | LocationExpanded);
    // Both calls give the same object, so a change made to the root location would show for later
    // callers as well.
    EXPECT_EQ(RootLocation().get(), RootLocation().get());
}

TEST_F(LocationTest, ValidityFollowsTheDocumentsOwnTree)
{
    const PureRef<TLocation> inside = At(QStringLiteral("Root/A"), QStringLiteral("A"), "TPageA");
    EXPECT_TRUE(inside->IsValid());
    EXPECT_TRUE(inside->IsResolvable());

    const PureRef<TLocation> noDocument = TLocation::CreateCopy(inside.get());
    // Losing the document is enough to make a location invalid, even though its node is still in
    // the tree. Validate then clears it.
    noDocument->SetDocument(nullptr);
    EXPECT_FALSE(noDocument->IsValid());
    noDocument->Validate();
    EXPECT_TRUE(noDocument->IsEmpty());

    // A node taken out of the tree leads nowhere.
    const PureRef<TLocation> removed = At(QStringLiteral("Root/A"), QStringLiteral("C"), "TPageA");
    TXmlNode root = Document->Xml().DocumentElement();
    root.RemoveChild(root.LastChild());
    EXPECT_FALSE(removed->IsValid());
    EXPECT_FALSE(removed->IsResolvable());

    // A document of another DOM clears it, whatever the root's identifier:
    // a copy with another one, and the same tree read again.
    GetMetaGuid(Document->Xml().DocumentElement());
    const TXmlDocument copy = Document->Xml().Clone();
    // The clone's root gets another identifier, so this first reload changes both the DOM and the
    // identifier.
    copy.DocumentElement().SetAttribute(QStringLiteral("meta_guid"), QStringLiteral("{other}"));
    Document->LoadXml(copy);
    EXPECT_FALSE(inside->IsValid());
    const PureRef<TLocation> again = At(QStringLiteral("Root/A"), QStringLiteral("A"), "TPageA");
    EXPECT_TRUE(again->IsValid());
    Document->LoadXml(Document->Xml().Clone());
    // Both roots carry the same identifier here, so comparing identifiers could not tell the old
    // tree from the new one. The location must be judged by the DOM its node belongs to.
    EXPECT_EQ(GetMetaGuid(again->GetNode().OwnerDocument().DocumentElement()),
              GetMetaGuid(Document->Xml().DocumentElement()));
    again->Validate();
    EXPECT_TRUE(again->IsEmpty()) << "a location into the replaced tree survived";
}

TEST_F(LocationTest, ListFindsPagesAndBranches)
{
    const PureRef<TLocationList> list = PureNew<TLocationList>();
    // An empty list counts as being on one page, and First gives a null reference.
    EXPECT_TRUE(list->AllSamePage());
    EXPECT_FALSE(list->First());
    const PureRef<TLocation> a = At(QStringLiteral("Root/A"), QStringLiteral("A"), "TPageA");
    const PureRef<TLocation> b = At(QStringLiteral("Root/A/B"), QStringLiteral("A/B"), "TPageB");
    const PureRef<TLocation> c = At(QStringLiteral("Root/C"), QStringLiteral("C"), "TPageA");
    list->Add(a.get());
    EXPECT_TRUE(list->AllSamePage());
    // The temporary reference ends with this statement, so the list has to hold one of its own.
    list->Add(At(QStringLiteral("Root/A"), QStringLiteral("A"), "TPageA", QStringLiteral("Field")).get());
    EXPECT_TRUE(list->AllSamePage()) << "another place on the same page";
    list->Add(b.get());
    list->Add(c.get());
    EXPECT_FALSE(list->AllSamePage());
    EXPECT_FALSE(list->AnyHasChildren());
    // The list holds b itself and not a copy, so a flag set after Add is seen.
    b->SetFlags(LocationHasChildren);
    EXPECT_TRUE(list->AnyHasChildren());
    EXPECT_EQ(list->First().get(), static_cast<YLocation*>(a.get()));
    EXPECT_EQ(list->Last().get(), static_cast<YLocation*>(c.get()));

    // The items now stand as 0 for A, 1 for A with Field, 2 for A/B and 3 for C.
    const PureRef<TLocation> onC = At(QStringLiteral("Root/C"), QStringLiteral("C"), "TPageA", QStringLiteral("x"));
    EXPECT_EQ(list->IndexOf(onC.get()), 3) << "by page, not by place";
    EXPECT_EQ(list->Find(onC.get()).get(), static_cast<YLocation*>(c.get()));
    EXPECT_FALSE(list->Find(At(QStringLiteral("Root/D"), QString(), nullptr).get()));

    // Branches: the set 14 is below, equal or above.
    const PureRef<TLocation> aBranch = At(QStringLiteral("Root/A"), QString(), nullptr);
    EXPECT_EQ(list->IndexOfRelation(SameBranchRelations, aBranch.get()), 0);
    // The relation is read from the item to the argument, on full paths. Item 2 is
    // Root/A/B/TPageB:guid, which lies below Root/A/B, while items 0 and 1 continue Root/A with
    // TPageA and are unrelated.
    EXPECT_EQ(list->IndexOfRelation(PathRelationBit(prBelow), At(QStringLiteral("Root/A/B"), QString(), nullptr).get()),
              2);
    EXPECT_EQ(list->IndexOfRelation(SameBranchRelations, At(QStringLiteral("Root/X"), QString(), nullptr).get()), -1)
        << "another branch";
    // Item 3 ends at the page and onC goes on with /x, so the item is above it. Their document
    // paths alone would be equal.
    EXPECT_EQ(list->IndexOfRelation(PathRelationBit(prAbove), onC.get()), 3);
    EXPECT_EQ(list->FindRelation(PathRelationBit(prEqual), c.get()).get(), static_cast<YLocation*>(c.get()));
    // 14 is 2 + 4 + 8, one bit for each of the three relations, which leaves prUnrelated out.
    EXPECT_EQ(SameBranchRelations, 14);

    const PureRef<TLocationList> copies = PureNew<TLocationList>();
    copies->AddCopies(list.get());
    ASSERT_EQ(copies->GetCount(), 4);
    EXPECT_NE(copies->GetItem(0).get(), static_cast<YLocation*>(a.get()));
    EXPECT_TRUE(copies->GetItem(0)->Equals(a.get()));

    EXPECT_EQ(list->CountValid(), 4);
    TXmlNode root = Document->Xml().DocumentElement();
    root.RemoveChild(root.LastChild());
    EXPECT_EQ(list->CountValid(), 3);
    // RemoveInvalid shortens the list, whereas ValidateAll below keeps the length and clears the
    // invalid item in its place, so index 3 of the copies still exists.
    list->RemoveInvalid();
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->IndexOf(c.get()), -1);
    copies->ValidateAll();
    EXPECT_TRUE(copies->GetItem(3)->IsEmpty());
    // A goes together with its child B, which invalidates the two locations on A and the one on B.
    root.RemoveChild(root.FirstChild());
    list->RemoveInvalid();
    EXPECT_EQ(list->GetCount(), 0) << "every item invalid";

    // Add takes the object although it is no location; the type is checked when the item is read.
    list->Add(Document.get());
    EXPECT_THROW(list->GetItem(0), EPureError) << "not a location";
}

TEST_F(LocationTest, CaptionsCompareInTheUsersCollation)
{
    const PureRef<TLocationList> list = PureNew<TLocationList>();
    for (const char* caption : {"čtvrtá", "Cena", "druhá", "chata", "Hora"}) {
        const PureRef<TLocation> location = PureNew<TLocation>();
        location->SetCaption(QString::fromUtf8(caption));
        list->Add(location.get());
    }
    // In Czech order č follows c, and ch is a letter of its own after h, so chata comes last. Case
    // does not split the list: Hora stands between druhá and chata. Sorting by character code
    // would give Cena, Hora, chata, druhá, čtvrtá.
    list->SortByFunction(&CompareLocationCaptions);
    QStringList captions;
    for (int i = 0; i < list->GetCount(); ++i)
        captions << list->GetItem(i)->GetCaption();
    EXPECT_EQ(captions, (QStringList{"Cena", "čtvrtá", "druhá", "Hora", "chata"}));
}

} // namespace
