/*
 * Builds XML text in memory, appending only, and writes it to a file once the root is complete.
 * Starting an element leaves its start tag without the closing ">", so that attributes can still
 * follow; text, a child element or the element's own end closes it. The stack of open names
 * supplies the end tags and tells whether the builder is inside the root.
 */
#include "shell/upgrade/TXmlBuilder.h"

#include "foundation/system/TSafeSave.h"
#include "foundation/text/PureFormat.h"


// One pass over the characters, so the ampersands of the entities it adds are not escaped again:
// "a<b&c" becomes "a&lt;b&amp;c".
QString XmlBuilderEscape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        switch (character.unicode()) {
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'\'':
            escaped += QStringLiteral("&apos;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

void TXmlBuilder::CloseStartTag()
{
    if (FStartTagOpen) {
        FText += u'>';
        FStartTagOpen = false;
    }
}

void TXmlBuilder::StartElement(const QString& name)
{
    CloseStartTag();
    FText += u'<' + XmlBuilderEscape(name);
    FOpenElements.append(name);
    FStartTagOpen = true;
}

void TXmlBuilder::AddAttribute(const QString& name, const QString& value)
{
    if (!InsideRoot())
        throw EXmlBuilderError(
            PureFormat(QStringLiteral("Can not add attribute \"%s\" before start or after end of the root element."), name));
    // Once text, a child or the element's end is written, the start tag stays closed; it does not
    // reopen when the child ends.
    if (!FStartTagOpen)
        throw EXmlBuilderError(
            PureFormat(QStringLiteral("Can not add attribute \"%s\" after close start tag of element."), name));
    FText += PureFormat(QStringLiteral(" %s=\"%s\""), XmlBuilderEscape(name), XmlBuilderEscape(value));
}

void TXmlBuilder::AddText(const QString& text)
{
    if (!InsideRoot())
        throw EXmlBuilderError(QStringLiteral("Can not add text before start or after end of the root element."));
    CloseStartTag();
    FText += XmlBuilderEscape(text);
}

void TXmlBuilder::EndElement()
{
    if (FOpenElements.isEmpty())
        throw EXmlBuilderError(QStringLiteral("Start and end element do not match."));
    // An element without content still needs its ">" first: "<a" becomes "<a></a>".
    CloseStartTag();
    FText += QStringLiteral("</") + XmlBuilderEscape(FOpenElements.takeLast()) + u'>';
}

void TXmlBuilder::SaveToFile(const QString& fileName) const
{
    if (FText.isEmpty())
        throw EXmlBuilderError(QStringLiteral("Root element missing."));
    if (!FOpenElements.isEmpty())
        throw EXmlBuilderError(PureFormat(QStringLiteral("Element \"%s\" is not ended."), FOpenElements.last()));
    SaveFileSafely(fileName, QByteArray(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + FText.toUtf8()));
}
