/*
 * Checks the meta marks on XML forms: the guid kept in an attribute, the stripping of meta nodes
 * in place, and a copy made without them. The tests parse literal XML, call one function and
 * compare the attribute or the serialised result.
 */
#include "store/MetaNodes.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TXmlDocument Parse(const QString& xml)
{
    TXmlDocument document = TXmlDocument::Create();
    EXPECT_TRUE(document.LoadXml(xml));
    return document;
}

TEST(MetaNodes, GuidIsMadeOnceAndKept)
{
    TXmlDocument document = Parse(QStringLiteral("<Form/>"));
    const QString guid = GetMetaGuid(document.DocumentElement());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                    .match(guid)
                    .hasMatch())
        << guid.toStdString();
    // The first call wrote the guid into the element, so the second has to find it there.
    EXPECT_EQ(GetMetaGuid(document.DocumentElement()), guid);
    EXPECT_EQ(document.DocumentElement().GetAttribute(QStringLiteral("meta_guid")), guid);
    EXPECT_EQ(GetMetaGuid(TXmlNode()), QString());
    EXPECT_EQ(GetMetaGuid(Parse(QStringLiteral("<F meta_guid=\"\"/>")).DocumentElement()), QString())
        << "an empty guid is still a guid";
}

TEST(MetaNodes, StripRemovesMetaAttributesAndElementsAtEveryDepth)
{
    // The prefix counts in any letter case but needs its underscore: Meta_Gone goes, metaKept
    // stays. Neighbours meta_a and meta_b show that removing one node does not skip the next.
    TXmlDocument document = Parse(QStringLiteral(
        "<Form meta_guid=\"g\" META_Version=\"1\" kind=\"x\">"
        "<meta_a/><meta_b>text</meta_b><Page meta_x=\"1\" n=\"1\"><meta_c/><Field>v</Field></Page>"
        "<Meta_Gone/><Page><META_GONE/></Page><metaKept/></Form>"));
    StripMetaNodes(document.DocumentElement());
    EXPECT_EQ(document.DocumentElement().Xml(),
              QStringLiteral("<Form kind=\"x\"><Page n=\"1\"><Field>v</Field></Page><Page/><metaKept/></Form>"));
}

TEST(MetaNodes, CopyLeavesTheOriginalItsMarks)
{
    const TXmlDocument document = Parse(QStringLiteral("<!--c--><Form meta_KindId=\"K\" a=\"1\"><META_x/><b/></Form>"));
    const TXmlDocument copy = CopyWithoutMetaNodes(document);
    EXPECT_EQ(copy.Xml(), QStringLiteral("<!--c-->\n<Form a=\"1\"><b/></Form>\n"));
    EXPECT_EQ(document.DocumentElement().GetAttribute(QStringLiteral("meta_KindId")), QStringLiteral("K"));
    // A document without a root is copied without failing.
    EXPECT_FALSE(CopyWithoutMetaNodes(TXmlDocument::Create()).DocumentElement());
}

} // namespace
