/*
 * Leads navigation through one path: link clicks and NavigateTo meet in Navigate, where
 * BeforeNavigate asks the owner and Open then chooses between an anchor, the desktop and the
 * control itself. An address the owner changed returns later as a posted event and takes the same
 * path again. Showing a page through Open or LoadHtml ends in DocumentComplete, which sets the
 * FHasDocument flag that anchors, the find dialog and the travel log depend on. Keys pass the lock
 * check, then the owner's handler, then the page commands, and last QTextBrowser.
 */
#include "ui/html/TPerfectWebBrowser.h"

#include "foundation/log/TPureLog.h"
#include "foundation/object/GuardedCall.h"
#include "ui/dialogs/TBrowserFindDialog.h"
#include "ui/html/TBrowserPrinter.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// QEvent::User is 1000, so the event has the number 2047; other custom events sent to this widget
// must not use it.
const QEvent::Type RedirectEvent = static_cast<QEvent::Type>(QEvent::User + TPerfectWebBrowser::RedirectMessage);

bool IsDesktopScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

bool IsAnchorOfPage(const QUrl& url)
{
    // "#top" qualifies, while "page.html#top" has a path and is treated as another page.
    return url.isRelative() && url.path().isEmpty() && url.hasFragment();
}

// Keys the page keeps for itself: the form's focus moves and default button
// must not act on them while the page has the focus.
bool IsPageKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

QString HandlerSender()
{
    return QStringLiteral("TPerfectWebBrowser");
}

bool IsCtrl(const QKeyEvent& key, Qt::Key letter)
{
    // Other modifiers are not excluded, so Ctrl+Shift+P counts as Ctrl+P as well.
    return key.key() == letter && key.modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

bool TIETravelLog::Connect(QWidget* browser)
{
    auto* webBrowser = qobject_cast<TPerfectWebBrowser*>(browser);
    // A failed call also drops the earlier connection, after which Clear does nothing. The
    // QPointer does the same once the browser is destroyed.
    FBrowser = webBrowser && webBrowser->HasDocument() ? webBrowser : nullptr;
    return FBrowser != nullptr;
}

void TIETravelLog::Clear()
{
    if (FBrowser)
        FBrowser->clearHistory();
}

TPerfectWebBrowser::TPerfectWebBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // With link opening off, QTextBrowser only emits anchorClicked; otherwise it would follow the
    // link itself, past the owner and the checks in Open.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Not a tab stop of its form; a click or the owner gives it the focus.
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        GuardedCall(HandlerSender(), [&] {
            Navigate(url, TNavigationOrigin::Page);
        });
    });
}

TPerfectWebBrowser::~TPerfectWebBrowser() = default;

QMenu* TPerfectWebBrowser::PopupMenu() const
{
    return FPopupMenu;
}

void TPerfectWebBrowser::SetPopupMenu(QMenu* menu)
{
    FPopupMenu = menu;
}

void TPerfectWebBrowser::NavigateTo(const QUrl& url)
{
    // The Program origin is what lets Open load an address into the control; the owner is still
    // asked first.
    Navigate(url, TNavigationOrigin::Program);
}

void TPerfectWebBrowser::NavigateBack()
{
    // Goes straight to the history of QTextBrowser, so neither OnBeforeNavigate2 nor
    // OnDocumentComplete is called here.
    backward();
}

void TPerfectWebBrowser::GoToAnchor(const QString& name)
{
    if (FHasDocument)
        scrollToAnchor(name);
}

void TPerfectWebBrowser::LoadHtml(const QString& text)
{
    setHtml(text);
    // A text has no address of its own, so the owner receives an empty one.
    DocumentComplete(QUrl());
}

void TPerfectWebBrowser::PrintDocument(bool withDialog, const QString& header, const QString& footer)
{
    QPrinter printer;
    if (withDialog) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    PrintTo(printer, header, footer);
}

void TPerfectWebBrowser::PrintTo(QPrinter& printer, const QString& header, const QString& footer)
{
    const TBrowserPrinter::TPageTexts texts{documentTitle(), source().toString(), QDateTime::currentDateTime()};
    TBrowserPrinter(header, footer, texts).Print(*document(), printer);
}

void TPerfectWebBrowser::SelectAll()
{
    selectAll();
}

void TPerfectWebBrowser::CopyToClipboard()
{
    copy();
}

void TPerfectWebBrowser::ShowFindDialog()
{
    if (!FHasDocument)
        return;
    // Created at first use and then shown again; if the dialog has been destroyed, the QPointer is
    // null and a new one is made.
    if (!FFindDialog)
        FFindDialog = new TBrowserFindDialog(this);
    FFindDialog->show();
    FFindDialog->raise();
    FFindDialog->activateWindow();
}

