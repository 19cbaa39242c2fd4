/*
 * Shows a row frame whose children are of two kinds: windowed ones get widgets of their own,
 * graphic ones are painted here and get their mouse presses from here. ItemChanged copies the
 * frame's bounds and state to the widget and repaints it.
 */
#include "formengine/widgets/TBlankFrameWidget.h"

#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankCanvasDrawer.h"
#include "formengine/widgets/TBlankWidgets.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TBlankFrameWidget::TBlankFrameWidget(TBlankFrame& frame, QWidget* parent) : QWidget(parent), FFrame(&frame)
{
    setFocusPolicy(Qt::ClickFocus);
    frame.SetView(this);
    // Items without a window cannot repaint themselves, so a change in their appearance repaints
    // this widget.
    for (TBlankItem* child : frame.ChildItems())
        if (!child->IsWindowed())
            connect(child, &TBlankItem::AppearanceChanged, this, qOverload<>(&QWidget::update));
    CreateChildWidgets(frame, this);
    ItemChanged();
}

TBlankFrameWidget::~TBlankFrameWidget()
{
    // The pointer is null if the frame was destroyed first; otherwise the frame must not keep a
    // view that is gone.
    if (FFrame)
        FFrame->SetView(nullptr);
}

void TBlankFrameWidget::ItemChanged()
{
    setGeometry(FFrame->Bounds());
    setVisible(FFrame->IsVisible());
    setEnabled(FFrame->IsEnabled());
    update();
}

bool TBlankFrameWidget::FocusItem()
{
    setFocus(Qt::OtherFocusReason);
    return hasFocus();
}

void TBlankFrameWidget::ChildItemsAdded()
{
    CreateMissingChildWidgets(*FFrame, this);
}

void TBlankFrameWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The test below uses the region's bounding rectangle, so an item may pass it and still lie
    // outside the region; the clip holds back such drawing.
    painter.setClipRegion(event->region());
    TBlankCanvasDrawer drawer(painter);
    for (TBlankItem* child : FFrame->ChildItems()) {
        auto* graphic = qobject_cast<TBlankGraphicControl*>(child);
        if (!graphic || !graphic->Bounds().intersects(event->rect()))
            continue;
        // Items draw from their own top left corner. Each push needs its pop, or the next item
        // would be shifted.
        drawer.PushOrigin(child->Left(), child->Top());
        graphic->PrintTo(drawer);
        drawer.PopOrigin();
    }
}

void TBlankFrameWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QList<TBlankItem*> children = FFrame->ChildItems();
    // Children are painted first to last, so going backwards offers the press to the topmost item
    // first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* graphic = qobject_cast<TBlankGraphicControl*>(*it);
        if (graphic && graphic->IsVisible() && graphic->Bounds().contains(point) &&
            graphic->MouseDown(point - graphic->Bounds().topLeft(), event->button()))
            return;
    }
    FocusParentContainer(FFrame);
}

void TBlankFrameWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (TBlankBoxWidget* boxWidget = FindBoxWidget(FFrame))
        boxWidget->ShowContextMenu(FFrame, event->globalPos());
}
