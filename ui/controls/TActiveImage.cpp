/*
 * Draws one cell of a horizontal strip and picks the cell from the hover, press and enabled state.
 * Mouse and enable events change FHovered and FClicked and then call UpdateGlyph, which turns
 * those flags into a value for FGlyphOffset; SetGlyphOffset asks for a repaint only if that value
 * differs. paintEvent adds the segment to the offset and copies that cell. The bitmap and the
 * glyph count together give the cell size, which also becomes the widget size while FAutoSize is
 * on.
 */
#include "ui/controls/TActiveImage.h"

#include "foundation/events/NotifyEvent.h"
#include "foundation/object/Pure.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

TActiveImage::TActiveImage(QWidget* parent) : QWidget(parent)
{
}

void TActiveImage::SetBitmap(const QPixmap& value)
{
    FBitmap = value;
    BitmapChanged();
}

void TActiveImage::BitmapChanged()
{
    // FBitmap stays unmasked beside this copy, so switching transparency needs a repaint and no
    // new mask.
    FDrawn = FBitmap;
    if (!FBitmap.isNull() && !FBitmap.hasAlphaChannel()) {
        const QColor transparentColor = FBitmap.toImage().pixelColor(0, FBitmap.height() - 1);
        FDrawn.setMask(FBitmap.createMaskFromColor(transparentColor, Qt::MaskInColor));
    }
    update();
    // A 64 by 16 strip gets 4 glyphs. A 50 by 16 strip leaves a remainder of 2, so the earlier
    // count stands and only the size is refreshed.
    if (!FBitmap.isNull() && FBitmap.height() >= 1 && FBitmap.width() % FBitmap.height() == 0)
        SetGlyphCount(FBitmap.width() / FBitmap.height());
    else
        AdjustSize();
}

void TActiveImage::SetGlyphCount(int value)
{
    FGlyphCount = value;
    AdjustSize();
    update();
}

void TActiveImage::SetGlyphOffset(int value)
{
    if (FGlyphOffset == value)
        return;
    FGlyphOffset = value;
    update();
}

void TActiveImage::SetGlyphSegment(int value)
{
    if (FGlyphSegment == value)
        return;
    // The segment moves every state by the same number of cells, so one strip can hold several
    // sets of state glyphs.
    FGlyphSegment = value;
    UpdateGlyph();
    update();
}

void TActiveImage::SetGlyphMouseOut(int value)
{
    FGlyphMouseOut = value;
    UpdateGlyph();
}

void TActiveImage::SetGlyphMouseHover(int value)
{
    FGlyphMouseHover = value;
    UpdateGlyph();
}

void TActiveImage::SetGlyphMouseDown(int value)
{
    FGlyphMouseDown = value;
    UpdateGlyph();
}

void TActiveImage::SetGlyphDisabled(int value)
{
    FGlyphDisabled = value;
    UpdateGlyph();
}

void TActiveImage::SetCenter(bool value)
{
    FCenter = value;
    update();
}

void TActiveImage::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

void TActiveImage::SetAutoSize(bool value)
{
    FAutoSize = value;
    AdjustSize();
}

bool TActiveImage::HasGlyphs() const
{
    // A count of zero must end here, because GlyphWidth divides by it.
    return !FBitmap.isNull() && FGlyphCount != 0;
}

int TActiveImage::GlyphWidth() const
{
    return HasGlyphs() ? FBitmap.width() / FGlyphCount : 0;
}

int TActiveImage::GlyphHeight() const
{
    return HasGlyphs() ? FBitmap.height() : 0;
}

void TActiveImage::AdjustSize()
{
    if (FAutoSize)
        resize(GlyphWidth(), GlyphHeight());
}

void TActiveImage::UpdateGlyph()
{
    // With no state glyph to choose, the offset is handed back to itself and SetGlyphOffset
    // returns at once.
    int glyph = FGlyphOffset;
    // The first match wins: disabled, pressed with the mouse over, hovered, then mouse out. A
    // state left at -1 falls through, so a press without its own glyph shows the hover glyph.
    if (!isEnabled() && FGlyphDisabled >= 0)
        glyph = FGlyphDisabled;
    else if (FClicked && FHovered && FGlyphMouseDown >= 0)
        glyph = FGlyphMouseDown;
    else if (FHovered && FGlyphMouseHover >= 0)
        glyph = FGlyphMouseHover;
    else if (FGlyphMouseOut >= 0)
        glyph = FGlyphMouseOut;
    SetGlyphOffset(glyph);
}

void TActiveImage::paintEvent(QPaintEvent*)
{
    if (FGlyphOffset < 0 || !HasGlyphs())
        return;
    const int glyphWidth = GlyphWidth();
    const int glyphHeight = GlyphHeight();
    const QPoint target = FCenter ? QPoint((width() - glyphWidth) / 2, (height() - glyphHeight) / 2) : QPoint(0, 0);
    // In a strip of 16 pixel cells, offset 1 with segment 3 reads from x = 64.
    const QRect source((FGlyphOffset + FGlyphSegment) * glyphWidth, 0, glyphWidth, glyphHeight);
    QPainter painter(this);
    painter.drawPixmap(target, FTransparent ? FDrawn : FBitmap, source);
}

void TActiveImage::enterEvent(QEnterEvent* event)
{
    FHovered = true;
    UpdateGlyph();
    FireNotifyEvent(this, OnMouseEnter);
    QWidget::enterEvent(event);
}

void TActiveImage::leaveEvent(QEvent* event)
{
    FHovered = false;
    UpdateGlyph();
    FireNotifyEvent(this, OnMouseExit);
    QWidget::leaveEvent(event);
}

void TActiveImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The base class is not called here because it would ignore the event, and the widget would
    // then not receive the moves and the release that follow.
    FClicked = true;
    UpdateGlyph();
}

void TActiveImage::mouseMoveEvent(QMouseEvent* event)
{
    // While the button is held the widget keeps the mouse, so leaving and
    // coming back are seen here rather than as leave and enter events.
    if (FClicked) {
        const bool over = rect().contains(event->position().toPoint());
        if (over != FHovered) {
            FHovered = over;
            UpdateGlyph();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void TActiveImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FClicked)
        return QWidget::mouseReleaseEvent(event);
    FClicked = false;
    // The position is checked again so that a release outside the widget ends the press without a
    // click.
    FHovered = rect().contains(event->position().toPoint());
    UpdateGlyph();
    if (FHovered)
        FireNotifyEvent(this, OnClick);
}

void TActiveImage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Disabling forgets a press in progress; the release that follows then fails the FClicked
        // test and fires no click.
        FClicked = false;
        UpdateGlyph();
    }
    QWidget::changeEvent(event);
}
