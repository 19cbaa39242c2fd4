/*
 * Exercises an XML document layer and the helpers that find, create, recreate and remove nodes by
 * path. Nodes are light handles: copies refer to the same node, and equality means the same node,
 * not equal content. Most tests parse a short text, apply one helper and compare the whole
 * serialized document, so an unwanted side effect shows as well. The later ones cover dates in XML
 * form and the reporting of parse errors.
 */
#include "foundation/xml/MsXml.h"

#include <gtest/gtest.h>

namespace {

// A parse failure is reported with its reason, but the document is still returned, because the
// fatal ASSERT macros cannot be used in a function that returns a value.
TXmlDocument Parsed(const QString& text)
{
    TXmlDocument doc = GlobalMsXml().CreateDocument();
    EXPECT_TRUE(doc.LoadXml(text)) << doc.ParseError().Reason.toStdString();
    return doc;
}

} // namespace

TEST(MsXmlTest, FactoryMakesEmptyDocumentsOfEveryVersion)
{
    EXPECT_EQ(GlobalMsXml().Version(), TMsXmlVersion::v30);
    EXPECT_EQ(TMsXml::GetAvailableVersions(),
              (QList<TMsXmlVersion>{TMsXmlVersion::v26, TMsXmlVersion::v30, TMsXmlVersion::v40}));
    const TXmlDocument doc = GlobalMsXml().CreateDocument();
    EXPECT_FALSE(doc.DocumentElement());
    EXPECT_FALSE(doc.HasDeclaration());
    // Two empty documents are not equal, since the comparison is by identity.
    EXPECT_FALSE(doc == GlobalMsXml().CreateDocument());
}

TEST(MsXmlTest, CreateModeBuildsMissingStepsOnce)
{
    TXmlDocument doc = GlobalMsXml().CreateDocument();
    // Create adds each missing step of the path, here two elements and an attribute, and returns
    // the last one. Running it again below finds the same node and leaves the text unchanged.
    const TXmlNode port = XmlSelectNode(doc.AsNode(), QStringLiteral("Setup/Proxy/@Port"), TXmlSelectMode::Create);
    ASSERT_TRUE(port);
    EXPECT_EQ(port.NodeType(), TXmlNodeType::Attribute);
    EXPECT_EQ(port.NodeName(), QStringLiteral("Port"));
    EXPECT_EQ(doc.Xml(), QStringLiteral("<Setup><Proxy Port=\"\"/></Setup>\n"));

    const TXmlNode again = XmlSelectNode(doc.AsNode(), QStringLiteral("Setup/Proxy/@Port"), TXmlSelectMode::Create);
    EXPECT_EQ(again, port);
    EXPECT_EQ(doc.Xml(), QStringLiteral("<Setup><Proxy Port=\"\"/></Setup>\n"));

    // Paths are relative to the node given: Setup/Proxy from the document and Proxy from the root
    // element name the same node.
    EXPECT_EQ(XmlSelectNode(doc.AsNode(), QStringLiteral("Setup/Proxy"), TXmlSelectMode::Find),
              XmlSelectNode(doc.DocumentElement(), QStringLiteral("Proxy"), TXmlSelectMode::Create));
    EXPECT_FALSE(XmlSelectNode(doc.AsNode(), QStringLiteral("Setup/Other"), TXmlSelectMode::Find));
    // An empty path names the starting node itself. A null starting node gives a null result even
    // in Create mode, as there is nothing to build under.
    EXPECT_EQ(XmlSelectNode(doc.AsNode(), QString(), TXmlSelectMode::Create), doc.AsNode());
    EXPECT_FALSE(XmlSelectNode(TXmlNode(), QStringLiteral("Setup"), TXmlSelectMode::Create));
}

