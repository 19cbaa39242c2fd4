/*
 * Hosts a page's box widget, filling the whole area without margins, and passes questions about
 * focus and selection to the page's box or its widget.
 */
#include "formengine/widgets/TBlankFrame.h"

#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"

#include <QScrollBar>
#include <QVBoxLayout>

TBlankFrame::TBlankFrame(TBlank& page, QWidget* parent)
    : QWidget(parent), FPage(page), FBoxWidget(CreateBlankWidgets(page.Box(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBoxWidget);
    if (!page.SmoothTracking()) {
        // Without tracking the content moves when the slider is released, not during the drag.
        FBoxWidget->horizontalScrollBar()->setTracking(false);
        FBoxWidget->verticalScrollBar()->setTracking(false);
    }
}

bool TBlankFrame::IsFocused() const
{
    return FPage.Box().IsBoxFocused();
}

void TBlankFrame::FocusSelected(bool firstFocusable)
{
    FPage.Box().FocusSelected(firstFocusable);
}

bool TBlankFrame::IsSelectedVisible(bool fully) const
{
    TBlankItem* selected = FPage.Box().Selected();
    // With nothing selected the answer is false, whatever the value of fully.
    return selected && FBoxWidget->IsShownInAllContainers(fully, selected);
}

void TBlankFrame::ScrollSelectedIntoView()
{
    if (TBlankItem* selected = FPage.Box().Selected())
        FBoxWidget->ScrollIntoViewAll(selected);
}
