#pragma once

#include "ui/windows/TPerfectForm.h"

#include <memory>

class QPushButton;
class TActivePage;
class TPerfectWebBrowser;
class TWebPageBrowser;

// "Náhled tisku": a written page in the browser, printed from there with its
// header and footer. "&Tisk" waits until the page has loaded.
class TPagePreviewDlg : public TPerfectForm
{
    Q_OBJECT
public:
    // The page is not owned; it is bound to the dialog's browser for the
    // dialog's life.
    explicit TPagePreviewDlg(TActivePage& page, QWidget* parent = nullptr);
    ~TPagePreviewDlg() override;

    TPerfectWebBrowser& WebBrowser() const { return *FWebBrowser; }
    QPushButton& PrintButton() const { return *FPrint; }

protected:
    // The page is shown once the window is on the screen.
    void AfterFirstPaint() override;

private:
    void Print();

    TActivePage& FPage;
    TPerfectWebBrowser* FWebBrowser;
    std::unique_ptr<TWebPageBrowser> FBrowser;
    QPushButton* FPrint;
};

// Shows the written page in the print preview, modally.
void ShowPagePreview(TActivePage& page);
