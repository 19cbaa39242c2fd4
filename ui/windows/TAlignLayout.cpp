/*
 * Keeps a list of items with their docking sides and, in setGeometry, cuts a strip for each shown
 * widget off the rectangle still free. AddWidget adds or changes an entry and invalidates the
 * layout so that Qt lays it out again. Widgets on the same side are placed in list order, the
 * first one outermost.
 */
#include "ui/windows/TAlignLayout.h"

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>
#include <array>

TAlignLayout::TAlignLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TAlignLayout::~TAlignLayout()
{
    // The layout owns its items, not the widgets: deleting a QWidgetItem leaves its widget alive.
    for (const TDocked& docked : FItems)
        delete docked.Item;
}

TAlignLayout* TAlignLayout::Of(QWidget* parent)
{
    QLayout* present = parent->layout();
    if (!present)
        return new TAlignLayout(parent);
    if (auto* layout = qobject_cast<TAlignLayout*>(present))
        return layout;
    throw EPureError(PureFormat(QStringLiteral("Widget %s already has a %s and cannot dock children."),
                                parent->objectName(), QString::fromLatin1(present->metaObject()->className())));
}

TAlign TAlignLayout::AlignOf(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return alNone;
    const auto* layout = qobject_cast<const TAlignLayout*>(parent->layout());
    return layout ? layout->Align(widget) : alNone;
}

void TAlignLayout::AddWidget(QWidget* widget, TAlign align)
{
    for (TDocked& docked : FItems)
        if (docked.Item->widget() == widget) {
            docked.Align = align;
            invalidate();
            return;
        }
    // Gives the widget the layout's parent, since the positions set later are relative to it.
    addChildWidget(widget);
    FItems.append({new QWidgetItem(widget), align});
    invalidate();
}

TAlign TAlignLayout::Align(const QWidget* widget) const
{
    for (const TDocked& docked : FItems)
        if (docked.Item->widget() == widget)
            return docked.Align;
    return alNone;
}

void TAlignLayout::addItem(QLayoutItem* item)
{
    // No pass of setGeometry handles alNone, so an item added through Qt's interface stays where
    // it is until AddWidget gives it a side.
    FItems.append({item, alNone});
}

int TAlignLayout::count() const
{
    return static_cast<int>(FItems.size());
}

QLayoutItem* TAlignLayout::itemAt(int index) const
{
    return index >= 0 && index < FItems.size() ? FItems.at(index).Item : nullptr;
}

QLayoutItem* TAlignLayout::takeAt(int index)
{
    if (index < 0 || index >= FItems.size())
        return nullptr;
    // The item now belongs to the caller, as QLayout's contract demands.
    return FItems.takeAt(index).Item;
}

QSize TAlignLayout::sizeHint() const
{
    return minimumSize();
}

QSize TAlignLayout::minimumSize() const
{
    // A zero minimum lets the parent shrink below the total size of its docked children.
    return {0, 0};
}

void TAlignLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QRect free = contentsRect();
    static constexpr std::array<TAlign, 5> Order = {alTop, alBottom, alLeft, alRight, alClient};
    for (const TAlign align : Order) {
        for (const TDocked& docked : FItems) {
            QWidget* widget = docked.Item->widget();
            if (docked.Align != align || !widget || widget->isHidden())
                continue;
            QRect place = free;
            switch (align) {
            case alTop:
                place.setHeight(widget->height());
                free.setTop(free.top() + widget->height());
                break;
            case alBottom:
                // QRect's bottom is inclusive, hence the + 1: with free rows 0 to 79 and a height
                // of 10, the widget gets rows 70 to 79 and row 69 becomes the last free one.
                place.setTop(free.bottom() + 1 - widget->height());
                free.setBottom(free.bottom() - widget->height());
                break;
            case alLeft:
                place.setWidth(widget->width());
                free.setLeft(free.left() + widget->width());
                break;
            case alRight:
                place.setLeft(free.right() + 1 - widget->width());
                free.setRight(free.right() - widget->width());
                break;
            default:
                // A client takes the free area without reducing it, so several clients lie on top
                // of each other.
                break;
            }
            // Docked widgets can use up more than there is: heights of 60 and 40 in 80 rows leave
            // a client -20, which becomes 0.
            widget->setGeometry(QRect(place.topLeft(), QSize(std::max(0, place.width()), std::max(0, place.height()))));
        }
    }
}
