/*
 * Keeps a label's bounds in step with its caption, font and wrapping, and draws it through the
 * shared drawer. Changes to these run AdjustSize before NotifyChanged, so listeners see the new
 * size. A click is offered to the linked control first.
 */
#include "formengine/drawing/TBlankLabel.h"

#include "formengine/drawing/BlankTextMeasure.h"
#include "formengine/drawing/TBlankDrawer.h"

TBlankLabel::TBlankLabel(QObject* parent) : TBlankGraphicControl(parent), FFont(DefaultFont())
{
    // Any setter on the label's font ends up here, while SetFont arrives once, after all its
    // values are copied.
    FFont.OnChange = [this] {
        AdjustSize();
        NotifyChanged();
    };
}

const TBlankFontSetup& TBlankLabel::DefaultFont()
{
    // Built once, on first use, from a copy of the field default, which itself stays unchanged.
    static const TBlankFontSetup font = [] {
        TBlankFontSetup made = TBlankFontSetup::FieldDefault();
        made.SetHeight(-9);
        made.SetLayer(TBlankLayer::blPreprint);
        return made;
    }();
    return font;
}

void TBlankLabel::SetCaption(const QString& value)
{
    if (FCaption == value)
        return;
    FCaption = value;
    AdjustSize();
    NotifyChanged();
}

void TBlankLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    AdjustSize();
}

void TBlankLabel::SetAlignment(TAlignment value)
{
    if (FAlignment == value)
        return;
    FAlignment = value;
    NotifyChanged();
}

void TBlankLabel::SetWordWrap(bool value)
{
    if (FWordWrap == value)
        return;
    FWordWrap = value;
    AdjustSize();
    NotifyChanged();
}

void TBlankLabel::AdjustSize()
{
    if (!FAutoSize || IsLoadingLayout())
        return;
    // Without a registered measure the current bounds stand.
    const TBlankTextMeasure& measure = BlankTextMeasureService.Find();
    if (!measure)
        return;
    const QSize size = measure(FFont, FCaption.isEmpty() ? QStringLiteral(" ") : FCaption, Width(), FWordWrap);
    // A wrapping label keeps its width and grows downwards.
    SetBounds(Left(), Top(), FWordWrap ? Width() : size.width(), size.height());
}

bool TBlankLabel::MouseDown(const QPoint&, Qt::MouseButton button)
{
    // The conditions run in order, and only a successful FocusItem takes the press here. The
    // QPointer reads as null once the control is destroyed.
    if (FFocusControl && FFocusControl->CanFocus() && FFocusControl->View() && FFocusControl->View()->FocusItem())
        return true;
    // A left press goes on to the page, which focuses its container.
    return button != Qt::LeftButton;
}

void TBlankLabel::Draw(TBlankDrawer& drawer)
{
    // The drawer's font is shared by whatever paints with it, so it must be set before each draw.
    FFont.ApplyTo(drawer);
    drawer.DrawText(FCaption, QRect(0, 0, Width(), Height()), FWordWrap, TVerticalAlign::vaCenter, FAlignment);
}
