#pragma once

#include <QFlags>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <cstdint>
#include <functional>

class QMenu;
class QPrinter;
class TBrowserFindDialog;
class TPerfectWebBrowser;

// Keys the page may act on; the others are swallowed.
enum TBrowserAccelerator : std::uint8_t {
    baEnter = 0x01,
    baBackspace = 0x02,
    baCtrlP = 0x04,
    baCtrlN = 0x08,
    baCtrlF = 0x10,
    baF5 = 0x20,
};
Q_DECLARE_FLAGS(TBrowserAccelerators, TBrowserAccelerator)
Q_DECLARE_OPERATORS_FOR_FLAGS(TBrowserAccelerators)

// Empties the back and forward history of the browser it is connected to.
class TIETravelLog
{
public:
    // False when the widget is not a browser or shows no document yet.
    bool Connect(QWidget* browser);
    void Clear();

private:
    QPointer<TPerfectWebBrowser> FBrowser;
};

// The program's HTML viewer: pages the program wrote, texts shown as pages,
// printing, searching and copying. It behaves like a plain control of its
// form: the keys a page uses never reach the form's default button or focus
// chain, and page keys that would reload, print or search can be locked.
//
// Links clicked in a page first go to OnBeforeNavigate2, through which the
// owner routes its own links. What the owner lets through stays in the page
// when it is an anchor of the page, goes to the desktop for http, https and
// mailto, and is refused otherwise: pages may show text that came from
// outside, so their links never open local files or other programs.
class TPerfectWebBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    // The owner may cancel a navigation or change its address; a changed
    // address is navigated to instead, after the current event.
    using TBeforeNavigateEvent = std::function<void(QUrl& url, bool& cancel)>;
    using TDocumentCompleteEvent = std::function<void(const QUrl& url)>;
    // Receives each page key with the decision to swallow it and may change it.
    using TTranslateAcceleratorEvent = std::function<void(const QKeyEvent& key, bool& swallow)>;

    static constexpr int RedirectMessage = 1047;

    explicit TPerfectWebBrowser(QWidget* parent = nullptr);
    ~TPerfectWebBrowser() override;

    bool DocumentPopupMenuEnabled() const { return FDocumentPopupMenuEnabled; }
    void SetDocumentPopupMenuEnabled(bool enabled) { FDocumentPopupMenuEnabled = enabled; }
    // Shown in place of the page's own menu when that is off; not owned.
    QMenu* PopupMenu() const;
    void SetPopupMenu(QMenu* menu);
    TBrowserAccelerators Accelerators() const { return FAccelerators; }
    void SetAccelerators(TBrowserAccelerators accelerators) { FAccelerators = accelerators; }

    TBeforeNavigateEvent OnBeforeNavigate2;
    TDocumentCompleteEvent OnDocumentComplete;
    TTranslateAcceleratorEvent OnTranslateAccelerator;

    // Local pages (files, resources) are shown in the control; http, https and
    // mailto addresses open on the desktop.
    void NavigateTo(const QUrl& url);
    void NavigateBack();
    void GoToAnchor(const QString& name);
    // Shows an HTML text as the page.
    void LoadHtml(const QString& text);
    bool HasDocument() const { return FHasDocument; }

    // Header and footer use the page-setup codes of TBrowserPrinter.
    void PrintDocument(bool withDialog, const QString& header, const QString& footer);
    void PrintTo(QPrinter& printer, const QString& header, const QString& footer);
    void SelectAll();
    void CopyToClipboard();
    void ShowFindDialog();

    TIETravelLog& TravelLog() { return FTravelLog; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class TNavigationOrigin : std::uint8_t { Program, Page };

    void Navigate(const QUrl& url, TNavigationOrigin origin);
    // False when the owner cancelled or redirected the navigation.
    bool BeforeNavigate(const QUrl& url);
    void Open(const QUrl& url, TNavigationOrigin origin);
    void DocumentComplete(const QUrl& url);
    bool IsLockedKey(const QKeyEvent& key) const;
    // Runs an allowed page key; false when the page's default handling applies.
    bool RunPageKey(const QKeyEvent& key);

    bool FDocumentPopupMenuEnabled = true;
    QPointer<QMenu> FPopupMenu;
    TBrowserAccelerators FAccelerators = baEnter | baBackspace;
    bool FHasDocument = false;
    QUrl FRedirectUrl;
    TIETravelLog FTravelLog;
    QPointer<TBrowserFindDialog> FFindDialog;
};
