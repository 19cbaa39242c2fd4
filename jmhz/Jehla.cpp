/*
 * Puts together browser page records and registers XPath prefixes on the document that owns the
 * node given, not on the node itself.
 */
#include "jmhz/Jehla.h"

TJehlaBrowserPage MakeBrowserPage(const QString& html, const QString& extension,
                                  std::function<void(const QString& link)> linkHandler)
{
    return TJehlaBrowserPage{html, extension, std::move(linkHandler)};
}

void SetSelectionNamespaces(const TXmlNode& node, std::initializer_list<std::pair<QString, QString>> namespaces)
{
    TXmlDocument document = node.OwnerDocument();
    for (const auto& [prefix, namespaceUri] : namespaces)
        document.AddSelectionNamespace(prefix, namespaceUri);
}
