/*
 * Shows a box's pages in a scroll area and converts between the box's content coordinates and the
 * viewport. LayoutPages lets the box place its pages, derives the scroll ranges from the result
 * and ends in PlacePages, which moves the child widgets by the scroll position; scrolling alone
 * needs only PlacePages. Focus that reaches an item, through MoveFocus or otherwise, leads to
 * ScrollIntoViewAll, which works outward from the item's parent to the box. A context menu is a
 * menu model or the default menu, with the item's tool actions merged in around the popup call.
 */
#include "formengine/widgets/TBlankBoxWidget.h"

#include "formengine/TBlankButton.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/widgets/TBlankMemoWidget.h"
#include "formengine/widgets/TBlankCanvasDrawer.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "ui/commands/TArtPopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyle>
#include <algorithm>

namespace {

const QString PopupPlaceholder = QStringLiteral("BlankTools:PopupMenu");

// Room kept around an item scrolled into view, beyond the scroll bars' margins.
QRect WidenedForScrolling(const TBlankItem* item, const QRect& rect)
{
    if (qobject_cast<const TBlankButton*>(item))
        return rect;
    // An item at (100, 200) of 50 by 20 asks for the area at (65, 165) of 120 by 95.
    return rect.adjusted(-35, -35, 35, 40);
}

} // namespace

bool ScrollContainerByKey(TBlankItem* item, int key)
{
    for (TBlankContainer* container = FindParentContainer(item ? item->ParentItem() : nullptr); container;
         container = FindParentContainer(container->ParentItem())) {
        // A container whose view does not scroll, or that has no view, is passed over and the
        // search goes on above it.
        auto* scrolling = dynamic_cast<YBlankScrollingView*>(container->View());
        if (scrolling && scrolling->ScrollByKey(key))
            return true;
    }
    return false;
}

TBlankBoxWidget* FindBoxWidget(TBlankItem* item)
{
    TBlankBox* box = FindParentBox(item);
    return box ? dynamic_cast<TBlankBoxWidget*>(box->View()) : nullptr;
}

TBlankBoxWidget::TBlankBoxWidget(TBlankBox& box, QWidget* parent) : QAbstractScrollArea(parent), FBox(&box)
{
    setFrameShape(box.BorderStyle() == TBorderStyle::bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    QPalette colors = viewport()->palette();
    colors.setColor(QPalette::Window, QColor(238, 238, 238));
    viewport()->setPalette(colors);
    viewport()->setAutoFillBackground(true);
    box.SetView(this);
    // The child widgets must exist before the first LayoutPages, because PlacePages finds them
    // among the viewport's children.
    CreateChildWidgets(box, viewport());
    for (TBlankItem* child : box.ChildItems()) {
        connect(child, &TBlankItem::VisibilityChanged, this, &TBlankBoxWidget::LayoutPages);
        // While a layout runs, the moves wait for the one PlacePages at its end.
        connect(child, &TBlankItem::BoundsChanged, this, [this] {
            if (!FLayingOut)
                PlacePages();
        });
    }
    // Each side falls back by itself: a box 800 wide with no height opens at 800 by 480.
    resize(box.Width() > 0 ? box.Width() : 640, box.Height() > 0 ? box.Height() : 480);
    LayoutPages();
    // A control that gets the focus is scrolled into view; a container that
    // gets it (a click on a page) stays where it is.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The new focus widget is null when the focus leaves the application; the viewport itself
        // is not its own ancestor and is skipped too.
        if (!now || !viewport()->isAncestorOf(now))
            return;
        TBlankItem* item = ItemOfWidget(now);
        if (item && !qobject_cast<TBlankContainer*>(item) && !item->IsLoadingLayout())
            ScrollIntoViewAll(item);
    });
}

