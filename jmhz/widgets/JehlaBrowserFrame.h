#pragma once

#include "jmhz/JehlaBrowserPresenter.h"
#include "ui/windows/TBaseFrame.h"

class QAction;
class QMenu;
class TPerfectWebBrowser;

// A tab of the JMHZ pages: the presenter's page in a browser that fills the
// frame, with copying and searching. A page's "link:" addresses go to its
// handler, http and https to the desktop, and every other address is refused.
// Raw XML pages are shown as indented text, never as markup.
class TJehlaBrowserFrame : public TBaseFrame, public YJehlaBrowserView
{
    Q_OBJECT
    PURE_CLASS(TJehlaBrowserFrame, TBaseFrame)
public:
    explicit TJehlaBrowserFrame(QObject* owner);
    ~TJehlaBrowserFrame() override;

    // The old presenter is detached, the new one attached, which shows its
    // page; nil shows nothing more.
    void SetPresenter(PureRef<YJehlaBrowserPresenter> presenter);
    // Requires a presenter.
    void ShowPage() override;

    TPerfectWebBrowser* Browser() const { return FBrowser; }
    QAction* CopyMenuItem() const { return FCopyMenuItem; }
    QAction* FindMenuItem() const { return FFindMenuItem; }

private:
    void BrowserBeforeNavigate2(QUrl& url, bool& cancel);

    TPerfectWebBrowser* FBrowser;
    QMenu* FPopupMenu;
    QAction* FCopyMenuItem;
    QAction* FFindMenuItem;
    PureRef<YJehlaBrowserPresenter> FPresenter;
    std::function<void(const QString& address)> FLinkHandler;
};

// The HTML of a page as the browser gets it: the page's style sheet taken
// out of the comment that hides it from other browsers.
QString JehlaShownHtml(QString html);
