/*
 * Creates XML documents and offers helpers to find, create, read and remove nodes by path, to
 * convert dates and to report parse errors. Path work centres on XmlSelectNode: it looks a path up
 * as a whole or walks it step by step, building missing elements through XmlCreateElement.
 * XmlElementWithAttribute does the same for one element picked by an attribute value, and
 * RemoveNode uses the lookup to find both a node and, for an attribute, its element. Missing nodes
 * come back as nil, while bad dates, unknown versions and parse errors raise exceptions.
 */
#include "foundation/xml/MsXml.h"

#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QStringList>

TXmlDocument TMsXml::CreateDocumentOfVersion(TMsXmlVersion version) const
{
    // Only the upper bound needs a test, as the enum is unsigned. The version is checked but has
    // no influence on the document created.
    if (version > TMsXmlVersion::v40)
        throw EMsXmlError(PureFormat(QStringLiteral("Unknown MSXML version %d."), static_cast<int>(version)));
    return TXmlDocument::Create();
}

QList<TMsXmlVersion> TMsXml::GetAvailableVersions()
{
    QList<TMsXmlVersion> versions;
    for (TMsXmlVersion version : {TMsXmlVersion::v26, TMsXmlVersion::v30, TMsXmlVersion::v40}) {
        try {
            // The document is dropped at once; only whether creating it raises an exception
            // matters.
            GlobalMsXml().CreateDocumentOfVersion(version);
            versions.append(version);
        } catch (const std::exception&) {
            // A version that cannot be created is simply not available.
        }
    }
    return versions;
}

TMsXml& GlobalMsXml()
{
    // Created at the first call and shared by all callers from then on.
    static TMsXml factory;
    return factory;
}

namespace {

TXmlNode CreateAttribute(TXmlNode& element, const QString& name)
{
    // Setting the empty value creates the attribute, so that there is a node to fetch and return.
    element.SetAttribute(name, QString());
    return element.GetAttributeNode(name);
}

// An XPath literal of any text: XPath has no escapes, so a text with both
// kinds of quote is put together with concat().
QString XPathLiteral(const QString& text)
{
    if (!text.contains(u'"'))
        return u'"' + text + u'"';
    if (!text.contains(u'\''))
        return u'\'' + text + u'\'';
    // At least one double quote is present here, so concat() gets the two or more arguments it
    // needs. For example a"b'c becomes concat("a", '"', "b'c").
    QStringList parts;
    for (const QString& part : text.split(u'"'))
        parts.append(u'"' + part + u'"');
    return QStringLiteral("concat(") + parts.join(QStringLiteral(", '\"', ")) + u')';
}

// Readers take the first of duplicate elements: a recreated element that left
// a later duplicate behind would be replaced by it at the next reading.
void RemoveAllSelected(const TXmlNode& node, const QString& step)
{
    // Each match is removed through its own parent, so it need not be a direct child of node.
    for (TXmlNode same : node.SelectNodes(step))
        same.ParentNode().RemoveChild(same);
}

} // namespace

TXmlNode XmlSelectNode(const TXmlNode& node, const QString& path, TXmlSelectMode mode)
{
    if (!node || path.isEmpty())
        return node;
    if (mode == TXmlSelectMode::Find)
        return node.SelectSingleNode(path);
    TXmlNode current = node;
    // Every "/" separates steps here, even one inside a predicate, so for Create and Recreate a
    // step must not contain one itself.
    const QStringList steps = path.split(u'/');
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString& step = steps[i];
        const bool isAttribute = step.startsWith(u'@');
        TXmlNode found = current.SelectSingleNode(step);
        // Only the last step starts anew; the elements leading to it are kept with their other
        // content.
        if (found && mode == TXmlSelectMode::Recreate && i == steps.size() - 1) {
            if (found.NodeType() == TXmlNodeType::Attribute) {
                found.SetText(QString());
            } else {
                RemoveAllSelected(current, step);
                // Resetting found lets the creation below run, which puts the new element behind
                // its siblings.
                found = TXmlNode();
            }
        }
        // The step text itself becomes the name, without the "@" for an attribute. With only a
        // present, a/b/@c finds a, then creates b and an empty c.
        if (!found)
            found = isAttribute ? CreateAttribute(current, step.mid(1)) : XmlCreateElement(current, step, true);
        current = found;
    }
    return current;
}

