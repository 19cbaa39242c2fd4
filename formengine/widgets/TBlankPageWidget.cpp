/*
 * Paints a page with its drawn items and deals with presses on it. Drawn items have no widgets, so
 * the page widget repaints when one changes and paints them in child order. A press is offered to
 * them from the top down, and one that none takes moves the focus to the page or the nearest
 * parent that accepts it.
 */
#include "formengine/widgets/TBlankPageWidget.h"

#include "formengine/TBlankContainer.h"
#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/widgets/TBlankCanvasDrawer.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TBlankPageWidget::TBlankPageWidget(TBlankPage& page, QWidget* parent) : QWidget(parent), FPage(&page)
{
    setFocusPolicy(Qt::ClickFocus);
    page.SetView(this);
    // Windowed children repaint themselves in their own widgets; the others rely on this one.
    for (TBlankItem* child : page.ChildItems())
        if (!child->IsWindowed())
            connect(child, &TBlankItem::AppearanceChanged, this, qOverload<>(&QWidget::update));
    ItemChanged();
}

TBlankPageWidget::~TBlankPageWidget()
{
    if (FPage)
        FPage->SetView(nullptr);
}

void TBlankPageWidget::ItemChanged()
{
    setVisible(FPage->IsVisible());
    update();
    // The shadow is painted around the page, on the box.
    if (parentWidget())
        parentWidget()->update();
}

bool TBlankPageWidget::FocusItem()
{
    setFocus(Qt::OtherFocusReason);
    return hasFocus();
}

void TBlankPageWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    TBlankCanvasDrawer drawer(painter);
    // A page whose brush is clNone gets no fill.
    if (FPage->Brush().Color() != clNone) {
        FPage->Brush().ApplyTo(drawer);
        drawer.FillRect(0, 0, width(), height());
    }
    for (TBlankItem* child : FPage->ChildItems()) {
        auto* graphic = qobject_cast<TBlankGraphicControl*>(child);
        if (!graphic || !graphic->Bounds().intersects(event->rect()))
            continue;
        // Moves the origin so that the item draws from its own corner: for an item at 30, 40 its
        // point 0, 0 lands there. Each push needs its pop, or the next item would be shifted too.
        drawer.PushOrigin(child->Left(), child->Top());
        graphic->PrintTo(drawer);
        drawer.PopOrigin();
    }
}

void TBlankPageWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QList<TBlankItem*> children = FPage->ChildItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* graphic = qobject_cast<TBlankGraphicControl*>(*it);
        if (!graphic || !graphic->IsVisible() || !graphic->Bounds().contains(point))
            continue;
        // The item gets the point in its own coordinates. When it declines, the press falls
        // through to the item beneath.
        if (graphic->MousePressed(point - graphic->Bounds().topLeft(), event->button()))
            return;
    }
    for (TBlankItem* item = FPage; item; item = item->ParentItem())
        if (item->View() && item->CanFocus() && item->View()->FocusItem())
            return;
    QWidget::mousePressEvent(event);
}
