/*
 * Gives elements a GUID mark on demand and strips the program's own marks, either in place or on a
 * copy that leaves the source document untouched.
 */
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
    // Presence decides, not the value: an attribute that exists but is empty is returned as it is.
    if (element.GetAttributeNode(MetaGuid))
        return element.GetAttribute(MetaGuid);
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    element.SetAttribute(MetaGuid, guid);
    return guid;
}

void StripMetaNodes(TXmlNode element)
{
    element.RemoveByNamePrefix(MetaPrefix);
}

TXmlDocument CopyWithoutMetaNodes(const TXmlDocument& document)
{
    return document.CloneWithoutNamePrefix(MetaPrefix);
}
