/*
 * Splits a URL or a bare path into protocol, host, port, path, document and bookmark, all within
 * the constructor.
 */
#include "channels/inet/TUri.h"

TUri::TUri(const QString& text) : Uri(text)
{
    // An empty text leaves Path empty too; any other text gives at least "/".
    if (text.isEmpty())
        return;
    QString rest = text;
    rest.replace(u'\\', u'/');
    const qsizetype scheme = rest.indexOf(QStringLiteral("://"));
    if (scheme >= 0) {
        Protocol = rest.left(scheme);
        rest = rest.mid(scheme + 3);
        const qsizetype slash = rest.indexOf(u'/');
        const QString hostPart = slash >= 0 ? rest.left(slash) : rest;
        rest = slash >= 0 ? rest.mid(slash + 1) : QString();
        const qsizetype colon = hostPart.indexOf(u':');
        Host = colon >= 0 ? hostPart.left(colon) : hostPart;
        Port = colon >= 0 ? hostPart.mid(colon + 1) : QString();
    }
    const qsizetype lastSlash = rest.lastIndexOf(u'/');
    Path = rest.left(lastSlash + 1);
    const QString document = rest.mid(lastSlash + 1);
    if (!Path.startsWith(u'/'))
        Path.prepend(u'/');
    const qsizetype hash = document.indexOf(u'#');
    Document = hash >= 0 ? document.left(hash) : document;
    Bookmark = hash >= 0 ? document.mid(hash + 1) : QString();
}
