/*
 * Shows a local page in a browser that fills a modal window. The page is loaded at the first
 * showing, and Enter or Escape closes the window whether the browser or the window itself has the
 * keyboard.
 */
#include "shell/dialogs/THistoryListDlg.h"

#include "ui/dialogs/VexDialogs.h"
#include "ui/html/TPerfectWebBrowser.h"
#include "ui/windows/TBaseForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

THistoryListDlg::THistoryListDlg(const QString& fileName, QWidget* parent)
    : TPerfectForm(parent), FBrowser(new TPerfectWebBrowser(this)), FFileName(fileName)
{
    setWindowTitle(QStringLiteral("Novinky podle verze"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBrowser);
    FBrowser->SetDocumentPopupMenuEnabled(false);
    FBrowser->OnDocumentComplete = [this](const QUrl&) { FBrowser->setFocus(); };
    // The browser takes the focus once the page is loaded, so the closing keys have to be caught
    // here as well as in keyPressEvent.
    FBrowser->OnTranslateAccelerator = [this](const QKeyEvent& key, bool& swallow) {
        if (ClosesWindow(key)) {
            swallow = true;
            SetModalResult(mrCancel);
        }
    };
}

QSize THistoryListDlg::SizeOn(const QSize& monitor)
{
    // A 1920 by 1080 monitor gives the full 1000 by 800; one of 1100 by 900 gives 900 by 700.
    return {std::min(monitor.width() - 200, 1000), std::min(monitor.height() - 200, 800)};
}

bool THistoryListDlg::ClosesWindow(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Escape;
}

void THistoryListDlg::showEvent(QShowEvent* event)
{
    TPerfectForm::showEvent(event);
    // A later showing keeps the loaded page and the window's present size.
    if (FBrowser->HasDocument())
        return;
    const QScreen* monitor = screen() ? screen() : QGuiApplication::primaryScreen();
    resize(SizeOn(monitor->size()));
    FBrowser->NavigateTo(QUrl::fromLocalFile(FFileName));
}

void THistoryListDlg::keyPressEvent(QKeyEvent* event)
{
    if (ClosesWindow(*event))
        SetModalResult(mrCancel);
    else
        TPerfectForm::keyPressEvent(event);
}

void ShowReleaseNotes(const QString& caption, const QString& fileName)
{
    // Checked before the window is built, so a missing file gives a message instead of an empty
    // window.
    if (!QFileInfo(fileName).isFile()) {
        ShowMessageBox(QStringLiteral("Soubor s popisem novinek nebyl nalezen."), 0);
        return;
    }
    THistoryListDlg dialog(fileName, QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.ShowModal();
}
