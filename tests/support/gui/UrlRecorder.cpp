/*
 * Routes "file" URLs to the slot Open, which QDesktopServices finds by name, until the recorder is
 * destroyed.
 */
#include "tests/support/gui/UrlRecorder.h"

#include <QDesktopServices>

TUrlRecorder::TUrlRecorder()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
}

TUrlRecorder::~TUrlRecorder()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TUrlRecorder::Open(const QUrl& url)
{
    Opened.append(url);
}
