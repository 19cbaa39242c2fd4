/*
 * Lays out a tool bar above a browser and fills the bar from one set of kind tools at a time.
 * InsertTools merges the set's images and actions, and RemoveTools, which the destructor also
 * calls, takes them out again. The wait panel lies over the browser outside the layout, so its
 * size is set by hand.
 */
#include "filing/editor/TPageFrame.h"

#include "filing/editor/TKindTools.h"
#include "filing/editor/TWebPageBrowser.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

TPageFrame::TPageFrame(const QString& placeholder, int buttonWidth, const QString& waitText, QWidget* parent)
    : QWidget(parent),
      FToolBar(new QToolBar(this)),
      FBrowser(new TPerfectWebBrowser(this)),
      FWaitPanel(new QWidget(FBrowser)),
      FPopupMenu(new QMenu(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FToolBar->setFixedHeight(28);
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // With a buttonWidth of 100 the style sheet asks for at least 92 px.
    FToolBar->setStyleSheet(QStringLiteral("QToolButton { min-width: %1px; }").arg(buttonWidth - 8));
    // The hidden action marks the place where the tools' actions are merged in.
    FToolBar->addAction(placeholder)->setVisible(false);
    layout->addWidget(FToolBar);
    layout->addWidget(FBrowser, 1);

    FBrowser->SetDocumentPopupMenuEnabled(false);
    // The text after the tab is only displayed as a shortcut; the action itself registers no key.
    QAction* copy = FPopupMenu->addAction(QStringLiteral("Kopírovat\tCtrl+C"));
    copy->setObjectName(QStringLiteral("pmCopy"));
    connect(copy, &QAction::triggered, FBrowser, &TPerfectWebBrowser::CopyToClipboard);
    FBrowser->SetPopupMenu(FPopupMenu);
    FPageBrowser = std::make_unique<TWebPageBrowser>(*FBrowser);

    // Without a background of its own the panel would let the page show through.
    FWaitPanel->setAutoFillBackground(true);
    auto* waitLayout = new QVBoxLayout(FWaitPanel);
    waitLayout->addWidget(new QLabel(waitText, FWaitPanel), 0, Qt::AlignCenter);
    FWaitPanel->hide();
}

TPageFrame::~TPageFrame()
{
    RemoveTools();
}

void TPageFrame::InsertTools(PureRef<TKindTools> tools)
{
    // An earlier set must leave the bar before its reference is replaced, or its actions would
    // stay merged.
    RemoveTools();
    FTools = std::move(tools);
    FTools->Tools().AddImagesTo(&FImages);
    FTools->Tools().MergeIntoToolBar(FToolBar);
}

void TPageFrame::RemoveTools()
{
    if (!FTools)
        return;
    FTools->Tools().UnmergeFromToolBar(FToolBar);
    FTools->Tools().RemoveImagesFrom(&FImages);
    FTools = nullptr;
}

void TPageFrame::SetWaiting(bool waiting)
{
    FWaitPanel->setGeometry(FBrowser->rect());
    FWaitPanel->setVisible(waiting);
    if (waiting)
        FWaitPanel->raise();
}

void TPageFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout sizes the browser but not the panel, which has to follow it here.
    FWaitPanel->setGeometry(FBrowser->rect());
}