TXmlNode XmlCreateElement(const TXmlNode& parent, const QString& name, bool append)
{
    const QString parentName = parent.NodeName();
    QString qualifiedName = name;
    // Under a parent x:root the name item becomes x:item, while y:item stays as it is. The
    // namespace URI is the parent's in both cases.
    if (const qsizetype colon = parentName.indexOf(u':'); colon >= 0 && !HasNamespacePrefix(name))
        qualifiedName = parentName.left(colon + 1) + name;
    TXmlNode element = parent.OwnerDocument().CreateElement(qualifiedName, parent.NamespaceUri());
    // Without append the element belongs to the document but has no place in it until the caller
    // inserts it.
    if (append) {
        TXmlNode owner = parent;
        owner.AppendChild(element);
    }
    return element;
}

TXmlNode XmlElementWithAttribute(const TXmlNode& node, const QString& name, TXmlSelectMode mode,
                                 const QString& attrName, const QString& attrValue)
{
    // For example item with id and 5 gives item[@id="5"].
    const QString step =
        attrName.isEmpty() ? name : name + QStringLiteral("[@") + attrName + u'=' + XPathLiteral(attrValue) + u']';
    TXmlNode found = node.SelectSingleNode(step);
    if (mode == TXmlSelectMode::Find)
        return found;
    if (found && mode == TXmlSelectMode::Recreate) {
        // Elements of the same name with another attribute value do not match the step and stay.
        RemoveAllSelected(node, step);
        found = TXmlNode();
    }
    if (!found) {
        found = XmlCreateElement(node, name, true);
        // Without the attribute the next call with the same arguments would not find this element
        // and would create another.
        if (!attrName.isEmpty())
            found.SetAttribute(attrName, attrValue);
    }
    return found;
}

QString XmlGetText(const TXmlNode& node, const QString& path, const QString& defaultText)
{
    if (!node)
        return defaultText;
    const TXmlNode found = path.isEmpty() ? node : node.SelectSingleNode(path);
    if (!found)
        return defaultText;
    const QString text = found.Text();
    // A caller cannot tell an empty node from a missing one, as both give the default.
    return text.isEmpty() ? defaultText : text;
}

void RemoveNode(const TXmlNode& node, const QString& path)
{
    const TXmlNode found = XmlSelectNode(node, path, TXmlSelectMode::Find);
    if (!found)
        return;
    if (found.NodeType() != TXmlNodeType::Attribute) {
        // A node without a parent is left as it is.
        if (TXmlNode parent = found.ParentNode())
            parent.RemoveChild(found);
        return;
    }
    if (path.isEmpty())
        throw EMsXmlError(PureFormat(QStringLiteral("RemoveNode error: Cannot remove attribute \"%s\" without XPath to "
                                                    "his parent (attribute has not reference to his element)."),
                                     found.NodeName()));
    // For a/b/@id the element is looked up as a/b. For @id alone the parent path is empty, which
    // selects node itself.
    XmlSelectNode(node, XmlParentPath(path), TXmlSelectMode::Find).RemoveAttribute(found.NodeName());
}

QString XmlParentPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

void XmlRemoveChildElements(const TXmlNode& node)
{
    TXmlNode parent = node;
    // Text, comments and other kinds of child nodes stay.
    for (const TXmlNode& child : node.ChildNodes())
        if (child.NodeType() == TXmlNodeType::Element)
            parent.RemoveChild(child);
}

TXmlNode XmlNextElement(const TXmlNode& node)
{
    if (!node)
        return TXmlNode();
    // Passes over the text and comments that may stand between two elements.
    for (TXmlNode next = node.NextSibling(); next; next = next.NextSibling())
        if (next.NodeType() == TXmlNodeType::Element)
            return next;
    return TXmlNode();
}

TXmlDocument XmlOwnerDocument(const TXmlNode& node)
{
    return node ? node.OwnerDocument() : TXmlDocument();
}

