// The XML parse path: loading bytes and text, reading the tree, writing it
// out. Whatever loads must be written in a form that loads again: as text
// always, as bytes in the encodings the program's documents use, unless
// writing refuses a character that the encoding lacks.

#include "foundation/xml/MsXml.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool IsProgramEncoding(const QString& encoding)
{
    static const QStringList encodings{QString(), QStringLiteral("UTF-8"), QStringLiteral("UTF-16"),
                                       QStringLiteral("windows-1250"), QStringLiteral("ISO-8859-2")};
    return encodings.contains(encoding, Qt::CaseInsensitive);
}

void ReadTree(const TXmlNode& node, int depth)
{
    (void)node.NodeName();
    (void)node.NamespaceUri();
    for (const TXmlNode& attribute : node.Attributes())
        (void)attribute.Text();
    if (depth < 64)
        for (const TXmlNode& child : node.ChildNodes())
            ReadTree(child, depth + 1);
}

void Exercise(TXmlDocument& doc, bool loaded)
{
    if (!loaded) {
        (void)XmlParseErrorToHtml(doc.ParseError());
        return;
    }
    const TXmlNode root = doc.DocumentElement();
    (void)root.Text();
    ReadTree(doc.AsNode(), 0);
    (void)doc.AsNode().SelectNodes(QStringLiteral("//@*|//*|//text()"));
    TXmlDocument again = GlobalMsXml().CreateDocument();
    if (!again.LoadXml(doc.Xml()))
        std::abort();
    if (IsProgramEncoding(doc.DeclaredEncoding())) {
        try {
            if (!again.LoadBytes(doc.SaveToBytes()))
                std::abort();
        } catch (const EMsXmlError&) {
        }
    }
    XmlResetDeclaration(doc);
    if (!again.LoadBytes(doc.SaveToBytes()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TXmlDocument doc = GlobalMsXml().CreateDocument();
    Exercise(doc, doc.LoadBytes(bytes));
    Exercise(doc, doc.LoadXml(QString::fromUtf8(bytes)));
    return 0;
}