TEST(MsXmlTest, RecreateModeStartsTheLastStepAnew)
{
    // A duplicate goes too: the next reader would take it for the new one.
    TXmlDocument doc = Parsed(QStringLiteral("<s><a x=\"1\"><old/></a><b/><a>duplicate</a></s>"));
    const TXmlNode oldA = doc.DocumentElement().FirstChild();
    // For an element, Recreate removes every match of the last step and appends an empty new one,
    // which is why <a/> now stands after <b/>.
    const TXmlNode a = XmlSelectNode(doc.AsNode(), QStringLiteral("s/a"), TXmlSelectMode::Recreate);
    EXPECT_FALSE(a == oldA);
    EXPECT_EQ(doc.Xml(), QStringLiteral("<s><b/><a/></s>\n"));

    const TXmlNode x = XmlSelectNode(a, QStringLiteral("@x"), TXmlSelectMode::Create);
    x.OwnerDocument();
    // The handle x is const, so the text is set through a copy; x sees the change because both
    // refer to one attribute.
    TXmlNode attr = x;
    attr.SetText(QStringLiteral("5"));
    // An attribute is emptied in place, unlike an element: the same node comes back with its "5"
    // gone.
    EXPECT_EQ(XmlSelectNode(doc.AsNode(), QStringLiteral("s/a/@x"), TXmlSelectMode::Recreate), x);
    EXPECT_EQ(x.Text(), QString());
    EXPECT_EQ(doc.Xml(), QStringLiteral("<s><b/><a x=\"\"/></s>\n"));
}

TEST(MsXmlTest, StepsThatCannotBeBuiltRaise)
{
    TXmlDocument doc = Parsed(QStringLiteral("<s/>"));
    // A leading "/" makes an empty first step, which is no expression.
    EXPECT_THROW(XmlSelectNode(doc.AsNode(), QStringLiteral("/s/a"), TXmlSelectMode::Create), EMsXmlError);
    // Create needs plain names as steps; a[2] could be searched for, but there is no element of
    // that name to make.
    EXPECT_THROW(XmlSelectNode(doc.DocumentElement(), QStringLiteral("a[2]"), TXmlSelectMode::Create), EMsXmlError);
    // The document node is not an element, so it cannot hold an attribute.
    EXPECT_THROW(XmlSelectNode(doc.AsNode(), QStringLiteral("@a"), TXmlSelectMode::Create), EMsXmlError);
}

TEST(MsXmlTest, CreatedElementsTakeTheParentsNamespace)
{
    TXmlDocument doc = Parsed(QStringLiteral("<ns:Root xmlns:ns=\"urn:x\"><Plain xmlns=\"urn:d\"/></ns:Root>"));
    // The new element takes both prefix and namespace from its parent. With true it is also
    // appended there.
    const TXmlNode item = XmlCreateElement(doc.DocumentElement(), QStringLiteral("Item"), true);
    EXPECT_EQ(item.NodeName(), QStringLiteral("ns:Item"));
    EXPECT_EQ(item.NamespaceUri(), QStringLiteral("urn:x"));
    // This parent uses a default namespace, so the child belongs to urn:d without any prefix.
    const TXmlNode inner = XmlCreateElement(doc.DocumentElement().FirstChild(), QStringLiteral("Inner"), true);
    EXPECT_EQ(inner.NodeName(), QStringLiteral("Inner"));
    EXPECT_EQ(inner.NamespaceUri(), QStringLiteral("urn:d"));
    // Neither new element repeats an xmlns declaration, since the one it needs is already in
    // scope.
    EXPECT_EQ(doc.Xml(),
              QStringLiteral("<ns:Root xmlns:ns=\"urn:x\"><Plain xmlns=\"urn:d\"><Inner/></Plain><ns:Item/></ns:Root>\n"));

    // With false the element gets the same namespace but no parent, so its own text has to carry
    // the declaration.
    const TXmlNode loose = XmlCreateElement(doc.DocumentElement(), QStringLiteral("Loose"), false);
    EXPECT_FALSE(loose.ParentNode());
    EXPECT_EQ(loose.Xml(), QStringLiteral("<ns:Loose xmlns:ns=\"urn:x\"/>"));
}