bool HasNamespacePrefix(const QString& name)
{
    return name.contains(u':');
}

void XmlResetDeclaration(TXmlDocument& document)
{
    // The declaration is no node here; another instruction in its place is
    // one, and gives way to the declaration.
    if (!document.HasDeclaration()) {
        TXmlNode first = document.AsNode().FirstChild();
        // An empty document, or one that starts with anything else, stays without a declaration.
        if (!first || first.NodeType() != TXmlNodeType::ProcessingInstruction)
            return;
        document.AsNode().RemoveChild(first);
    }
    document.SetDeclaration(QString());
}

QString DateTimeToXmlText(TDateTime value)
{
    const QDate date = DateOf(value);
    const QTime time = TimeOf(value);
    // The precision pads with zeros, so every field up to the year 9999 has a fixed width: month 3
    // gives 03 and 7 milliseconds give 007.
    return PureFormat(QStringLiteral("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3d"), date.year(), date.month(), date.day(),
                      time.hour(), time.minute(), time.second(), time.msec());
}

QString DateTimeToXmlTextOrEmpty(TDateTime value)
{
    // Zero stands for no date, the counterpart of XmlTextToDateTimeOrZero.
    return value == 0 ? QString() : DateTimeToXmlText(value);
}

TDateTime XmlTextToDateTime(const QString& text)
{
    const auto invalid = [&text] {
        return EConvertError(PureFormat(QStringLiteral("\"%s\" is not a valid XML date and time."), text));
    };
    int fields[6];
    int count = 0;
    qsizetype start = 0;
    // Running up to i == size lets the end of the text close the last field like a separator. In
    // 2025-03-07T09:05:00.250 the "." closes the sixth field and the loop stops, so 250 is never
    // read.
    for (qsizetype i = 0; i <= text.size() && count < 6; ++i) {
        if (i < text.size() && !QStringView(u"-T:.+").contains(text[i]))
            continue;
        bool ok = false;
        fields[count++] = TrimText(text.mid(start, i - start)).toInt(&ok);
        // An empty field fails here too, as with a leading "-" or two separators in a row.
        if (!ok)
            throw invalid();
        start = i + 1;
    }
    // A date alone gives three fields and is refused, and so are numbers that form no real date or
    // time, such as February 30.
    if (count < 6 || !QDate::isValid(fields[0], fields[1], fields[2]) ||
        !QTime::isValid(fields[3], fields[4], fields[5]))
        throw invalid();
    return EncodeDateTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

TDateTime XmlTextToDateTimeOrZero(const QString& text)
{
    // Only a blank text gives 0; a malformed one still raises EConvertError.
    return TrimText(text).isEmpty() ? 0 : XmlTextToDateTime(text);
}

void CheckXmlParseError(const TXmlParseError& error, const QString& fmt)
{
    // The reason is the single argument, so fmt may hold one text placeholder; a "%" within the
    // reason is not interpreted.
    if (error.ErrorCode != 0)
        throw EXmlParseError(PureFormat(fmt, error.Reason));
}

QString XmlParseErrorToHtml(const TXmlParseError& error)
{
    static const QString Row = QStringLiteral("<tr><td nowrap><b>%s:</b></td><td>%s</td></tr>");
    static const QString PlaceRow =
        QStringLiteral("<tr><td nowrap><b>%s:</b></td><td>%s: <b>%d</b> &nbsp; %s: <b>%d</b></td></tr>");
    // The reason and the source line can contain markup characters, so they are escaped to show as
    // text and not break the table.
    QStringList lines{QStringLiteral("<table>"), PureFormat(Row, u"Popis chyby", HtmlEscape(error.Reason))};
    // Without a line number there is no place to show, and both the place row and the source row
    // are left out.
    if (error.Line != 0) {
        lines.append(PureFormat(PlaceRow, u"Místo chyby", u"řádka", error.Line, u"sloupec", error.LinePos));
        lines.append(PureFormat(Row, u"Chybná řádka", HtmlEscape(error.SrcText)));
    }
    lines.append(QStringLiteral("</table>"));
    return lines.join(QStringLiteral("\r\n"));
}
