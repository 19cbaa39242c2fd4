#pragma once

#include "filing/document/TPageBrowser.h"

class TPerfectWebBrowser;

// The program's browser control as the browser of a generated page. The
// control must outlive the adapter.
class TWebPageBrowser : public TPageBrowser
{
public:
    explicit TWebPageBrowser(TPerfectWebBrowser& browser);
    ~TWebPageBrowser() override;

    TPerfectWebBrowser& Control() const { return FBrowser; }

    void NavigateTo(const QString& url) override;
    void GoToAnchor(const QString& name) override;
    bool HasHistory() const override;
    void ClearHistory() override;
    void Print(bool withDialog, const QString& header, const QString& footer) override;
    void CopyText(const QString& text) override;
    void OpenExternal(const QString& url) override;
    QWidget* Window() const override;

private:
    TPerfectWebBrowser& FBrowser;
};
