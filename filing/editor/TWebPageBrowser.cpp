/*
 * Adapts the web browser control to callers that deal in plain strings: addresses go down to the
 * control as URLs, and its navigation events come back through two callbacks. The constructor
 * hooks those events and the destructor releases them, so the control must outlive this object.
 */
#include "filing/editor/TWebPageBrowser.h"

#include "ui/html/TPerfectWebBrowser.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

TWebPageBrowser::TWebPageBrowser(TPerfectWebBrowser& browser) : FBrowser(browser)
{
    FBrowser.OnBeforeNavigate2 = [this](QUrl& url, bool& cancel) {
        if (!OnBeforeNavigate)
            return;
        const QString original = url.toString();
        QString link = original;
        OnBeforeNavigate(link, cancel);
        // Written back only when the handler changed the text; an untouched URL is spared the
        // round trip through a string.
        if (link != original)
            url = QUrl(link);
    };
    FBrowser.OnDocumentComplete = [this](const QUrl& url) {
        if (OnDocumentComplete)
            OnDocumentComplete(url.toString());
    };
}

TWebPageBrowser::~TWebPageBrowser()
{
    // Both handlers capture this object, and the control could otherwise call them after its end.
    FBrowser.OnBeforeNavigate2 = nullptr;
    FBrowser.OnDocumentComplete = nullptr;
}

void TWebPageBrowser::NavigateTo(const QString& url)
{
    FBrowser.NavigateTo(QUrl(url));
}

void TWebPageBrowser::GoToAnchor(const QString& name)
{
    FBrowser.GoToAnchor(name);
}

bool TWebPageBrowser::HasHistory() const
{
    return FBrowser.isBackwardAvailable() || FBrowser.isForwardAvailable();
}

void TWebPageBrowser::ClearHistory()
{
    FBrowser.TravelLog().Clear();
}

void TWebPageBrowser::Print(bool withDialog, const QString& header, const QString& footer)
{
    FBrowser.PrintDocument(withDialog, header, footer);
}

void TWebPageBrowser::CopyText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

void TWebPageBrowser::OpenExternal(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

QWidget* TWebPageBrowser::Window() const
{
    return &FBrowser;
}
