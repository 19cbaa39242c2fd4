#pragma once

#include <QString>
#include <functional>

class QWidget;

// What a generated page needs of the browser that shows it; the editor's
// windows give it their browser control. The page sets the two events while
// it is bound to the browser.
class TPageBrowser
{
public:
    virtual ~TPageBrowser() = default;

    // A link of the page was clicked: the page may change the address or
    // cancel the navigation.
    std::function<void(QString& url, bool& cancel)> OnBeforeNavigate;
    // A document is shown.
    std::function<void(const QString& url)> OnDocumentComplete;

    // Shows a local file ("file:///...", optionally with "#anchor").
    virtual void NavigateTo(const QString& url) = 0;
    virtual void GoToAnchor(const QString& name) = 0;
    // Whether the back or forward history holds entries.
    virtual bool HasHistory() const = 0;
    virtual void ClearHistory() = 0;
    // Header and footer in the page-setup codes ("&p", "&P", "&b" ...).
    virtual void Print(bool withDialog, const QString& header, const QString& footer) = 0;
    // Puts a text on the clipboard.
    virtual void CopyText(const QString& text) = 0;
    // Opens an http or https address in the desktop's browser.
    virtual void OpenExternal(const QString& url) = 0;
    // The window over which the page's dialogs open; nil for none.
    virtual QWidget* Window() const = 0;
};