// Compares view pointers over the box's whole tree, so the cost grows with the number of items. A
// widget that is not itself an item's view gives null, even when it lies inside one.
TBlankItem* TBlankBoxWidget::ItemOfWidget(const QWidget* widget) const
{
    const auto* view = dynamic_cast<const YBlankItemView*>(widget);
    if (!view)
        return nullptr;
    for (TBlankItem* item : FBox->findChildren<TBlankItem*>())
        if (item->View() == view)
            return item;
    return nullptr;
}

TBlankBoxWidget::~TBlankBoxWidget()
{
    // The guarded pointer is null when the box was destroyed first; otherwise the box must not
    // keep a pointer to a view that is gone.
    if (FBox)
        FBox->SetView(nullptr);
}

void TBlankBoxWidget::ItemChanged()
{
    viewport()->update();
}

void TBlankBoxWidget::ChildItemsAdded()
{
    CreateMissingChildWidgets(*FBox, viewport());
}

bool TBlankBoxWidget::FocusItem()
{
    setFocus(Qt::OtherFocusReason);
    // Tells whether the focus really arrived; MoveFocus goes on to the next candidate when a view
    // answers false.
    return hasFocus();
}

QPoint TBlankBoxWidget::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TBlankBoxWidget::LayoutPages()
{
    // Changing a scroll range can show or hide a scroll bar, which resizes the viewport and calls
    // back here through resizeEvent. The flag ends such nested calls at once.
    if (!FBox || FLayingOut)
        return;
    FLayingOut = true;
    const int margin = FBox->LayoutPages({viewport()->width(), verticalScrollBar()->isVisible(),
                                          style()->pixelMetric(QStyle::PM_ScrollBarExtent)});
    int right = 0;
    int bottom = 0;
    for (TBlankItem* child : FBox->ChildItems())
        if (child->IsVisible() && child->IsWindowed()) {
            // QRect's right and bottom are the last pixels inside, so one is added: a page at 10
            // that is 100 wide ends at 110.
            right = std::max(right, child->Bounds().right() + 1);
            bottom = std::max(bottom, child->Bounds().bottom() + 1);
        }
    horizontalScrollBar()->setRange(0, std::max(0, right - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    // Pages ending at 1000 with a margin of 20 in a viewport 600 high give a range of 0 to 420;
    // content that fits gives an empty range, which ScrollByKey and wheelEvent read as unable to
    // scroll.
    verticalScrollBar()->setRange(0, std::max(0, bottom + margin - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    FLayingOut = false;
    // Bounds may have changed while the scroll values stayed the same, in which case no scroll
    // event would place the widgets.
    PlacePages();
}

void TBlankBoxWidget::PlacePages()
{
    const QPoint scroll = ScrollPosition();
    for (QWidget* child : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* view = dynamic_cast<YBlankItemView*>(child))
            for (TBlankItem* item : FBox->ChildItems())
                if (item->View() == view)
                    child->setGeometry(item->Bounds().translated(-scroll));
    FBox->SetVisibleArea(QRect(scroll, viewport()->size()));
    viewport()->update();
}

void TBlankBoxWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    LayoutPages();
}

void TBlankBoxWidget::scrollContentsBy(int, int)
{
    // The widgets are placed from the absolute position, so the deltas are not needed and no
    // rounding or drift can build up.
    PlacePages();
}

void TBlankBoxWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    TBlankCanvasDrawer drawer(painter);
    const QPoint scroll = ScrollPosition();
    // The grid gets the scroll offsets as arguments, while the items paint in content coordinates;
    // the origin is therefore moved only after the grid is drawn.
    FBox->DesignGrid().PaintTo(drawer, scroll.y(), viewport()->height(), viewport()->width(), scroll.x());
    drawer.PushOrigin(-scroll.x(), -scroll.y());
    for (TBlankItem* child : FBox->GetControls().Items())
        if (auto* paintable = AsContract<IBlankCanvasPaintable>(child))
            paintable->PaintOn(drawer);
    drawer.PopOrigin();
}

void TBlankBoxWidget::ScrollIntoViewAll(TBlankItem* item)
{
    // No item, or the box itself, means the start of the content.
    if (!item || item == FBox) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        return;
    }
    if (auto* memo = dynamic_cast<TBlankMemoWidget*>(item->View()); memo && memo->hasFocus() && !memo->isReadOnly())
        ScrollAreaIntoViewAll(item, memo->CaretSquare());
    else
        ScrollAreaIntoViewAll(item, QRect(0, 0, item->Width(), item->Height()));
}

void TBlankBoxWidget::ScrollAreaIntoViewAll(TBlankItem* item, const QRect& area)
{
    // The walk below ends at the box, so an item outside it has no place to scroll to.
    if (!item || !item->IsInside(FBox))
        return;
    // Up from the item's parent, the area moves into each container's
    // coordinates as the inner containers scroll.
    QRect rect = area.translated(item->Left(), item->Top());
    for (TBlankItem* parent = item->ParentItem(); parent; parent = parent->ParentItem()) {
        if (auto* scrolling = dynamic_cast<YBlankScrollingView*>(parent->View())) {
            // Only the request is widened; the rectangle carried outward stays exact, or the extra
            // room would add up with each container.
            scrolling->ScrollRectIntoView(WidenedForScrolling(item, rect));
            // Read after the scrolling, since the position has just changed. A rectangle at 900 in
            // a container now scrolled to 500 shows at 400; with the container at 50 in its
            // parent, the next round starts from 450.
            rect.translate(-scrolling->ScrollPosition());
        }
        if (parent == FBox)
            return;
        rect.translate(parent->Left(), parent->Top());
    }
}

void TBlankBoxWidget::ScrollRectIntoView(const QRect& rect)
{
    const QRect visible(ScrollPosition(), viewport()->size());
    // Moves as little as needed. With 100 to 400 shown, an area from 350 to 450 scrolls to 150, so
    // that its end just fits; one from 350 to 750 is larger than the view and scrolls to its
    // start, 350.
    const auto scrollAxis = [](QScrollBar* bar, int low, int high, int shownLow, int shownSize) {
        if (low < shownLow)
            bar->setValue(low);
        else if (high > shownLow + shownSize)
            bar->setValue(high - low > shownSize ? low : high - shownSize);
    };
    scrollAxis(horizontalScrollBar(), rect.left(), rect.right() + 1, visible.left(), visible.width());
    scrollAxis(verticalScrollBar(), rect.top(), rect.bottom() + 1, visible.top(), visible.height());
}

bool TBlankBoxWidget::IsShownInAllContainers(bool fully, TBlankItem* item) const
{
    // The box counts as shown in part, but not as shown fully.
    if (item == FBox)
        return !fully;
    const QRect rect = item->BoundsIn(FBox);
    const QRect visible(ScrollPosition(), viewport()->size());
    return fully ? visible.contains(rect) : visible.intersects(rect);
}

void TBlankBoxWidget::MoveFocus(bool backward)
{
    QList<TBlankItem*> chain = FBox->TabOrderList();
    TBlankItem* focused = nullptr;
    for (TBlankItem* item : chain)
        if (item->HasFocus())
            focused = item;
    TBlankItem* selected = FBox->Selected();
    if (selected && !selected->HasFocus() && chain.contains(selected)) {
        // Start at the user's position: the focused item, then the selected one
        // and what follows it, then what comes before it.
        const qsizetype at = chain.indexOf(selected);
        // In a chain A B C D with C selected and A focused, this gives C D A B and then A C D B,
        // so the next stop is C. Backward the chain becomes B D C A, and the step after A wraps to
        // B.
        QList<TBlankItem*> rotated = chain.mid(at) + chain.mid(0, at);
        if (focused) {
            rotated.removeAll(focused);
            rotated.prepend(focused);
        }
        chain = rotated;
    }
    if (backward)
        std::reverse(chain.begin(), chain.end());
    // Without a focused item the walk starts at the head of the chain.
    const qsizetype start = focused ? chain.indexOf(focused) + 1 : 0;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        TBlankItem* candidate = chain[(start + i) % chain.size()];
        // FocusItem stands last because it acts: it is tried only on items that pass the other
        // tests, and a refusal moves the walk on.
        if (candidate != focused && candidate->IsTabStop() && candidate->CanFocus() && candidate->View() &&
            candidate->View()->FocusItem()) {
            ScrollIntoViewAll(candidate);
            return;
        }
    }
}

void TBlankBoxWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    QScrollBar* bar = control ? horizontalScrollBar() : verticalScrollBar();
    if (bar->maximum() <= bar->minimum()) {
        event->ignore();
        return;
    }
    // Against the wheel: turning it away from the user shows what lies above.
    bar->setValue(bar->value() - (control ? delta / 4 : delta / 2));
    event->accept();
}

// By default Qt hands Tab from a child widget up through its parents, so this also serves the
// controls on the pages. True is returned even when no item took the focus, which keeps Qt from
// searching on.
bool TBlankBoxWidget::focusNextPrevChild(bool next)
{
    MoveFocus(!next);
    return true;
}

void TBlankBoxWidget::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter with Alt is not a focus move and goes on to the base class.
    if (enter && !(event->modifiers() & Qt::AltModifier)) {
        MoveFocus(event->modifiers() & Qt::ShiftModifier);
        return;
    }
    if (!enter && ScrollByKey(event->key()))
        return;
    QAbstractScrollArea::keyPressEvent(event);
}

bool TBlankBoxWidget::ScrollByKey(int key)
{
    QScrollBar* bar = nullptr;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (key) {
    case Qt::Key_Left:
        bar = horizontalScrollBar();
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Right:
        bar = horizontalScrollBar();
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_Up:
        bar = verticalScrollBar();
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Down:
        bar = verticalScrollBar();
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        bar = verticalScrollBar();
        action = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        bar = verticalScrollBar();
        action = QAbstractSlider::SliderPageStepAdd;
        break;
    default:
        return false;
    }
    // False lets ScrollContainerByKey try the container above.
    if (bar->maximum() <= bar->minimum())
        return false;
    // Uses the steps set in LayoutPages. A bar already at its end still counts as having scrolled,
    // so the key does not pass to an outer container.
    bar->triggerAction(action);
    return true;
}

