/*
 * Shows a page in an embedded browser and prints it from there. The constructor binds the browser
 * and the navigation callback to the page, the first paint starts the loading, and the callback
 * then enables printing. The page outlives the dialog, so the destructor has to undo both
 * bindings.
 */
#include "filing/editor/printing/TPagePreviewDlg.h"

#include "filing/document/TActivePage.h"
#include "filing/editor/TWebPageBrowser.h"
#include "ui/controls/WaitCursor.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QSize PreferredClientSize(785, 1050);
// Kept free around the window on a small screen.
constexpr int ScreenMargin = 20;

} // namespace

TPagePreviewDlg::TPagePreviewDlg(TActivePage& page, QWidget* parent)
    : TPerfectForm(parent), FPage(page), FWebBrowser(new TPerfectWebBrowser(this)),
      FBrowser(std::make_unique<TWebPageBrowser>(*FWebBrowser)), FPrint(new QPushButton(QStringLiteral("&Tisk"), this))
{
    setWindowTitle(QStringLiteral("Náhled tisku"));
    auto* close = new QPushButton(QStringLiteral("&Storno"), this);
    FPrint->setDefault(true);
    FPrint->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FPrint);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FWebBrowser, 1);
    layout->addLayout(buttons);
    connect(FPrint, &QPushButton::clicked, this, &TPagePreviewDlg::Print);
    connect(close, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

    QSize size = PreferredClientSize;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect workArea = screen->availableGeometry();
        // Each dimension is limited on its own: a work area of 1280 by 1000 gives a window of 785
        // by 980.
        size = size.boundedTo(workArea.size() - QSize(ScreenMargin, ScreenMargin));
        resize(size);
        // The centre of rect() is relative to the window, so the difference is its top left
        // corner; the size must be set before.
        move(workArea.center() - rect().center());
    } else {
        resize(size);
    }

    FPage.AttachBrowser(FBrowser.get());
    FPage.OnNavigated = [this](TActivePage*, const QString&) {
        FPrint->setEnabled(true);
        FPrint->setFocus();
    };
}

TPagePreviewDlg::~TPagePreviewDlg()
{
    // The callback captures this dialog and must not stay in the page. The browser is detached
    // while it still exists, since members are destroyed only after this body.
    FPage.OnNavigated = nullptr;
    FPage.DetachBrowser();
}

void TPagePreviewDlg::AfterFirstPaint()
{
    FPage.Show();
}

void TPagePreviewDlg::Print()
{
    {
        // The inner block ends the wait cursor's life before the dialog closes.
        const TWaitCursor waitCursor;
        FPage.Print(true);
    }
    SetModalResult(mrOk);
}

void ShowPagePreview(TActivePage& page)
{
    TPagePreviewDlg dialog(page);
    dialog.ShowModal();
}
