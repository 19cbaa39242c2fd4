/*
 * Shows a presenter's page in an embedded browser and decides what happens to every address the
 * user follows. SetPresenter attaches the frame to its presenter; ShowPage then fetches the page,
 * keeps its link handler and loads the text either as HTML or as escaped XML. Navigation comes
 * back through BrowserBeforeNavigate2, which uses the handler of the page last shown. The frame
 * and the presenter refer to each other, so the link is undone whenever either side is replaced or
 * destroyed.
 */
#include "jmhz/widgets/JehlaBrowserFrame.h"

#include "foundation/object/Exception.h"
#include "jmhz/JehlaPagePresenters.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QRegularExpression>
#include <QVBoxLayout>

// The browser reads a style sheet wrapped in an HTML comment as a comment,
// so the wrapper is taken off. Outside texts are escaped in the pages and
// cannot form a style element.
QString JehlaShownHtml(QString html)
{
    // The lazy middle group stops at the first comment end that is followed by the closing tag, so
    // two style sheets in one page are unwrapped separately. The dot must match line breaks
    // because a sheet usually spans several lines.
    static const QRegularExpression wrapped(QStringLiteral("(<style[^>]*>)\\s*<!--(.*?)-->\\s*(</style>)"),
                                            QRegularExpression::DotMatchesEverythingOption
                                                | QRegularExpression::CaseInsensitiveOption);
    return html.replace(wrapped, QStringLiteral("\\1\\2\\3"));
}

// The two actions are created from the popup menu, so the menu must stay declared before them in
// the class.
TJehlaBrowserFrame::TJehlaBrowserFrame(QObject* owner)
    : TBaseFrame(owner), FBrowser(new TPerfectWebBrowser(this)), FPopupMenu(new QMenu(this)),
      FCopyMenuItem(FPopupMenu->addAction(QStringLiteral("Kopírovat"))),
      FFindMenuItem(FPopupMenu->addAction(QStringLiteral("Hledat text...")))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    FBrowser->setObjectName(QStringLiteral("Browser"));
    FBrowser->SetDocumentPopupMenuEnabled(false);
    FBrowser->SetPopupMenu(FPopupMenu);
    // Ctrl+F is added to the accelerators the browser already has, which stay in force.
    FBrowser->SetAccelerators(FBrowser->Accelerators() | baCtrlF);
    FBrowser->OnBeforeNavigate2 = [this](QUrl& url, bool& cancel) { BrowserBeforeNavigate2(url, cancel); };
    FCopyMenuItem->setObjectName(QStringLiteral("CopyMenuItem"));
    FCopyMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    FFindMenuItem->setObjectName(QStringLiteral("FindMenuItem"));
    FFindMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    for (QAction* item : {FCopyMenuItem, FFindMenuItem}) {
        // The shortcuts work only while the focus is in this frame or a child of it, so several
        // frames in one window do not compete for the same keys. For this the actions must also be
        // added to the frame itself, not just to the menu.
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(item);
    }
    connect(FCopyMenuItem, &QAction::triggered, FBrowser, &TPerfectWebBrowser::CopyToClipboard);
    connect(FFindMenuItem, &QAction::triggered, FBrowser, &TPerfectWebBrowser::ShowFindDialog);
}

TJehlaBrowserFrame::~TJehlaBrowserFrame()
{
    // The callback captures this frame, so it is cleared before the frame's members go; the
    // presenter is then detached so that it keeps no pointer to a destroyed view.
    FBrowser->OnBeforeNavigate2 = nullptr;
    if (FPresenter)
        FPresenter->Attach(nullptr);
}

void TJehlaBrowserFrame::SetPresenter(PureRef<YJehlaBrowserPresenter> presenter)
{
    if (FPresenter)
        FPresenter->Attach(nullptr);
    // The member is set before attaching, because attaching leads to ShowPage, which reads it.
    FPresenter = std::move(presenter);
    if (FPresenter)
        FPresenter->Attach(this);
}

void TJehlaBrowserFrame::ShowPage()
{
    if (!FPresenter)
        throw EPureError(QStringLiteral("The frame has no presenter to show."));
    TJehlaBrowserPage page;
    FPresenter->GetPage(page);
    // Replaced with every page, even by an empty handler, so a link never reaches the handler of
    // an earlier page.
    FLinkHandler = page.LinkHandler;
    // The authority's answers and the report are shown as escaped text in a
    // fixed-width font: markup in them must never be rendered.
    if (page.Extension == QLatin1StringView(".xml"))
        FBrowser->LoadHtml(QStringLiteral("<html><body><pre>") + JehlaIndentedXml(page.Html).toHtmlEscaped()
                           + QStringLiteral("</pre></body></html>"));
    else
        FBrowser->LoadHtml(JehlaShownHtml(page.Html));
}

void TJehlaBrowserFrame::BrowserBeforeNavigate2(QUrl& url, bool& cancel)
{
    const QString address = url.toString();
    // The part before the first colon: "link:12" gives "link". An address without a colon comes
    // back whole, so "#top" matches no scheme and reaches the last test, which lets it through as
    // a jump within the page.
    const QString scheme = address.section(u':', 0, 0);
    if (scheme == QLatin1StringView("link")) {
        cancel = true;
        // The handler gets the whole address, "link:" included. Without a handler the click does
        // nothing, as the navigation is already cancelled.
        if (FLinkHandler)
            FLinkHandler(address);
    } else if (scheme == QLatin1StringView("http") || scheme == QLatin1StringView("https")) {
        cancel = true;
        QDesktopServices::openUrl(url);
    } else if (!address.startsWith(u'#')) {
        // Pages carry text from outside: no other address is followed.
        cancel = true;
    }
}