TArtPopupMenu& TBlankBoxWidget::DefaultMenu()
{
    // Made on first use and then owned by this widget as its parent.
    if (!FDefaultMenu) {
        FDefaultMenu = new TArtPopupMenu(this);
        FDefaultMenu->addAction(PopupPlaceholder)->setVisible(false);
    }
    return *FDefaultMenu;
}

void TBlankBoxWidget::ShowContextMenu(TBlankItem* item, const QPoint& screenPoint)
{
    IBlankSelectable* selectable = AsContract<IBlankSelectable>(item);
    if (!selectable)
        return;
    // The item's own menu comes first, then the box's, then the default one.
    const TBlankPopupMenu* model = selectable->GetPopupMenu();
    if (!model)
        model = FBox->CustomControlsMenu();
    TArtPopupMenu* menu = &DefaultMenu();
    // Keeps a menu filled from a model alive until the tools are taken out of it again.
    std::unique_ptr<TArtPopupMenu> ownMenu;
    if (model) {
        ownMenu = std::make_unique<TArtPopupMenu>(this);
        FillMenuFromModel(*ownMenu, *model);
        menu = ownMenu.get();
    }
    // FTools serves every item of the box, so the actions of the item shown before must go first.
    FTools.ClearActions();
    selectable->FillMenu(FTools);
    FTools.UnmergeFromMenu(menu);
    FTools.MergeIntoMenu(menu);
    menu->Popup(screenPoint.x(), screenPoint.y());
    FTools.UnmergeFromMenu(menu);
}
