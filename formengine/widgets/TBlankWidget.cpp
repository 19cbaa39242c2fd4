/*
 * Wraps the scrolling box widget of a form page in a plain frame and answers questions about focus
 * and selection by asking the page's box, which holds that state; only visibility and scrolling go
 * to the box widget.
 */
#include "formengine/widgets/TBlankWidget.h"

#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"

#include <QScrollBar>
#include <QVBoxLayout>

TBlankWidget::TBlankWidget(TBlank& page, QWidget* parent)
    : QWidget(parent), FPage(page), FBoxWidget(CreateBlankWidgets(page.Box(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBoxWidget);
    if (!page.SmoothTracking()) {
        FBoxWidget->horizontalScrollBar()->setTracking(false);
        FBoxWidget->verticalScrollBar()->setTracking(false);
    }
}

bool TBlankWidget::IsFocused() const
{
    return FPage.Box().IsBoxFocused();
}

void TBlankWidget::FocusSelected(bool firstFocusable)
{
    FPage.Box().FocusSelected(firstFocusable);
}

bool TBlankWidget::IsSelectedVisible(bool fully) const
{
    TBlankItem* selected = FPage.Box().Selected();
    // With nothing selected the answer is false, whatever the value of fully.
    return selected && FBoxWidget->IsShownInAllContainers(fully, selected);
}

void TBlankWidget::ScrollSelectedIntoView()
{
    if (TBlankItem* selected = FPage.Box().Selected())
        FBoxWidget->ScrollIntoViewAll(selected);
}