bool TPerfectWebBrowser::event(QEvent* event)
{
    if (event->type() == RedirectEvent) {
        GuardedCall(HandlerSender(), [&] {
            // The field is emptied before navigating because the owner is asked again and may
            // store another redirect in it. The handler must let its own target through unchanged,
            // or each round posts a further event.
            NavigateTo(std::exchange(FRedirectUrl, QUrl()));
        });
        return true;
    }
    return QTextBrowser::event(event);
}

void TPerfectWebBrowser::keyPressEvent(QKeyEvent* event)
{
    // The lock gives the starting value only; the owner's handler may swallow an allowed key or
    // release a locked one.
    bool swallow = IsLockedKey(*event);
    GuardedCall(HandlerSender(), [&] {
        if (OnTranslateAccelerator)
            OnTranslateAccelerator(*event, swallow);
        if (!swallow && !RunPageKey(*event))
            QTextBrowser::keyPressEvent(event);
    });
    // Page keys are accepted even when nothing used them, since an ignored key event goes on to
    // the parent widget.
    if (swallow || IsPageKey(*event))
        event->accept();
}

void TPerfectWebBrowser::contextMenuEvent(QContextMenuEvent* event)
{
    if (FDocumentPopupMenuEnabled)
        QTextBrowser::contextMenuEvent(event);
    else if (FPopupMenu)
        FPopupMenu->popup(event->globalPos());
}

void TPerfectWebBrowser::Navigate(const QUrl& url, TNavigationOrigin origin)
{
    if (BeforeNavigate(url))
        Open(url, origin);
}

bool TPerfectWebBrowser::BeforeNavigate(const QUrl& url)
{
    if (!OnBeforeNavigate2)
        return true;
    // The handler works on a copy, so that the comparison below can tell a changed address.
    // Cancelling wins over a change.
    QUrl target = url;
    bool cancel = false;
    OnBeforeNavigate2(target, cancel);
    if (cancel)
        return false;
    if (target == url)
        return true;
    FRedirectUrl = target;
    // Posted, so the new navigation starts from the event loop and not inside the click or call
    // still running. The event queue takes ownership of the event.
    QCoreApplication::postEvent(this, new QEvent(RedirectEvent));
    return false;
}

void TPerfectWebBrowser::Open(const QUrl& url, TNavigationOrigin origin)
{
    // Tested first, because a bare fragment has no scheme and would otherwise be loaded as a page
    // or refused.
    if (IsAnchorOfPage(url)) {
        GoToAnchor(url.fragment());
    } else if (IsDesktopScheme(url)) {
        QDesktopServices::openUrl(url);
    } else if (origin == TNavigationOrigin::Program) {
        setSource(url);
        DocumentComplete(source());
    } else {
        AppLog()->WarningFmt(QStringLiteral("Link \"%s\" of the page \"%s\" refused: only http, https and mailto links are opened"),
                             url.toString(), source().toString());
    }
}

void TPerfectWebBrowser::DocumentComplete(const QUrl& url)
{
    // Must precede Connect, which accepts only a browser that has a document. The owner's handler
    // comes last and can already clear the travel log.
    FHasDocument = true;
    FTravelLog.Connect(this);
    if (OnDocumentComplete)
        OnDocumentComplete(url);
}

bool TPerfectWebBrowser::IsLockedKey(const QKeyEvent& key) const
{
    // By default only baEnter and baBackspace are set, 0x03 together, so Ctrl+P, which tests 0x04,
    // is locked, as are F5, Ctrl+N and Ctrl+F. Keys not named here are never locked.
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !FAccelerators.testFlag(baEnter);
    case Qt::Key_Backspace:
        return !FAccelerators.testFlag(baBackspace);
    case Qt::Key_F5:
        return !FAccelerators.testFlag(baF5);
    default:
        break;
    }
    return (IsCtrl(key, Qt::Key_P) && !FAccelerators.testFlag(baCtrlP)) ||
           (IsCtrl(key, Qt::Key_N) && !FAccelerators.testFlag(baCtrlN)) ||
           (IsCtrl(key, Qt::Key_F) && !FAccelerators.testFlag(baCtrlF));
}

bool TPerfectWebBrowser::RunPageKey(const QKeyEvent& key)
{
    // Reached only for keys that were not swallowed, so the accelerators are not checked again. F5
    // without a source address falls through to the default handling.
    if (key.key() == Qt::Key_Backspace)
        NavigateBack();
    else if (key.key() == Qt::Key_F5 && !source().isEmpty())
        reload();
    else if (IsCtrl(key, Qt::Key_P))
        PrintDocument(true, QString(), QString());
    else if (IsCtrl(key, Qt::Key_F))
        ShowFindDialog();
    else
        return false;
    return true;
}
