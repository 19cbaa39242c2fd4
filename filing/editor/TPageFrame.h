#pragma once

#include "formengine/widgets/TTools.h"

#include <QWidget>
#include <memory>

class QLabel;
class QMenu;
class QToolBar;
class TKindTools;
class TPerfectWebBrowser;
class TWebPageBrowser;

// The common arrangement of the data-sentence and receipt tabs: a tool bar
// filled by a kind-tools instance of the frame's own, the browser with a
// copy menu, and a wait panel over it while the page is written.
class TPageFrame : public QWidget
{
    Q_OBJECT
public:
    TPageFrame(const QString& placeholder, int buttonWidth, const QString& waitText, QWidget* parent = nullptr);
    ~TPageFrame() override;

    QToolBar& ToolBar() const { return *FToolBar; }
    TPerfectWebBrowser& Browser() const { return *FBrowser; }
    QWidget& WaitPanel() const { return *FWaitPanel; }
    TKindTools* Tools() const { return FTools.get(); }
    TWebPageBrowser& PageBrowser() const { return *FPageBrowser; }

protected:
    // The tools fill the tool bar until RemoveTools.
    void InsertTools(PureRef<TKindTools> tools);
    void RemoveTools();
    void SetWaiting(bool waiting);

    void resizeEvent(QResizeEvent* event) override;

private:
    QToolBar* FToolBar;
    TPerfectWebBrowser* FBrowser;
    QWidget* FWaitPanel;
    QMenu* FPopupMenu;
    std::unique_ptr<TWebPageBrowser> FPageBrowser;
    TImageList FImages;
    PureRef<TKindTools> FTools;
};
