#include "store/MetaNodes.h"

#include <QUuid>

namespace {

const QString MetaPrefix = QStringLiteral("meta_");
const QString MetaGuid = QStringLiteral("meta_guid");

} // namespace

QString GetMetaGuid(TXmlNode element)
{
    if (!element)
        return QString();
    if (element.GetAttributeNode(MetaGuid))
        return element.GetAttribute(MetaGuid);
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    element.SetAttribute(MetaGuid, guid);
    return guid;
}

void StripMetaNodes(TXmlNode element)
{
    const QList<TXmlNode> attributes = element.Attributes();
    for (auto attribute = attributes.crbegin(); attribute != attributes.crend(); ++attribute)
        if (attribute->NodeName().startsWith(MetaPrefix, Qt::CaseInsensitive))
            element.RemoveAttribute(attribute->NodeName());
    // The next sibling is taken first: removing a child must not end the walk.
    TXmlNode child = element.FirstChild();
    while (child) {
        const TXmlNode next = child.NextSibling();
        if (child.NodeType() == TXmlNodeType::Element) {
            if (child.NodeName().startsWith(MetaPrefix, Qt::CaseInsensitive))
                element.RemoveChild(child);
            else
                StripMetaNodes(child);
        }
        child = next;
    }
}