TEST(MsXmlTest, ElementWithAttributeFindsCreatesAndRecreates)
{
    TXmlDocument doc = Parsed(QStringLiteral("<u><User Name=\"a\"><x/></User><User Name=\"a\">second</User></u>"));
    const TXmlNode users = doc.DocumentElement();
    const TXmlNode a = XmlElementWithAttribute(users, QStringLiteral("User"), TXmlSelectMode::Find,
                                               QStringLiteral("Name"), QStringLiteral("a"));
    ASSERT_TRUE(a);
    EXPECT_FALSE(XmlElementWithAttribute(users, QStringLiteral("User"), TXmlSelectMode::Find, QStringLiteral("Name"),
                                         QStringLiteral("b")));
    // Create returns the existing match and adds nothing, even though two elements carry this
    // name.
    EXPECT_EQ(XmlElementWithAttribute(users, QStringLiteral("User"), TXmlSelectMode::Create, QStringLiteral("Name"),
                                      QStringLiteral("a")),
              a);
    // Both elements with Name "a" go, the second one included, and a single empty one with the
    // attribute already set replaces them.
    const TXmlNode fresh = XmlElementWithAttribute(users, QStringLiteral("User"), TXmlSelectMode::Recreate,
                                                   QStringLiteral("Name"), QStringLiteral("a"));
    EXPECT_FALSE(fresh == a);
    EXPECT_EQ(doc.Xml(), QStringLiteral("<u><User Name=\"a\"/></u>\n"));
    // With no attribute name, the element name alone decides the match.
    EXPECT_EQ(XmlElementWithAttribute(users, QStringLiteral("User"), TXmlSelectMode::Find, QString(), QString()), fresh);

    // A value with quotes is looked up as that value, not as part of the query.
    const QString values[] = {QStringLiteral("say \"hi\""), QStringLiteral("it's"),
                              QStringLiteral("both \" and '"), QStringLiteral("x\"] | //*[\"")};
    // An XPath 1.0 literal has no escape for its own quote, so a value holding both kinds cannot
    // be written as one literal. Each value must be stored unchanged and then lead back to the
    // element just made.
    for (const QString& value : values) {
        const TXmlNode made =
            XmlElementWithAttribute(users, QStringLiteral("User"), TXmlSelectMode::Create, QStringLiteral("Name"), value);
        EXPECT_EQ(made.GetAttribute(QStringLiteral("Name")), value);
        EXPECT_EQ(XmlElementWithAttribute(users, QStringLiteral("User"), TXmlSelectMode::Find, QStringLiteral("Name"),
                                          value),
                  made);
    }
    // One element from the recreation above plus one for each of the four values: no value was
    // mistaken for another.
    EXPECT_EQ(users.ChildNodes().size(), 5);
}

