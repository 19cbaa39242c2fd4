#include "formengine/widgets/TBlankPageWidget.h"

#include "formengine/TBlankContainer.h"
#include "formengine/TBlankLockingIndicator.h"
#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/widgets/TBlankCanvasDrawer.h"
#include "formengine/widgets/TBlankIndicatorPainter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

TBlankPageWidget::TBlankPageWidget(TBlankPage& page, QWidget* parent) : QWidget(parent), FPage(&page)
{
    setFocusPolicy(Qt::ClickFocus);
    // The padlocks' cursor follows the mouse.
    setMouseTracking(true);
    page.SetView(this);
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
    if (FPage->Brush().Color() != clNone) {
        FPage->Brush().ApplyTo(drawer);
        drawer.FillRect(0, 0, width(), height());
    }
    for (TBlankItem* child : FPage->ChildItems()) {
        auto* graphic = qobject_cast<TBlankGraphicControl*>(child);
        if (!graphic || !graphic->Bounds().intersects(event->rect()))
            continue;
        drawer.PushOrigin(child->Left(), child->Top());
        graphic->PrintTo(drawer);
        drawer.PopOrigin();
    }
    BlankIndicators::Paint(painter, *FPage, event->rect());
}

void TBlankPageWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (TBlankLockingIndicator* padlock = BlankIndicators::At(*FPage, point)) {
        if (event->button() == Qt::LeftButton)
            padlock->Click();
        return;
    }
    const QList<TBlankItem*> children = FPage->ChildItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* shape = qobject_cast<TBlankShape*>(*it);
        if (!shape || !shape->IsVisible() || !shape->Bounds().contains(point))
            continue;
        if (TBlankItem* control = shape->ControlAt(point - shape->Bounds().topLeft()); control && control->View()) {
            control->View()->FocusItem();
            return;
        }
    }
    for (TBlankItem* item = FPage; item; item = item->ParentItem())
        if (item->View() && item->CanFocus() && item->View()->FocusItem())
            return;
    QWidget::mousePressEvent(event);
}

void TBlankPageWidget::mouseMoveEvent(QMouseEvent* event)
{
    const TBlankLockingIndicator* padlock = BlankIndicators::At(*FPage, event->position().toPoint());
    if (padlock && padlock->ShowsHandCursor())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void TBlankPageWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (BlankIndicators::At(*FPage, event->pos()))
        event->accept();
    else
        QWidget::contextMenuEvent(event);
}

bool TBlankPageWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const TBlankLockingIndicator* padlock = BlankIndicators::At(*FPage, help->pos()))
            QToolTip::showText(help->globalPos(), padlock->Hint(), this, padlock->Bounds());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
