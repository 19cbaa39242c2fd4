/*
 * Keeps a drawn box in step with its field. Reports from the field set colour, visibility and
 * state, and UpdateBorder turns these into a separate border item on the shape's parent, created
 * on demand and deleted when there is nothing to mark. Moving or hiding the shape runs the same
 * update, while clicks travel the other way, from shape to field.
 */
#include "formengine/shapes/TBlankSimpleShape.h"

#include "formengine/drawing/TBlankDrawer.h"

namespace {

constexpr TColor SelectedBorderColor = RgbColor(13, 121, 241);
constexpr TColor FocusedBorderColor = RgbColor(0, 0, 255);
// The border lies one pixel inside the shape's edges.
constexpr int BorderInset = -1;

} // namespace

TBlankSimpleShape::TBlankSimpleShape(QObject* parent) : TBlankShape(parent)
{
    FPen.OnChange = [this] { NotifyChanged(); };
    FBrush.OnChange = [this] { NotifyChanged(); };
    connect(this, &TBlankItem::VisibilityChanged, this, [this] { UpdateBorder(); });
    connect(this, &TBlankItem::BoundsChanged, this, [this] { UpdateBorder(); });
}

TBlankSimpleShape::~TBlankSimpleShape()
{
    // Set before the delete, so that an UpdateBorder call from here on returns at once. It could
    // otherwise reach CreateBorder, which is pure virtual once the derived part is gone.
    FDestroying = true;
    delete FBorder.data();
}

void TBlankSimpleShape::ControlStateChanged(TBlankItem* control, QObject* cell, bool refresh, std::uint8_t state,
                                            bool visible, TColor color)
{
    FFocusControl = control;
    FBrush.SetColor(color);
    // Stored before SetVisible, whose VisibilityChanged signal can already run UpdateBorder with
    // this state. The direct call below covers a new state with unchanged visibility.
    FState = state;
    SetVisible(visible);
    UpdateBorder();
    TBlankShape::ControlStateChanged(control, cell, refresh, state, visible, color);
}

void TBlankSimpleShape::UpdateBorder()
{
    if (FDestroying)
        return;
    if (!IsVisible() || FState == 0) {
        delete FBorder.data();
        return;
    }
    if (!FBorder) {
        FBorder = CreateBorder(ParentItem());
        if (ParentItem())
            ParentItem()->ShowNewChildren();
    }
    // The inset is negative, so the border shrinks: a shape at left 10 with width 50 gets a border
    // at 11 with width 48.
    FBorder->SetBounds(Left() - BorderInset, Top() - BorderInset, Width() + 2 * BorderInset,
                       Height() + 2 * BorderInset);
    // Bit 2 wins over the others: states 2 and 3 give the focused colour, state 1 the selected
    // one.
    FBorder->SetColor((FState & 2) != 0 ? FocusedBorderColor : SelectedBorderColor);
    FBorder->SetSize(2);
}

TBlankItem* TBlankSimpleShape::ControlAt(const QPoint& point)
{
    if (!FClickPassing || point.x() < 0 || point.y() < 0 || point.x() >= Width() || point.y() >= Height())
        return nullptr;
    return FFocusControl;
}

bool TBlankSimpleShape::MouseDown(const QPoint&, Qt::MouseButton button)
{
    if (!FocusBlankItem(FFocusControl) && button == Qt::LeftButton)
        FocusParentContainer(this);
    return true;
}

void TBlankSimpleShape::MouseClick(const QPoint&)
{
    if (!FClickPassing)
        return;
    if (IBlankShapeBound* bound = AsContract<IBlankShapeBound>(FFocusControl.data()))
        bound->Click();
}

TBlankRectangle::TBlankRectangle(QObject* parent) : TBlankSimpleShape(parent)
{
    SetHeight(21);
}

void TBlankRectangle::SetVisibleSides(TRectSides value)
{
    FVisibleSides = value;
    NotifyChanged();
}

TBlankBorder* TBlankRectangle::CreateBorder(TBlankItem* parent)
{
    return new TBlankRectangleBorder(parent);
}

void TBlankRectangle::Draw(TBlankDrawer& drawer)
{
    Pen().ApplyTo(drawer);
    Brush().ApplyTo(drawer);
    drawer.FillRect(0, 0, Width(), Height());
    if (FVisibleSides != 0 && Pen().Width() > 0)
        drawer.DrawRectangleSides(0, 0, Width(), Height(), FVisibleSides);
}
