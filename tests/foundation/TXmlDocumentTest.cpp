/*
 * Checks the XML layer: parsing with its errors and limits, encodings on load and save, tree
 * changes, namespaces, XPath, copies and files. Most tests parse a literal through Parsed, work on
 * it through TXmlNode handles and compare the serialized text, so the exact output format is
 * pinned down too, including the line feed after the root element. Handles refer to one shared
 * tree and keep it alive. Failed loads return false and fill ParseError, while refused operations
 * and failed saves throw EMsXmlError.
 */
#include "foundation/xml/TXmlDocument.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

TXmlDocument Parsed(const QString& text)
{
    TXmlDocument doc = TXmlDocument::Create();
    // The ASSERT macros cannot be used in a function that returns a value, so after a failed load
    // the caller still gets the document and goes on.
    EXPECT_TRUE(doc.LoadXml(text)) << doc.ParseError().Reason.toStdString();
    return doc;
}

// A listening socket on 127.0.0.1 that tells whether anybody connected.
class TLocalListener
{
public:
    // The zeroed address leaves the port at 0, so the system picks a free one, and getsockname
    // reads it back for Port(). After listen the kernel completes connections by itself, so no
    // thread has to accept them.
    TLocalListener()
    {
        // Non-blocking, so that accept in WasContacted returns at once when nobody is waiting
        // instead of hanging the test.
        FSocket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        EXPECT_EQ(bind(FSocket, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(listen(FSocket, 4), 0);
        EXPECT_EQ(getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length), 0);
        FPort = ntohs(address.sin_port);
    }
    ~TLocalListener() { close(FSocket); }

    int Port() const { return FPort; }
    // Takes one waiting connection off the queue with each call, so a single contact is reported
    // only once.
    bool WasContacted() const
    {
        const int connection = accept(FSocket, nullptr, nullptr);
        if (connection < 0)
            return false;
        close(connection);
        return true;
    }

private:
    int FSocket = -1;
    int FPort = 0;
};

void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(TXmlDocumentTest, SyntaxErrorTellsLineColumnAndSourceLine)
{
    TXmlDocument doc = TXmlDocument::Create();
    EXPECT_FALSE(doc.LoadXml(QStringLiteral("<a>\n  <b>čč</c>\n</a>")));
    const TXmlParseError& error = doc.ParseError();
    EXPECT_NE(error.ErrorCode, 0);
    EXPECT_TRUE(error.Reason.contains(QStringLiteral("mismatch"))) << error.Reason.toStdString();
    EXPECT_EQ(error.Line, 2);
    // Columns count characters, not bytes.
    EXPECT_EQ(error.LinePos, 12);
    EXPECT_EQ(error.SrcText, QStringLiteral("  <b>čč</c>"));
    // A failed load leaves no partial tree behind.
    EXPECT_FALSE(doc.DocumentElement());

    // The same object can be loaded again, and success clears the earlier error.
    EXPECT_TRUE(doc.LoadXml(QStringLiteral("<a/>")));
    EXPECT_EQ(doc.ParseError().ErrorCode, 0);
    EXPECT_EQ(doc.DocumentElement().NodeName(), QStringLiteral("a"));
}

TEST(TXmlDocumentTest, ErrorsOfEveryKindFailTheLoad)
{
    // Empty text and an undeclared prefix count as failures just like broken nesting, and each
    // case must leave both a code and a reason.
    const QString cases[] = {
        QString(),
        QStringLiteral("<a>"),
        QStringLiteral("<a><x:b/></a>"), // undeclared prefix
        QStringLiteral("<a/><b/>"),
        QStringLiteral("<a>&undefined;</a>"),
    };
    for (const QString& text : cases) {
        TXmlDocument doc = TXmlDocument::Create();
        EXPECT_FALSE(doc.LoadXml(text)) << text.toStdString();
        EXPECT_NE(doc.ParseError().ErrorCode, 0) << text.toStdString();
        EXPECT_FALSE(doc.ParseError().Reason.isEmpty()) << text.toStdString();
    }
}

TEST(TXmlDocumentTest, ExternalEntitiesAndDtdsAreNeverRead)
{
    TestFolder folder;
    // Each marker would surface in its own way if it were read: the entity as text in the root,
    // the DTD and the parameter entity as a default attribute on it. That is why the root must
    // also have no attributes.
    WriteFile(folder.File(QStringLiteral("marker.txt")), "MARKER-ENTITY");
    WriteFile(folder.File(QStringLiteral("marker.dtd")),
              "<!ENTITY m \"MARKER-DTD\"><!ATTLIST a marker CDATA \"MARKER-ATTRIBUTE\">");
    WriteFile(folder.File(QStringLiteral("marker.ent")), "<!ATTLIST a marker CDATA \"MARKER-PARAMETER\">");
    const QString fileUrl = QStringLiteral("file://") + folder.File(QStringLiteral("marker.txt"));

    // Anything that asked the network would knock here.
    const TLocalListener listener;
    const QString httpUrl = QStringLiteral("http://127.0.0.1:%1/marker.dtd").arg(listener.Port());

    // The relative names "marker.dtd" and "marker.ent" would resolve against the document's own
    // location, so the document is saved in the same folder as the markers.
    const QByteArray documents[] = {
        ("<!DOCTYPE a [<!ENTITY e SYSTEM \"" + fileUrl + "\">]><a>&e;</a>").toUtf8(),
        "<!DOCTYPE a SYSTEM \"marker.dtd\"><a/>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM \"marker.ent\"> %p;]><a/>",
        ("<!DOCTYPE a SYSTEM \"" + httpUrl + "\"><a/>").toUtf8(),
        ("<!DOCTYPE a [<!ENTITY e SYSTEM \"" + httpUrl + "\">]><a>&e;</a>").toUtf8(),
    };
    for (const QByteArray& bytes : documents) {
        const QString fileName = folder.File(QStringLiteral("document.xml"));
        WriteFile(fileName, bytes);
        TXmlDocument doc = TXmlDocument::Create();
        // An external reference is passed over, not treated as an error, so each of these
        // documents has to load.
        ASSERT_TRUE(doc.Load(fileName)) << bytes.toStdString() << ": " << doc.ParseError().Reason.toStdString();
        const TXmlNode root = doc.DocumentElement();
        EXPECT_FALSE(root.Text().contains(QStringLiteral("MARKER"))) << bytes.toStdString();
        EXPECT_FALSE(doc.Xml().contains(QStringLiteral("MARKER"))) << bytes.toStdString();
        EXPECT_TRUE(root.Attributes().isEmpty()) << bytes.toStdString();
    }
    // One check at the end is enough, because a connection made during any of the loads would
    // still wait in the listen queue.
    EXPECT_FALSE(listener.WasContacted());
}

TEST(TXmlDocumentTest, InternalEntitiesExpandWithinBounds)
{
    // Entities from the internal subset do expand, both in element content and in attribute
    // values.
    TXmlDocument doc = Parsed(QStringLiteral("<!DOCTYPE a [<!ENTITY i \"inner\">]><a x=\"&i;!\">&i; text</a>"));
    EXPECT_EQ(doc.DocumentElement().Text(), QStringLiteral("inner text"));
    EXPECT_EQ(doc.DocumentElement().GetAttribute(QStringLiteral("x")), QStringLiteral("inner!"));

    // A few kilobytes that would read as tens of megabytes.
    QString blowUp = QStringLiteral("<!DOCTYPE a [<!ENTITY x \"") + QString(10000, u'x') + QStringLiteral("\">]><a>");
    // 2000 references to 10,000 characters each would expand to 20 million characters, from a
    // source of about 16,000.
    for (int i = 0; i < 2000; ++i)
        blowUp += QStringLiteral("&x;");
    blowUp += QStringLiteral("</a>");
    TXmlDocument bomb = TXmlDocument::Create();
    EXPECT_FALSE(bomb.LoadXml(blowUp));
    EXPECT_TRUE(bomb.ParseError().Reason.contains(QStringLiteral("expand"))) << bomb.ParseError().Reason.toStdString();

    // Each level repeats the one below ten times, so &l9; would stand for a billion times "lol",
    // three billion characters.
    QString laughs = QStringLiteral("<!DOCTYPE a [<!ENTITY l0 \"lol\">");
    for (int level = 1; level <= 9; ++level)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(level).arg(QStringLiteral("&l%1;").arg(level - 1).repeated(10));
    laughs += QStringLiteral("]><a>&l9;</a>");
    EXPECT_FALSE(bomb.LoadXml(laughs));
}

TEST(TXmlDocumentTest, ALargeAttachmentInOneTextNodeLoads)
{
    // 20 MB of Base64 in one element, as a form carries a scanned attachment.
    const QByteArray base64(20 * 1024 * 1024, 'A');
    TXmlDocument doc = TXmlDocument::Create();
    ASSERT_TRUE(doc.LoadBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Pisemnost><Priloha>" + base64 +
                              "</Priloha></Pisemnost>"))
        << doc.ParseError().Reason.toStdString();
    EXPECT_EQ(doc.DocumentElement().FirstChild().Text().size(), base64.size());
    // Text already decoded, whatever encoding its declaration names.
    ASSERT_TRUE(doc.LoadXml(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?><Pisemnost "
                                           "jmeno=\"Čížek\"><Priloha>") +
                            QString::fromLatin1(base64) + QStringLiteral("</Priloha></Pisemnost>")))
        << doc.ParseError().Reason.toStdString();
    EXPECT_EQ(doc.DocumentElement().FirstChild().Text().size(), base64.size());
    EXPECT_EQ(doc.DocumentElement().GetAttribute(QStringLiteral("jmeno")), QStringLiteral("Čížek"));

    // The guards against expansion stay: a bomb in an attribute value.
    QString laughs = QStringLiteral("<!DOCTYPE a [<!ENTITY l0 \"lol\">");
    for (int level = 1; level <= 9; ++level)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(level).arg(QStringLiteral("&l%1;").arg(level - 1).repeated(10));
    laughs += QStringLiteral("]><a x=\"&l9;\"/>");
    TXmlDocument bomb = TXmlDocument::Create();
    EXPECT_FALSE(bomb.LoadXml(laughs));
}

