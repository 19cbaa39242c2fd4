#pragma once

#include <QString>

// The small URL reader of the internet settings: enough to find the host of
// a URL for the proxy bypass. A text without "://" is a path alone.
class TUri
{
public:
    TUri() = default;
    explicit TUri(const QString& text);

    QString Uri;
    QString Protocol;
    QString Host;
    QString Port;
    // Always begins with "/" and ends with the last "/" of the path.
    QString Path;
    QString Document;
    // What follows the first "#" of the document.
    QString Bookmark;
};
