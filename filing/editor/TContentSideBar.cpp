/*
 * Puts the contents tree into a collapsible side bar and passes its callbacks on with the bar as
 * sender. Attach gives the tree its document and fills the pop-up menu from the tools; Detach
 * undoes both. It has to run before another Attach, because only the latest tools are remembered
 * for taking their items out of the menu.
 */
#include "filing/editor/TContentSideBar.h"

#include "filing/editor/TContentFrame.h"
#include "filing/editor/TKindTools.h"
#include "ui/controls/TAngleLabel.h"
#include "ui/windows/TPerfectPanel.h"

#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

TContentSideBar::TContentSideBar(QWidget* parent)
    : TSideBar(parent, alLeft), FFrame(new TContentFrame), FPopupMenu(new QMenu(this))
{
    TitleCaption()->SetText(QStringLiteral("Obsah"));
    TitleCaption()->SetAngle(270);
    SetCollapsedHint(QStringLiteral("Zobrazit obsah dokumentu (Ctrl+O)"));
    FPopupMenu->addAction(QStringLiteral("KindTools:ContentPopupMenu"))->setVisible(false);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FFrame);
    // The tree starts disabled and becomes usable when ExpandedChanging reports the bar opening.
    FFrame->setEnabled(false);
    FFrame->Tree().setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&FFrame->Tree(), &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // A scroll area reports the position relative to its viewport, so the viewport does the
        // mapping.
        FPopupMenu->popup(FFrame->Tree().viewport()->mapToGlobal(position));
    });
    FFrame->OnLocationChange = [this](TContentFrame*) {
        if (OnLocationChange)
            OnLocationChange(this);
    };
    FFrame->OnGoToPage = [this](TContentFrame*, bool focusFirst) {
        if (OnGoToPage)
            OnGoToPage(this, focusFirst);
    };
}

TContentSideBar::~TContentSideBar() = default;

void TContentSideBar::Attach(TDocument* document, TKindTools* tools)
{
    FFrame->SetDocument(document);
    FTools = tools;
    const bool anyItem = FTools && FTools->Tools().MergeIntoMenu(FPopupMenu);
    // Without any merged item the tree asks for no menu, so an empty one never pops up.
    FFrame->Tree().setContextMenuPolicy(anyItem ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void TContentSideBar::Detach()
{
    FFrame->SetDocument(nullptr);
    if (FTools)
        FTools->Tools().UnmergeFromMenu(FPopupMenu);
    FTools = nullptr;
}

void TContentSideBar::ShowLocation(YLocation* location)
{
    FFrame->ShowLocation(location);
}

YLocation* TContentSideBar::Location() const
{
    return FFrame->Location();
}

void TContentSideBar::FocusTree()
{
    FFrame->Tree().setFocus();
}

void TContentSideBar::ExpandedChanging(bool newState)
{
    TSideBar::ExpandedChanging(newState);
    FFrame->setEnabled(newState);
}