TEST(TXmlDocumentTest, ALargeTextNodeLoadsInEveryEncodingAndAsCData)
{
    const QByteArray base64(20 * 1024 * 1024, 'A');
    const struct
    {
        QByteArray encoding;
        // The letter č as bytes of the encoding: E8 in windows-1250, C4 8D in UTF-8. It shows that
        // decoding still works in a document with a huge node.
        QByteArray cz;
        // Markup around the large text, which makes it either plain element content or a CDATA
        // section; both have to hold the full size.
        QByteArray open;
        QByteArray close;
    } cases[] = {
        {"windows-1250", "\xE8", "<Priloha>", "</Priloha>"},
        {"windows-1250", "\xE8", "<Priloha><![CDATA[", "]]></Priloha>"},
        {"UTF-8", "\xC4\x8D", "<Priloha><![CDATA[", "]]></Priloha>"},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"" + c.encoding + "\"?><Pisemnost><a>" + c.cz + "</a>" +
                                 c.open + base64 + c.close + "</Pisemnost>";
        TXmlDocument doc = TXmlDocument::Create();
        ASSERT_TRUE(doc.LoadBytes(bytes)) << c.open.toStdString() << c.encoding.toStdString() << ": "
                                          << doc.ParseError().Reason.toStdString();
        EXPECT_EQ(doc.DocumentElement().LastChild().Text().size(), base64.size());
        EXPECT_EQ(doc.DocumentElement().FirstChild().Text(), QStringLiteral("č"));
    }
}

