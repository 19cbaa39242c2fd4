/*
 * Writes small XML documents to a test folder, reads them back through TXmlStreamReader and
 * compares what comes out with expected text. ReadAll flattens each node into one string, so a
 * test can state order, depth, kind, name and value together. Reading ends the same way at the end
 * of the document and at an error, so the tests tell the two apart by the error code left
 * afterwards.
 */
#include "foundation/xml/TXmlStreamReader.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class XmlStreamReaderTest : public ::testing::Test
{
protected:
    // Every call overwrites the same file.xml, so only the latest bytes exist. The QFile
    // destructor flushes and closes the file on return, before the caller's reader opens it.
    QString Write(const QByteArray& bytes)
    {
        const QString fileName = FFolder.File(QStringLiteral("file.xml"));
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return fileName;
    }

    // Every node read as "depth kind name value", and the error code at the end.
    QStringList ReadAll(const QByteArray& bytes, int& errorCode)
    {
        TXmlStreamReader reader(Write(bytes));
        QStringList nodes;
        while (reader.Read()) {
            QString kind = QString::number(static_cast<int>(reader.NodeType()));
            // An element such as <c/> is reported once as "empty" with no "end" after it, while
            // <b>...</b> gives both a start, kind 1, and an "end".
            if (reader.IsEndElement())
                kind = QStringLiteral("end");
            else if (reader.IsEmptyElement())
                kind = QStringLiteral("empty");
            const QString name = reader.NamespaceUri().isEmpty() ? reader.LocalName()
                                                                 : u'{' + reader.NamespaceUri() + u'}' + reader.LocalName();
            // The three strings go into one arg call so that a "%1" inside a value is not taken
            // for a placeholder. An empty value leaves a trailing space, as in "0 1 a ".
            nodes << QStringLiteral("%1 %2 %3 %4").arg(reader.Depth()).arg(kind, name, reader.Value());
        }
        errorCode = reader.Error().ErrorCode;
        return nodes;
    }

    TestFolder FFolder;
};

TEST_F(XmlStreamReaderTest, ReadsNodesInDocumentOrderWithDepthsAndNamespaces)
{
    int error = -1;
    // In windows-1250 the byte e1 is á and 9e is ž, so the expected text proves that the declared
    // encoding is applied. The declaration itself yields no node.
    const QStringList nodes =
        ReadAll("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<p:a xmlns:p=\"urn:p\"><!--pozn\xe1mka--><b>"
                "\x9e\x6c<![CDATA[<x>]]></b><c/></p:a>",
                error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(nodes, (QStringList{
                         QStringLiteral("0 1 {urn:p}a "),
                         QStringLiteral("1 8 #comment poznámka"),
                         QStringLiteral("1 1 b "),
                         QStringLiteral("2 3 #text žl"),
                         QStringLiteral("2 4 #cdata-section <x>"),
                         QStringLiteral("1 end b "),
                         QStringLiteral("1 empty c "),
                         QStringLiteral("0 end {urn:p}a "),
                     }));
}

TEST_F(XmlStreamReaderTest, StopsAtTheFirstErrorAndExpandsNoEntity)
{
    int error = 0;
    // The root is never closed, yet the nodes before the error are still delivered.
    const QStringList broken = ReadAll("<a><b>text</b>", error);
    EXPECT_NE(error, 0);
    EXPECT_EQ(broken.first(), QStringLiteral("0 1 a "));

    ReadAll("not xml", error);
    EXPECT_NE(error, 0);

    // Declared entities stay references; an external one is never read.
    const QString secret = FFolder.File(QStringLiteral("secret.txt"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("tajné");
    file.close();
    const QByteArray withEntities = "<!DOCTYPE a [<!ENTITY e \"vnitřní\"><!ENTITY x SYSTEM \"" + secret.toUtf8()
                                    + "\">]><a>&e;&x;</a>";
    const QStringList nodes = ReadAll(withEntities, error);
    EXPECT_EQ(error, 0);
    // The doctype node is skipped here and checked by prefix below. Both references arrive as kind
    // 5 with their name and an empty value, so neither replacement text appears.
    EXPECT_EQ(nodes.mid(1), (QStringList{QStringLiteral("0 1 a "), QStringLiteral("1 5 e "),
                                          QStringLiteral("1 5 x "), QStringLiteral("0 end a ")}));
    EXPECT_TRUE(nodes.first().startsWith(QStringLiteral("0 10 a")));
}

TEST_F(XmlStreamReaderTest, AFileThatCannotBeOpenedIsAnError)
{
    TXmlStreamReader reader(FFolder.File(QStringLiteral("missing.xml")));
    // A missing file shows up as a failed first Read with the path in Url, and a further Read
    // keeps returning false.
    EXPECT_FALSE(reader.Read());
    EXPECT_NE(reader.Error().ErrorCode, 0);
    EXPECT_EQ(reader.Error().Url, FFolder.File(QStringLiteral("missing.xml")));
    EXPECT_FALSE(reader.Read());
}

// A compressed file is read as the bytes it holds, as the DOM's load reads it.
TEST_F(XmlStreamReaderTest, ACompressedFileIsNoXml)
{
    int error = 0;
    ReadAll(QByteArray::fromHex("1f8b0800000000000203b349b4abb0d14fb403005012385908000000"), error);
    EXPECT_NE(error, 0);
}

} // namespace
