#include "formengine/widgets/TBlankPageWidget.h"

#include "formengine/TBlankContainer.h"
#include "formengine/TBlankLockingIndicator.h"
#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/widgets/TBlankCanvasDrawer.h"
#include "formengine/widgets/TBlankWidgets.h"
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

void TBlankPageWidget::ChildItemsAdded()
{
    CreateMissingChildWidgets(*FPage, this);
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
    FPressed = nullptr;
    if (TBlankLockingIndicator* padlock = BlankIndicators::At(*FPage, point)) {
        if (event->button() == Qt::LeftButton)
            padlock->Click();
        return;
    }
    const QList<TBlankItem*> children = FPage->ChildItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* graphic = qobject_cast<TBlankGraphicControl*>(*it);
        if (!graphic || !graphic->IsVisible() || !graphic->Bounds().contains(point))
            continue;
        if (graphic->MouseDown(point - graphic->Bounds().topLeft(), event->button())) {
            FPressed = graphic;
            return;
        }
    }
    if (FocusParentContainer(FPage))
        return;
    QWidget::mousePressEvent(event);
}

void TBlankPageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (TBlankGraphicControl* pressed = FPressed; pressed && pressed->Bounds().contains(point)) {
        FPressed = nullptr;
        pressed->MouseClick(point - pressed->Bounds().topLeft());
        return;
    }
    FPressed = nullptr;
    QWidget::mouseReleaseEvent(event);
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