TEST(TXmlDocumentTest, NestingStaysLimitedWithOrWithoutEntities)
{
    // 300 elements inside one another. Both rounds use the same nesting and differ only in the
    // DOCTYPE, so a depth limit that held for just one kind of document would show.
    const QString nested = QStringLiteral("<a>").repeated(300) + QStringLiteral("</a>").repeated(300);
    for (const QString& prolog : {QString(), QStringLiteral("<!DOCTYPE a [<!ENTITY i \"inner\">]>")}) {
        TXmlDocument doc = TXmlDocument::Create();
        EXPECT_FALSE(doc.LoadXml(prolog + nested)) << prolog.toStdString();
        EXPECT_TRUE(doc.ParseError().Reason.contains(QStringLiteral("depth"))) << doc.ParseError().Reason.toStdString();
    }
}

TEST(TXmlDocumentTest, DeclarationDecidesTheBytesWritten)
{
    // In windows-1250 the byte E8 is č and 9A is š. The literal already has the line feeds that
    // the writer puts after the declaration and at the end, so the save can match it byte for
    // byte.
    QByteArray ansi = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<a>\xE8\x9A</a>\n";
    TXmlDocument doc = TXmlDocument::Create();
    ASSERT_TRUE(doc.LoadBytes(ansi));
    EXPECT_EQ(doc.DocumentElement().Text(), QStringLiteral("čš"));
    EXPECT_TRUE(doc.HasDeclaration());
    EXPECT_EQ(doc.DeclaredEncoding(), QStringLiteral("windows-1250"));
    EXPECT_EQ(doc.SaveToBytes(), ansi);
    // The string form is decoded text, yet its declaration goes on naming windows-1250.
    EXPECT_EQ(doc.Xml(), QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<a>čš</a>\n"));

    // Text that is already decoded keeps the encoding its declaration names.
    TXmlDocument text = Parsed(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>čš€</a>"));
    EXPECT_EQ(text.DeclaredEncoding(), QStringLiteral("windows-1250"));
    // replace() changes ansi itself, so from here on it no longer holds the bytes loaded above.
    // The added byte 80 is the euro sign.
    EXPECT_EQ(text.SaveToBytes(), ansi.replace("\xE8\x9A", "\xE8\x9A\x80"));

    // So do bytes in UTF-8, read without a detour through a string.
    TXmlDocument utf8 = TXmlDocument::Create();
    ASSERT_TRUE(utf8.LoadUtf8(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>čš€</a>").toUtf8()));
    EXPECT_EQ(utf8.DeclaredEncoding(), QStringLiteral("windows-1250"));
    EXPECT_EQ(utf8.DocumentElement().Text(), QStringLiteral("čš€"));
    // Only a real declaration counts; an attribute value that looks like an encoding must not be
    // taken for one.
    ASSERT_TRUE(utf8.LoadUtf8(QStringLiteral("<a b=\"encoding='x'\">č</a>").toUtf8()));
    EXPECT_EQ(utf8.DeclaredEncoding(), QString());
    // E8 opens a three-byte sequence in UTF-8, so standing alone it is invalid input and the load
    // fails.
    EXPECT_FALSE(utf8.LoadUtf8("\xE8"));

    // Characters the encoding lacks become character references.
    text.DocumentElement().SetText(QStringLiteral("č中"));
    // 中 is U+4E2D, 20013 in decimal, while č still fits into the single byte E8.
    EXPECT_TRUE(text.SaveToBytes().contains("<a>\xE8&#20013;</a>"));

    // Where a reference cannot stand, such a character cannot be written.
    const QString unwritable[] = {QStringLiteral("<中/>"), QStringLiteral("<a 中=\"1\"/>"),
                                  QStringLiteral("<a><!--中--></a>"), QStringLiteral("<a><![CDATA[中]]></a>"),
                                  QStringLiteral("<a><?pi 中?></a>")};
    // Names, comments, CDATA sections and processing instructions do not resolve character
    // references, so writing one there would change the content; the save throws instead.
    for (const QString& body : unwritable) {
        TXmlDocument doc = Parsed(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>") + body);
        EXPECT_THROW(doc.SaveToBytes(), EMsXmlError) << body.toStdString();
        // The string form needs no target encoding, so it still works for a document that cannot
        // be saved.
        EXPECT_TRUE(doc.Xml().contains(u'中'));
    }

    // An empty encoding name keeps the declaration but drops its encoding part. The bytes become
    // UTF-8, where 中 is written directly as E4 B8 AD instead of as a reference.
    text.SetDeclaration(QString());
    EXPECT_EQ(text.SaveToBytes(), QByteArray("<?xml version=\"1.0\"?>\n<a>\xC4\x8D\xE4\xB8\xAD</a>\n"));

    // Without a declaration the output is UTF-8 as well, and none is added.
    TXmlDocument bare = Parsed(QStringLiteral("<a>č</a>"));
    EXPECT_FALSE(bare.HasDeclaration());
    EXPECT_EQ(bare.SaveToBytes(), QByteArray("<a>\xC4\x8D</a>\n"));
    // A document without any content gives an empty string, not even a line feed.
    EXPECT_EQ(TXmlDocument::Create().Xml(), QString());
}

TEST(TXmlDocumentTest, WhiteSpaceAndMarkupSurviveARoundTrip)
{
    const QString text = QStringLiteral("<r a=\"1\">\n  <b> x </b>\n  <!-- note -->\n  <![CDATA[<raw>]]>\n  <?pi data?>\n</r>\n");
    TXmlDocument doc = Parsed(text);
    EXPECT_EQ(doc.Xml(), text);
    const QList<TXmlNode> children = doc.DocumentElement().ChildNodes();
    // White space between the nodes is kept as text: five text nodes at the even indexes 0 to 8,
    // with the element, comment, CDATA section and instruction at 1, 3, 5 and 7.
    ASSERT_EQ(children.size(), 9);
    EXPECT_EQ(children[0].NodeType(), TXmlNodeType::Text);
    EXPECT_EQ(children[0].Text(), QStringLiteral("\n  "));
    EXPECT_EQ(children[3].NodeType(), TXmlNodeType::Comment);
    EXPECT_EQ(children[5].NodeType(), TXmlNodeType::CDataSection);
    EXPECT_EQ(children[5].NodeName(), QStringLiteral("#cdata-section"));
    EXPECT_EQ(children[7].NodeType(), TXmlNodeType::ProcessingInstruction);
    EXPECT_EQ(children[7].NodeName(), QStringLiteral("pi"));
    // Comments and instructions are no part of an element's text.
    EXPECT_EQ(doc.DocumentElement().Text(), QStringLiteral("\n   x \n  \n  <raw>\n  \n"));
}

TEST(TXmlDocumentTest, TextsAreStoredLiterally)
{
    TXmlDocument doc = Parsed(QStringLiteral("<a><b/></a>"));
    TXmlNode b = doc.DocumentElement().FirstChild();
    // Collects what the writer has to escape or the parser could change: text that looks like
    // entities, markup characters, both quotes, "]]>" and a leading U+FEFF.
    const QString special = QStringLiteral("\uFEFF&amp; < > \" ' &#x41; ]]>");
    b.SetText(special);
    b.SetAttribute(QStringLiteral("v"), special);
    EXPECT_EQ(b.Text(), special);
    EXPECT_EQ(b.GetAttribute(QStringLiteral("v")), special);

    // The checks above only read the tree; this round writes and parses it again, so escaping and
    // reading have to cancel each other out.
    TXmlDocument again = Parsed(doc.Xml());
    const TXmlNode copy = again.DocumentElement().FirstChild();
    EXPECT_EQ(copy.Text(), special);
    EXPECT_EQ(copy.GetAttribute(QStringLiteral("v")), special);

    // A leading U+FEFF is content, not a byte order mark.
    EXPECT_EQ(Parsed(QStringLiteral("<\uFEFFn/>")).DocumentElement().NodeName(), QStringLiteral("\uFEFFn"));

    // Setting an element's text replaces whatever it held.
    TXmlNode a = doc.DocumentElement();
    a.SetText(QStringLiteral("plain"));
    EXPECT_EQ(doc.Xml(), QStringLiteral("<a>plain</a>\n"));
    // Empty text leaves no text node behind, hence the short form <a/>.
    a.SetText(QString());
    EXPECT_EQ(doc.Xml(), QStringLiteral("<a/>\n"));
    // The document node cannot hold text of its own, so setting it is refused.
    EXPECT_THROW(doc.AsNode().SetText(QStringLiteral("x")), EMsXmlError);
}

// The check without a copy answers what the text itself would tell.
TEST(TXmlDocumentTest, ANonBlankCheckAgreesWithTheText)
{
    // Blank follows Unicode, so U+00A0 and U+2003 count as white space. Comments and instructions
    // do not count as text, but CDATA sections, expanded entities and elements at any depth do.
    const struct
    {
        const char* Xml;
        bool NonBlank;
    } cases[] = {
        {"<a/>", false},
        {"<a> \t\r\n </a>", false},
        {"<a>\u00A0\u2003</a>", false},
        {"<a><!-- x --><?pi x?> </a>", false},
        {"<a><b> </b><c><d/>\n</c></a>", false},
        {"<a><![CDATA[  ]]></a>", false},
        {"<a><b/><c><d>  x</d></c></a>", true},
        {"<a> <![CDATA[x]]></a>", true},
        {"<a>\u00A0\u017E</a>", true},
        {"<a><b> </b>\n<c/>y</a>", true},
        {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", true},
        {"<!DOCTYPE a [<!ENTITY e \" \">]><a>&e;</a>", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Xml);
        const TXmlDocument doc = Parsed(QString::fromUtf8(test.Xml));
        const TXmlNode element = doc.DocumentElement();
        EXPECT_EQ(element.HasNonBlankText(), test.NonBlank);
        // trimmed() strips Unicode white space too, which makes the full text a fair reference for
        // the shortcut.
        EXPECT_EQ(element.HasNonBlankText(), !element.Text().trimmed().isEmpty());
        EXPECT_EQ(doc.AsNode().HasNonBlankText(), test.NonBlank);
    }
    TXmlDocument doc = Parsed(QStringLiteral("<a v=\" \" w=\"x\"> <b/></a>"));
    const TXmlNode a = doc.DocumentElement();
    // Attribute and text nodes answer for their own value, independent of the element they belong
    // to.
    EXPECT_FALSE(a.GetAttributeNode(QStringLiteral("v")).HasNonBlankText());
    EXPECT_TRUE(a.GetAttributeNode(QStringLiteral("w")).HasNonBlankText());
    EXPECT_FALSE(a.FirstChild().HasNonBlankText());
    // A large attachment answers at its first character.
    a.LastChild().SetText(QString(1 << 20, u'A'));
    EXPECT_TRUE(a.HasNonBlankText());
}

TEST(TXmlDocumentTest, HandlesOutliveRemovalAndTheDocument)
{
    // Declared outside the block so that they are the only handles left once the document object
    // is destroyed.
    TXmlNode kept;
    TXmlNode removed;
    {
        TXmlDocument doc = Parsed(QStringLiteral("<a><b>one</b><c/></a>"));
        TXmlNode root = doc.DocumentElement();
        // RemoveChild returns the detached node, still usable. From then on the first child of the
        // root is <c/>, which the next line takes.
        removed = root.RemoveChild(root.FirstChild());
        kept = root.FirstChild();
    }
    EXPECT_FALSE(removed.ParentNode());
    EXPECT_EQ(removed.Text(), QStringLiteral("one"));
    TXmlNode c = kept;
    c.AppendChild(removed);
    // No handle to <a> was left after the block, yet it is still there: a handle keeps its whole
    // tree alive, not only its own node.
    EXPECT_EQ(c.ParentNode().Xml(), QStringLiteral("<a><c><b>one</b></c></a>"));

    // Text nodes appended side by side stay two nodes.
    TXmlDocument doc = kept.OwnerDocument();
    TXmlNode first = doc.CreateTextNode(QStringLiteral("x"));
    TXmlNode second = doc.CreateTextNode(QStringLiteral("y"));
    c.AppendChild(first);
    c.AppendChild(second);
    // The moved <b> and the two texts. Merging the texts would leave two children, and the handle
    // in second would have no node of its own.
    EXPECT_EQ(c.ChildNodes().size(), 3);
    EXPECT_EQ(second.Text(), QStringLiteral("y"));
    EXPECT_EQ(c.Text(), QStringLiteral("onexy"));

    // An element's text rewritten many times changes its one text node.
    TXmlNode b = c.FirstChild();
    const TXmlNode textNode = b.FirstChild();
    for (int i = 0; i < 3; ++i)
        b.SetText(QString::number(i));
    // Equality of handles means the same node, so the rewritten text went into the existing node
    // and older handles see it.
    EXPECT_EQ(b.FirstChild(), textNode);
    EXPECT_EQ(textNode.Text(), QStringLiteral("2"));

    // Loading anew keeps the old tree readable for its handles, but apart.
    ASSERT_TRUE(doc.LoadXml(QStringLiteral("<z/>")));
    EXPECT_EQ(b.Text(), QStringLiteral("2"));
    TXmlNode z = doc.DocumentElement();
    // The handle b belongs to the tree from before the load, so it is refused like a node of
    // another document although doc is the same object.
    EXPECT_THROW(z.AppendChild(b), EMsXmlError);
}

TEST(TXmlDocumentTest, TreeChangesRefuseWhatTheDomRefuses)
{
    TXmlDocument doc = Parsed(QStringLiteral("<a><b><c/></b></a>"));
    TXmlDocument other = Parsed(QStringLiteral("<o/>"));
    TXmlNode root = doc.DocumentElement();
    TXmlNode b = root.FirstChild();
    TXmlNode c = b.FirstChild();
    TXmlNode document = doc.AsNode();
    // b is the parent of c, and in the next line the node itself; either append would make the
    // tree a cycle.
    EXPECT_THROW(c.AppendChild(b), EMsXmlError);
    EXPECT_THROW(b.AppendChild(b), EMsXmlError);
    // A node of another document has to be brought over with ImportNode first.
    EXPECT_THROW(b.AppendChild(other.DocumentElement()), EMsXmlError);
    // A document has a single root element, and text may not stand beside it.
    EXPECT_THROW(document.AppendChild(doc.CreateElement(QStringLiteral("second"))), EMsXmlError);
    EXPECT_THROW(document.AppendChild(doc.CreateTextNode(QStringLiteral("t"))), EMsXmlError);
    // c is a grandchild of the root, and only direct children can be removed.
    EXPECT_THROW(root.RemoveChild(c), EMsXmlError);
    EXPECT_THROW(doc.CreateElement(QStringLiteral("bad name")), EMsXmlError);
    // A prefixed name needs its namespace given along with it; the two-argument CreateElement
    // takes it.
    EXPECT_THROW(doc.CreateElement(QStringLiteral("p:x")), EMsXmlError);
    // The target "xml" is reserved for the declaration, which SetDeclaration handles.
    EXPECT_THROW(doc.CreateProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\"")),
                 EMsXmlError);
    // Default-constructed handles refer to nothing. They may be tested and passed around, but
    // using one throws.
    EXPECT_THROW(TXmlNode().NodeName(), EMsXmlError);
    EXPECT_THROW(TXmlDocument().AsNode(), EMsXmlError);

    // Inserting a node that already has a parent moves it: c leaves b and then stands before it,
    // with no RemoveChild needed.
    root.InsertBefore(c, b);
    EXPECT_EQ(doc.Xml(), QStringLiteral("<a><c/><b/></a>\n"));
}

TEST(TXmlDocumentTest, XPathSeesThePrefixesInScope)
{
    TXmlDocument doc = Parsed(QStringLiteral("<p:r xmlns:p=\"urn:p\" xmlns=\"urn:d\"><p:a n=\"1\"/><p:a n=\"2\"/><d/></p:r>"));
    const TXmlNode root = doc.DocumentElement();
    // Paths are relative to the node asked, so from the document they begin with the root element.
    // The prefix p needs no registration because the document declares it.
    EXPECT_EQ(doc.AsNode().SelectNodes(QStringLiteral("p:r/p:a")).size(), 2);
    EXPECT_EQ(root.SelectSingleNode(QStringLiteral("p:a[@n='2']/@n")).Text(), QStringLiteral("2"));
    // Unprefixed names mean no namespace, as XPath says; a selection prefix
    // reaches the default namespace.
    EXPECT_FALSE(root.SelectSingleNode(QStringLiteral("d")));
    doc.AddSelectionNamespace(QStringLiteral("d"), QStringLiteral("urn:d"));
    EXPECT_TRUE(root.SelectSingleNode(QStringLiteral("d:d")));

    // An unknown prefix, broken syntax and an empty expression throw, whereas a valid expression
    // that finds nothing gives an empty handle.
    EXPECT_THROW(root.SelectSingleNode(QStringLiteral("q:a")), EMsXmlError);
    EXPECT_THROW(root.SelectSingleNode(QStringLiteral("a[")), EMsXmlError);
    EXPECT_THROW(root.SelectSingleNode(QString()), EMsXmlError);
    try {
        root.SelectNodes(QStringLiteral("count(*)"));
        FAIL() << "a number is no node set";
    } catch (const EMsXmlError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("XPath expression \"count(*)\" does not select nodes."));
    }
}

TEST(TXmlDocumentTest, NamespacesAreDeclaredWhereTheyAreNeeded)
{
    TXmlDocument doc = Parsed(QStringLiteral("<p:r xmlns:p=\"urn:p\"><d xmlns=\"urn:d\"/></p:r>"));
    TXmlNode root = doc.DocumentElement();
    TXmlNode d = root.FirstChild();
    // The root already binds p to urn:p and <d> has urn:d as its default, so neither p:a nor inner
    // gets a declaration of its own.
    root.AppendChild(doc.CreateElement(QStringLiteral("p:a"), QStringLiteral("urn:p")));
    d.AppendChild(doc.CreateElement(QStringLiteral("inner"), QStringLiteral("urn:d")));
    // Created without a namespace, this element would fall into urn:d where it stands, so the
    // output carries xmlns="" to keep it out.
    d.AppendChild(doc.CreateElement(QStringLiteral("plain")));
    EXPECT_EQ(doc.Xml(), QStringLiteral("<p:r xmlns:p=\"urn:p\"><d xmlns=\"urn:d\"><inner/><plain xmlns=\"\"/></d>"
                                        "<p:a/></p:r>\n"));

    TXmlNode a = root.LastChild();
    // Setting an xmlns attribute makes a real declaration, which has to come before q:n. A prefix
    // without one in scope is refused, as z:n shows.
    a.SetAttribute(QStringLiteral("xmlns:q"), QStringLiteral("urn:q"));
    a.SetAttribute(QStringLiteral("q:n"), QStringLiteral("1"));
    EXPECT_EQ(a.GetAttribute(QStringLiteral("xmlns:q")), QStringLiteral("urn:q"));
    EXPECT_EQ(a.GetAttributeNode(QStringLiteral("q:n")).NamespaceUri(), QStringLiteral("urn:q"));
    EXPECT_THROW(a.SetAttribute(QStringLiteral("z:n"), QStringLiteral("1")), EMsXmlError);
    // The markup of an element declares what it uses from its ancestors.
    EXPECT_EQ(a.Xml(), QStringLiteral("<p:a xmlns:q=\"urn:q\" xmlns:p=\"urn:p\" q:n=\"1\"/>"));

    // A node moved away from its declarations takes them along.
    TXmlDocument moved = Parsed(QStringLiteral("<r><p:a xmlns:p=\"urn:p\"><p:b/></p:a><c/></r>"));
    TXmlNode c = moved.DocumentElement().LastChild();
    // This takes p:b out of the element that declares p, and the new parent <c> has no such
    // declaration.
    c.AppendChild(moved.DocumentElement().FirstChild().FirstChild());
    // Reading the output again shows that the declaration was written and not merely kept in
    // memory.
    TXmlDocument reread = Parsed(moved.Xml());
    EXPECT_EQ(reread.DocumentElement().LastChild().FirstChild().NamespaceUri(), QStringLiteral("urn:p"));
}

TEST(TXmlDocumentTest, ImportedNodesAreIndependentCopies)
{
    TXmlDocument source = Parsed(QStringLiteral("<p:r xmlns:p=\"urn:p\"><p:a n=\"1\">text<b/></p:a></p:r>"));
    const TXmlNode a = source.DocumentElement().FirstChild();
    TXmlDocument target = Parsed(QStringLiteral("<t/>"));

    // An imported node arrives without a parent and has to be appended to become part of the
    // target.
    TXmlNode deep = target.ImportNode(a, true);
    EXPECT_FALSE(deep.ParentNode());
    target.DocumentElement().AppendChild(deep);
    // False copies the element with its attributes but without its children. The declaration of p
    // stands on the source's root, so each copy brings its own.
    const TXmlNode shallow = target.DocumentElement().AppendChild(target.ImportNode(a, false));
    EXPECT_EQ(target.Xml(), QStringLiteral("<t><p:a xmlns:p=\"urn:p\" n=\"1\">text<b/></p:a>"
                                           "<p:a xmlns:p=\"urn:p\" n=\"1\"/></t>\n"));
    EXPECT_EQ(shallow.NamespaceUri(), QStringLiteral("urn:p"));

    // Changing the copy leaves the original as it was, even after the original's document is gone.
    deep.SetAttribute(QStringLiteral("n"), QStringLiteral("2"));
    EXPECT_EQ(a.GetAttribute(QStringLiteral("n")), QStringLiteral("1"));
    source = TXmlDocument();
    EXPECT_EQ(deep.Text(), QStringLiteral("text"));

    // Document nodes, attributes and empty handles cannot be imported.
    EXPECT_THROW(target.ImportNode(target.AsNode(), true), EMsXmlError);
    EXPECT_THROW(target.ImportNode(deep.GetAttributeNode(QStringLiteral("n")), true), EMsXmlError);
    EXPECT_THROW(target.ImportNode(TXmlNode(), true), EMsXmlError);
}

TEST(TXmlDocumentTest, ElementsListTheirOwnNamespaceDeclarations)
{
    // A prefix that only an attribute value uses is declared all the same.
    TXmlDocument doc = Parsed(QStringLiteral("<p:r xmlns:p=\"urn:p\" xmlns=\"urn:d\" xmlns:t=\"urn:t\" "
                                             "a=\"t:Value\"><p:c xmlns:q=\"urn:q\"/><d/></p:r>"));
    const TXmlNode root = doc.DocumentElement();
    // The list follows the order in the source, and the default namespace has an empty prefix.
    EXPECT_EQ(root.NamespaceDeclarations(),
              (QList<TXmlNamespace>{{QStringLiteral("p"), QStringLiteral("urn:p")},
                                    {QString(), QStringLiteral("urn:d")},
                                    {QStringLiteral("t"), QStringLiteral("urn:t")}}));
    EXPECT_EQ(root.FirstChild().NamespaceDeclarations(),
              (QList<TXmlNamespace>{{QStringLiteral("q"), QStringLiteral("urn:q")}}));
    EXPECT_TRUE(root.LastChild().NamespaceDeclarations().isEmpty()) << "inherited declarations are not its own";
    // Nodes other than elements give an empty list and no error.
    EXPECT_TRUE(root.GetAttributeNode(QStringLiteral("a")).NamespaceDeclarations().isEmpty());
    EXPECT_TRUE(doc.AsNode().NamespaceDeclarations().isEmpty());
}

TEST(TXmlDocumentTest, NodesAreRemovedByTheirNamePrefixAtEveryDepth)
{
    TXmlDocument doc = Parsed(QStringLiteral(
        "<!--top--><r xmlns:p=\"urn:p\" Mark_a=\"1\" keep=\"1\"><MARK_x><deep/></MARK_x><a p:mark_b=\"2\" "
        "mark=\"short\"><mark_y/><b MARK_c=\"3\">t</b></a><p:mark_z/><!--mark_comment--></r>"));
    const QString original = doc.Xml();
    // The prefix is compared without regard to case with the start of the full qualified name. So
    // Mark_a and MARK_x go, p:mark_b stays because it begins with "p:", "mark" is too short, and
    // the text of a comment is never looked at.
    const TXmlDocument copy = doc.CloneWithoutNamePrefix(QStringLiteral("mark_"));
    // The copy leaves the original alone, unlike RemoveByNamePrefix below, which changes the tree
    // in place.
    EXPECT_EQ(doc.Xml(), original);
    EXPECT_EQ(copy.Xml(), QStringLiteral("<!--top-->\n<r xmlns:p=\"urn:p\" keep=\"1\"><a p:mark_b=\"2\" "
                                         "mark=\"short\"><b>t</b></a><p:mark_z/><!--mark_comment--></r>\n"));
    // Taken before the removal: MARK_x is the first child of the root and disappears together with
    // this node.
    const TXmlNode deep = doc.DocumentElement().FirstChild().FirstChild();
    doc.DocumentElement().RemoveByNamePrefix(QStringLiteral("mark_"));
    EXPECT_EQ(doc.DocumentElement().Xml(),
              QStringLiteral("<r xmlns:p=\"urn:p\" keep=\"1\"><a p:mark_b=\"2\" mark=\"short\"><b>t</b></a>"
                             "<p:mark_z/><!--mark_comment--></r>"))
        << "a prefixed name begins with its prefix";
    EXPECT_EQ(deep.NodeName(), QStringLiteral("deep")) << "handles into removed nodes stay valid";
    // The colon is part of the compared name, so elements and attributes written with p go. The
    // declaration xmlns:p remains, although nothing uses it any more.
    doc.DocumentElement().RemoveByNamePrefix(QStringLiteral("p:"));
    EXPECT_EQ(doc.DocumentElement().Xml(),
              QStringLiteral("<r xmlns:p=\"urn:p\" keep=\"1\"><a mark=\"short\"><b>t</b></a><!--mark_comment--></r>"));
    EXPECT_THROW(doc.AsNode().RemoveByNamePrefix(QStringLiteral("x")), EMsXmlError);

    // A copy keeps what the tree refers to: its internal subset, entities,
    // the "xml" namespace and namespaces declared above.
    const QString withSubset = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<!DOCTYPE r [\n<!ENTITY e \"text\">\n]>\n"
        "<r xmlns=\"urn:d\" xmlns:q=\"urn:q\"><a xml:lang=\"cs\" mark_x=\"1\">&e;<q:b/></a>\n<?pi x?></r>\n");
    const TXmlDocument subset = Parsed(withSubset).CloneWithoutNamePrefix(QStringLiteral("mark_"));
    // The expected output is the source minus one attribute, so the subset, the unexpanded
    // reference and the instruction must all be written back unchanged.
    EXPECT_EQ(subset.Xml(), QString(withSubset).remove(QStringLiteral(" mark_x=\"1\"")));
    const TXmlNode b = subset.DocumentElement().FirstChild().LastChild();
    EXPECT_EQ(b.NamespaceUri(), QStringLiteral("urn:q"));
    // The prefix xml is bound by the standard and declared nowhere in the text, so the copy has to
    // supply its namespace itself.
    EXPECT_EQ(subset.DocumentElement().FirstChild().GetAttributeNode(QStringLiteral("xml:lang")).NamespaceUri(),
              QStringLiteral("http://www.w3.org/XML/1998/namespace"));
    EXPECT_EQ(subset.DocumentElement().NamespaceUri(), QStringLiteral("urn:d"));
}

TEST(TXmlDocumentTest, CloneIsADeepCopyOfTheWholeDocument)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<!--before-->\n"
                                        "<r xmlns:p=\"urn:p\"><p:a n=\"1\"> č </p:a></r>\n");
    TXmlDocument doc = Parsed(text);
    TXmlDocument clone = doc.Clone();
    // Documents compare by identity: the clone is unequal although its markup is the same.
    EXPECT_FALSE(clone == doc);
    EXPECT_EQ(clone.Xml(), text);
    EXPECT_EQ(clone.DeclaredEncoding(), QStringLiteral("windows-1250"));

    clone.DocumentElement().FirstChild().SetAttribute(QStringLiteral("n"), QStringLiteral("2"));
    EXPECT_EQ(doc.Xml(), text) << "the original is not shared";

    TXmlDocument bare = Parsed(QStringLiteral("<a/>"));
    // Cloning adds no declaration where there was none, and an empty document can be cloned as
    // well.
    EXPECT_FALSE(bare.Clone().HasDeclaration());
    EXPECT_FALSE(TXmlDocument::Create().Clone().DocumentElement());
}

TEST(TXmlDocumentTest, AttributesAreFoundByQualifiedName)
{
    TXmlDocument doc = Parsed(QStringLiteral("<a x=\"1\" y=\"2\"/>"));
    TXmlNode a = doc.DocumentElement();
    const TXmlNode x = a.GetAttributeNode(QStringLiteral("x"));
    // As in the DOM, an attribute has no parent node even while it sits on an element.
    EXPECT_FALSE(x.ParentNode());
    EXPECT_EQ(x.NodeType(), TXmlNodeType::Attribute);
    // The removed attribute is returned and stays readable; removing a missing one gives an empty
    // handle instead of an error.
    EXPECT_EQ(a.RemoveAttribute(QStringLiteral("x")), x);
    EXPECT_EQ(x.Text(), QStringLiteral("1"));
    EXPECT_FALSE(a.RemoveAttribute(QStringLiteral("x")));
    // Setting an existing attribute replaces its value, so after the removal of x just one is
    // left.
    a.SetAttribute(QStringLiteral("y"), QStringLiteral("3"));
    EXPECT_EQ(a.Attributes().size(), 1);
    EXPECT_EQ(doc.Xml(), QStringLiteral("<a y=\"3\"/>\n"));
    EXPECT_THROW(doc.AsNode().SetAttribute(QStringLiteral("x"), QString()), EMsXmlError);
}

TEST(TXmlDocumentTest, SaveAndLoadAFile)
{
    TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("setup.xml"));
    TXmlDocument doc = Parsed(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?><s>ř</s>"));
    doc.Save(fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // F8 is ř in windows-1250: the file holds the declared encoding, not UTF-8.
    EXPECT_EQ(file.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<s>\xF8</s>\n"));

    TXmlDocument loaded = TXmlDocument::Create();
    ASSERT_TRUE(loaded.Load(fileName));
    EXPECT_EQ(loaded.DocumentElement().Text(), QStringLiteral("ř"));

    // A file that cannot be read is reported like a syntax error, through false and ParseError
    // with the file name in Url, whereas a failed save throws.
    EXPECT_FALSE(loaded.Load(folder.File(QStringLiteral("missing.xml"))));
    EXPECT_NE(loaded.ParseError().ErrorCode, 0);
    EXPECT_EQ(loaded.ParseError().Url, folder.File(QStringLiteral("missing.xml")));
    EXPECT_THROW(doc.Save(folder.File(QStringLiteral("no/such/folder/setup.xml"))), EMsXmlError);
}
