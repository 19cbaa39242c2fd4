#pragma once

#include "shell/submission/TMessageDocumentFrameList.h"
#include "shell/submission/TMessagePresenter.h"
#include "ui/windows/TBaseFrame.h"

#include <QEvent>

class QFrame;
class QTabBar;
class TArtButton;
class THtmlLabel;
class TMenuMapper;
class TMessageButtonsFrame;

// Posted by a message frame to itself after a page was shown, so that the
// page loads its content once it has been painted.
inline constexpr QEvent::Type ActivatePageMessage = static_cast<QEvent::Type>(QEvent::User + 2269);

// Shows one message: the presenter's header between two columns of large
// buttons, a row of tabs with the primary button beside them, and the page
// of the selected tab below. The frame knows nothing but its presenter.
class TMessageFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TMessageFrame, TBaseFrame)
public:
    static constexpr int TabHeight = 25;

    // The header control is made with the transaction.
    TMessageFrame(PureRef<YMessagePresenter> presenter, QObject* owner, YDbaseTransaction* transaction);

    void AfterConstruction() override;

    // Everything again from the presenter; a page whose tab stays is kept.
    void Refresh();
    void UpdateTabs();
    // Nil hides the current page.
    void ShowTab(YMessageTab* tab);
    void SelectTab(YMessageTab* tab);
    void ActivateCurrent();

    const PureRef<YMessagePresenter>& GetPresenter() const { return FPresenter; }
    const PureRef<YImmutableMessageTabList>& GetTabs() const { return FTabs; }
    TMessageDocumentFrame* GetCurrentPage() const { return FCurrentPage; }
    const TMessageDocumentFrameList& GetPages() const { return FPages; }
    QWidget* GetHeaderControl() const { return FHeaderControl; }
    TMessageButtonsFrame* GetLeftButtons() const { return FLeftButtons; }
    TMessageButtonsFrame* GetRightButtons() const { return FRightButtons; }
    QTabBar* GetTabControl() const { return FTabControl; }
    TArtButton* GetPrimaryButton() const { return FPrimaryButton; }
    QWidget* GetContentPanel() const { return FContentPanel; }
    THtmlLabel* GetEmptyLabel() const { return FEmptyLabel; }
    // The top of the tab row.
    int TabRowTop() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void UpdatePrimaryButton();
    void UpdateEmptyInfo();
    void Layout();
    void LayoutPrimaryButton();
    void TabChanged(int index);
    void ButtonClick();
    void PrunePages();
    int IndexOfTab(YMessageTab* tab) const;

    const PureRef<YMessagePresenter> FPresenter;
    PureRef<YImmutableMessageTabList> FTabs;
    TMessageDocumentFrame* FCurrentPage = nullptr;
    QWidget* FHeaderControl;
    TMessageButtonsFrame* FLeftButtons;
    TMessageButtonsFrame* FRightButtons;
    QFrame* FTabLine;
    QTabBar* FTabControl;
    TArtButton* FPrimaryButton;
    QWidget* FContentPanel;
    THtmlLabel* FEmptyLabel;
    TMenuMapper* FMenuMapper;
    TMessageDocumentFrameList FPages;
};