TEST(MsXmlTest, GetTextFallsBackToTheDefault)
{
    const TXmlDocument doc = Parsed(QStringLiteral("<s><a>text</a><e/><n v=\"\"/></s>"));
    const TXmlNode s = doc.DocumentElement();
    EXPECT_EQ(XmlGetText(s, QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("text"));
    EXPECT_EQ(XmlGetText(s, QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
    // An element that exists but is empty counts as having no text, and so does the empty
    // attribute below; both give the default.
    EXPECT_EQ(XmlGetText(s, QStringLiteral("e"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(XmlGetText(s, QStringLiteral("n/@v"), QStringLiteral("d")), QStringLiteral("d"));
    // With an empty path the text of the node itself is read.
    EXPECT_EQ(XmlGetText(s.FirstChild(), QString(), QStringLiteral("d")), QStringLiteral("text"));
    EXPECT_EQ(XmlGetText(TXmlNode(), QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(MsXmlTest, RemoveNodeRemovesExactlyWhatThePathNames)
{
    TXmlDocument doc = Parsed(QStringLiteral("<s><a x=\"1\" y=\"2\"><b/></a></s>"));
    // A path that matches nothing is no error and leaves the document as it was.
    RemoveNode(doc.AsNode(), QStringLiteral("s/missing"));
    RemoveNode(doc.AsNode(), QStringLiteral("s/a/@missing"));
    EXPECT_EQ(doc.Xml(), QStringLiteral("<s><a x=\"1\" y=\"2\"><b/></a></s>\n"));
    RemoveNode(doc.AsNode(), QStringLiteral("s/a/@x"));
    EXPECT_EQ(doc.Xml(), QStringLiteral("<s><a y=\"2\"><b/></a></s>\n"));
    RemoveNode(doc.DocumentElement().FirstChild(), QStringLiteral("@y"));
    RemoveNode(doc.AsNode(), QStringLiteral("s/a/b"));
    EXPECT_EQ(doc.Xml(), QStringLiteral("<s><a/></s>\n"));

    const TXmlNode attr = XmlSelectNode(doc.AsNode(), QStringLiteral("s/a/@z"), TXmlSelectMode::Create);
    try {
        // With an empty path the function has only the attribute, and an attribute does not lead
        // back to its element. The caller must give the element and a path such as @z instead.
        RemoveNode(attr, QString());
        FAIL() << "an attribute alone cannot be removed";
    } catch (const EMsXmlError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("RemoveNode error: Cannot remove attribute \"z\" without XPath to his "
                                              "parent (attribute has not reference to his element)."));
    }
}

TEST(MsXmlTest, SmallPathAndSiblingHelpers)
{
    // The parent path is what stands before the last slash: "a/b/@c" gives "a/b", while a single
    // step or an empty path gives an empty text.
    const struct
    {
        const char16_t* path;
        const char16_t* parent;
    } paths[] = {{u"a/b/@c", u"a/b"}, {u"a", u""}, {u"@c", u""}, {u"a/b", u"a"}, {u"", u""}};
    for (const auto& item : paths)
        EXPECT_EQ(XmlParentPath(QString::fromUtf16(item.path)), QString::fromUtf16(item.parent));

    EXPECT_TRUE(HasNamespacePrefix(QStringLiteral("ns:Item")));
    EXPECT_FALSE(HasNamespacePrefix(QStringLiteral("Item")));

    TXmlDocument doc = Parsed(QStringLiteral("<s>t<a/> <!--c--><b/>u</s>"));
    const TXmlNode a = doc.DocumentElement().SelectSingleNode(QStringLiteral("a"));
    // The space and the comment between the two elements are skipped. After <b/> only text is
    // left, so the next call finds nothing.
    EXPECT_EQ(XmlNextElement(a).NodeName(), QStringLiteral("b"));
    EXPECT_FALSE(XmlNextElement(XmlNextElement(a)));
    EXPECT_FALSE(XmlNextElement(TXmlNode()));
    EXPECT_EQ(XmlOwnerDocument(a), doc);
    EXPECT_EQ(XmlOwnerDocument(doc.AsNode()), doc);
    EXPECT_FALSE(XmlOwnerDocument(TXmlNode()));

    XmlRemoveChildElements(doc.DocumentElement());
    // Only the elements are removed; the texts and the comment between them stay in place.
    EXPECT_EQ(doc.Xml(), QStringLiteral("<s>t <!--c-->u</s>\n"));
}

TEST(MsXmlTest, ResetDeclarationDropsTheEncodingName)
{
    TXmlDocument declared = Parsed(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>č</a>"));
    XmlResetDeclaration(declared);
    // Without an encoding name the bytes are UTF-8, where č is C4 8D, and no longer windows-1250.
    EXPECT_EQ(declared.SaveToBytes(), QByteArray("<?xml version=\"1.0\"?>\n<a>\xC4\x8D</a>\n"));

    // A processing instruction at the very start is replaced by the declaration, even when it is a
    // different one. In the next case it stands after the root element, so it stays and no
    // declaration is added.
    TXmlDocument instruction = Parsed(QStringLiteral("<?style x?><a/>"));
    XmlResetDeclaration(instruction);
    EXPECT_EQ(instruction.Xml(), QStringLiteral("<?xml version=\"1.0\"?>\n<a/>\n"));

    TXmlDocument bare = Parsed(QStringLiteral("<a/><?style x?>"));
    XmlResetDeclaration(bare);
    EXPECT_EQ(bare.Xml(), QStringLiteral("<a/>\n<?style x?>\n"));
}

TEST(MsXmlTest, XmlDateTimeTexts)
{
    const TDateTime value = EncodeDateTime(2025, 3, 7, 9, 5, 0, 250);
    EXPECT_EQ(DateTimeToXmlText(value), QStringLiteral("2025-03-07T09:05:00.250"));
    EXPECT_EQ(DateTimeToXmlTextOrEmpty(0), QString());
    const TDateTime whole = EncodeDateTime(2025, 3, 7, 9, 5, 0);
    // Reading drops the milliseconds, so the text ending in .250 gives the whole second.
    EXPECT_EQ(XmlTextToDateTime(DateTimeToXmlText(value)), whole);

    // Every valid text must give 09:05:00 as written: a zone offset is accepted but not applied,
    // and spaces are ignored. A date without a time, a Z suffix and values out of range, such as
    // 30 February or hour 25, are refused.
    const struct
    {
        const char16_t* text;
        bool valid;
    } cases[] = {
        {u"2025-03-07T09:05:00", true},
        {u"2025-03-07T09:05:00.250", true},
        {u"2025-03-07T09:05:00+01:00", true},
        {u"2025-03-07T09:05:00.250-05:00", true},
        {u" 2025-03-07T09:05: 00 ", true},
        {u"2025-03-07", false},
        {u"2025-02-30T09:05:00", false},
        {u"2025-03-07T25:05:00", false},
        {u"2025-03-07T09:05:00Z", false},
        {u"2025--03-07T09:05:00", false},
        {u"", false},
    };
    for (const auto& item : cases) {
        const QString text = QString::fromUtf16(item.text);
        if (item.valid)
            EXPECT_EQ(XmlTextToDateTime(text), whole) << text.toStdString();
        else
            EXPECT_THROW(XmlTextToDateTime(text), EConvertError) << text.toStdString();
    }
    // Only blank text stands for zero; any other text that is no date still raises.
    EXPECT_EQ(XmlTextToDateTimeOrZero(QStringLiteral("  ")), 0);
    EXPECT_THROW(XmlTextToDateTimeOrZero(QStringLiteral("x")), EConvertError);
}

TEST(MsXmlTest, ParseErrorsAsExceptionAndCzechTable)
{
    TXmlDocument doc = GlobalMsXml().CreateDocument();
    ASSERT_FALSE(doc.LoadXml(QStringLiteral("<a>\n<b x=\"&quot;\">t</c>\n</a>")));
    try {
        CheckXmlParseError(doc.ParseError(), QStringLiteral("Nelze načíst: %s"));
        FAIL() << "the error must raise";
    } catch (const EXmlParseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nelze načíst: ") + doc.ParseError().Reason);
    }
    EXPECT_EQ(XmlParseErrorToHtml(doc.ParseError()),
              QStringLiteral("<table>\r\n"
                             "<tr><td nowrap><b>Popis chyby:</b></td><td>Opening and ending tag mismatch: b line 2 "
                             "and c</td></tr>\r\n"
                             "<tr><td nowrap><b>Místo chyby:</b></td><td>řádka: <b>2</b> &nbsp; sloupec: <b>20</b></td></tr>\r\n"
                             "<tr><td nowrap><b>Chybná řádka:</b></td><td>&lt;b x=&quot;&amp;quot;&quot;&gt;t&lt;/c&gt;</td></tr>\r\n"
                             "</table>"));

    ASSERT_TRUE(doc.LoadXml(QStringLiteral("<a/>")));
    // A successful load leaves no error behind from the failed one, so this call must return
    // without raising.
    CheckXmlParseError(doc.ParseError(), QStringLiteral("%s"));
    // An error with no line information gives a table with the description alone; the rows for
    // position and source line are left out.
    TXmlParseError withoutLine;
    withoutLine.ErrorCode = 1;
    withoutLine.Reason = QStringLiteral("a < b");
    EXPECT_EQ(XmlParseErrorToHtml(withoutLine),
              QStringLiteral("<table>\r\n<tr><td nowrap><b>Popis chyby:</b></td><td>a &lt; b</td></tr>\r\n</table>"));
}
