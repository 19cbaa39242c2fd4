#pragma once

#include "foundation/xml/TXmlDocument.h"

// The elements, attributes, texts and comments of a tree with their
// namespaces, whatever prefixes the file used: two trees that mean the same
// give the same text.
inline QString NamespacedXmlDump(const TXmlNode& node)
{
    if (node.NodeType() != TXmlNodeType::Element)
        return node.NodeName() + u'(' + node.Text() + u')';
    QString text = u'{' + node.NamespaceUri() + u'}' + node.LocalName();
    for (const TXmlNode& attribute : node.Attributes())
        text += u" {" + attribute.NamespaceUri() + u'}' + attribute.LocalName() + u'=' + attribute.Text();
    text += u'[';
    for (TXmlNode child = node.FirstChild(); child; child = child.NextSibling())
        text += NamespacedXmlDump(child);
    return text + u']';
}
