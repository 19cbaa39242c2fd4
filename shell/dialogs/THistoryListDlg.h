#pragma once

#include "ui/windows/TPerfectForm.h"

class QScreen;
class TPerfectWebBrowser;

// The release notes: the program's own HTML file in the browser, closed by
// Enter or Escape wherever the focus is.
class THistoryListDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit THistoryListDlg(const QString& fileName, QWidget* parent = nullptr);

    TPerfectWebBrowser* Browser() const { return FBrowser; }
    // The monitor's size less 200 pixels, at most 1000 by 800.
    static QSize SizeOn(const QSize& monitor);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool ClosesWindow(const QKeyEvent& key);

    TPerfectWebBrowser* FBrowser;
    const QString FFileName;
};

// Shows the file with the caption, or warns when there is no such file.
void ShowReleaseNotes(const QString& caption, const QString& fileName);
