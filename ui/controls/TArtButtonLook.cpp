/*
 * Paints a button from bounds, state, caption and colours that were set beforehand. Paint finds
 * the background colour, GetPalette asks BaseColors for the colours of the state and darkens them
 * where wanted, and the frame, three fill bands, focus dots, caption and arrow are then drawn in
 * that order. GetContentWidth reads the same caption, font and arrow setting, so these must be
 * current before it is called.
 */
#include "ui/controls/TArtButtonLook.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// percent × 2.55 computed as percent × 255 / 100, so that 10 percent is
// exactly 25.5 and rounds up rather than falling just short.
int ShiftChannel(int channel, double percent)
{
    // A negative percentage lightens, and the clamp stops at black and white. At 25 percent the
    // shift is 64, so 90 becomes 26; at -40 percent black becomes 102.
    return std::clamp(channel - static_cast<int>(std::lround(percent * 255.0 / 100.0)), 0, 255);
}

QColor Grey(int level)
{
    return QColor(level, level, level);
}

void FillRow(QPainter* canvas, int left, int right, int y, const QColor& color)
{
    // A button two pixels wide has nothing between its corners, so the span is empty and no row is
    // drawn.
    if (right > left)
        canvas->fillRect(QRect(left, y, right - left, 1), color);
}

// A dotted frame of every other pixel, as the system marks a focused control.
void DrawFocusRect(QPainter* canvas, const QRect& rect, const QColor& color)
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    const int right = rect.left() + rect.width() - 1;
    const int bottom = rect.top() + rect.height() - 1;
    for (int x = rect.left(); x <= right; x += 2) {
        canvas->fillRect(QRect(x, rect.top(), 1, 1), color);
        canvas->fillRect(QRect(x, bottom, 1, 1), color);
    }
    for (int y = rect.top(); y <= bottom; y += 2) {
        canvas->fillRect(QRect(rect.left(), y, 1, 1), color);
        canvas->fillRect(QRect(right, y, 1, 1), color);
    }
}

} // namespace

QColor DarkenColor(const QColor& color, double percent)
{
    const QColor rgb = color.toRgb();
    return QColor(ShiftChannel(rgb.red(), percent), ShiftChannel(rgb.green(), percent),
                  ShiftChannel(rgb.blue(), percent));
}

QColor LightenColor(const QColor& color, double percent)
{
    return DarkenColor(color, -percent);
}

TArtButtonLook::TArtButtonLook(int shadingAmount) : FShadingAmount(shadingAmount)
{
}

void TArtButtonLook::SetBounds(const QRect& rect)
{
    FLeft = rect.left();
    FTop = rect.top();
    // Right and bottom lie one past the last pixel: a 75 by 25 rectangle at the origin gives 75
    // and 25. QRect::right() would give 74, and the drawing code subtracts that one itself.
    FRight = rect.left() + rect.width();
    FBottom = rect.top() + rect.height();
}

TArtButtonPalette TArtButtonLook::GetPalette(const QColor& background)
{
    bool shaded = false;
    TArtButtonPalette palette = BaseColors(background, shaded);
    if (shaded) {
        // The divisions are whole numbers: an amount of 25 darkens the frame by 25 percent, the
        // upper part by 3, the band by 5 and the lower part by 6. Below 4 only the frame changes.
        // The text colour is left as it is.
        const int s = FShadingAmount;
        palette.Frame = DarkenColor(palette.Frame, s);
        palette.Upper = DarkenColor(palette.Upper, s / 7);
        palette.Band = DarkenColor(palette.Band, s / 5);
        palette.Lower = DarkenColor(palette.Lower, s / 4);
        palette.Corners = DarkenColor(palette.Corners, s / 5);
    }
    return palette;
}

TArtButtonPalette TArtButtonLook::ClassicColors(TButtonState state, const QColor& background, bool& shaded)
{
    shaded = true;
    switch (state) {
    case bsDisabled:
        return {Grey(0xDD), Grey(0xFC), Grey(0xFC), Grey(0xFC), background, LightenColor(FFontColor, 40)};
    case bsHot:
        return {Grey(0x5A), Grey(0xF7), Grey(0xEC), Grey(0xE1), DarkenColor(background, 25), FFontColor};
    case bsFocused:
        return {Grey(0xBB), Grey(0xF9), Grey(0xEE), Grey(0xE3), background, FFontColor};
    case bsPressed:
        // With a menu the pressed button is one flat grey, its corners match its frame, and
        // clearing shaded keeps GetPalette from darkening these colours.
        if (FHasMenu) {
            shaded = false;
            return {Grey(0x77), Grey(0xF2), Grey(0xF2), Grey(0xF2), Grey(0x77), FFontColor};
        }
        return {Grey(0x77), Grey(0xE3), Grey(0xEE), Grey(0xF9), DarkenColor(background, 20), FFontColor};
    case bsNormal:
        break;
    }
    return {Grey(0xCC), Grey(0xFC), Grey(0xF4), Grey(0xEE), background, FFontColor};
}

QColor TArtButtonLook::BackgroundOf(QPainter* canvas) const
{
    // A colour set by the owner wins. Otherwise the pixel already lying under the top left corner
    // is taken, mapped through the painter's transform because images are read in device
    // coordinates.
    if (FColor.isValid())
        return FColor;
    const QPoint corner = canvas->transform().map(QPoint(FLeft, FTop));
    QPaintDevice* device = canvas->device();
    if (device && device->devType() == QInternal::Image) {
        const auto* image = static_cast<const QImage*>(device);
        if (image->rect().contains(corner))
            return image->pixelColor(corner);
    } else if (device && device->devType() == QInternal::Pixmap) {
        const auto* pixmap = static_cast<const QPixmap*>(device);
        // Copying a single pixel first avoids converting the whole pixmap to an image.
        if (pixmap->rect().contains(corner))
            return pixmap->copy(QRect(corner, QSize(1, 1))).toImage().pixelColor(0, 0);
    }
    return canvas->background().color();
}

void TArtButtonLook::Paint(QPainter* canvas)
{
    // The background is read before anything is drawn, since the corner pixel it may come from is
    // painted over below.
    const TArtButtonPalette palette = GetPalette(BackgroundOf(canvas));
    const int l = FLeft, t = FTop, r = FRight, b = FBottom;
    if (r <= l || b <= t)
        return;
    canvas->save();

    // The corners get their own colour and the frame lines leave them out, which makes the frame
    // look slightly rounded.
    for (const QPoint corner : {QPoint(l, t), QPoint(r - 1, t), QPoint(r - 1, b - 1), QPoint(l, b - 1)})
        canvas->fillRect(QRect(corner, QSize(1, 1)), palette.Corners);

    FillRow(canvas, l + 1, r - 1, t, palette.Frame);
    FillRow(canvas, l + 1, r - 1, b - 1, palette.Frame);
    if (b - 1 > t + 1) {
        canvas->fillRect(QRect(l, t + 1, 1, b - t - 2), palette.Frame);
        canvas->fillRect(QRect(r - 1, t + 1, 1, b - t - 2), palette.Frame);
    }

    const QRect inner(l + 1, t + 1, r - l - 2, b - t - 2);
    if (inner.width() > 0 && inner.height() > 0) {
        const int height = inner.height();
        // A button 25 high has 23 rows inside: the band takes 3, the upper part 10, and the lower
        // part the remaining 10. Giving the rest to the lower part leaves no row unpainted,
        // whatever the rounding.
        const int band = (height / 2) / 3;
        const int upper = (height - band) / 2;
        canvas->fillRect(QRect(inner.left(), inner.top(), inner.width(), upper), palette.Upper);
        canvas->fillRect(QRect(inner.left(), inner.top() + upper, inner.width(), band), palette.Band);
        canvas->fillRect(QRect(inner.left(), inner.top() + upper + band, inner.width(), height - upper - band),
                         palette.Lower);
    }

    if (FState == bsFocused)
        DrawFocusRect(canvas, QRect(l + 2, t + 2, r - l - 4, b - t - 4), palette.Text);

    canvas->setFont(FFont);
    canvas->setPen(palette.Text);
    canvas->setBackgroundMode(Qt::TransparentMode);
    // The 8 pixels kept free for the arrow must match those added in GetContentWidth. The caption
    // is centred in what remains.
    const QRect textRect(l, t, r - l - (FDropArrow ? 8 : 0), b - t);
    canvas->drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, FCaption);

    if (FDropArrow) {
        const int fullHeight = b - t;
        // The distance from the right edge grows with the height: with a right edge of 75 and a
        // height of 25 the arrow starts at x = 62 and y = 11.
        const int x0 = r - fullHeight / 2 - 1;
        const int y0 = t + (fullHeight - 2) / 2;
        const bool up = FState == bsPressed;
        for (int row = 0; row < 3; ++row) {
            // The rows are 5, 3 and 1 pixels wide for an arrow pointing down, and 1, 3 and 5 for
            // one pointing up while pressed. The shift in x keeps each row centred on x0 + 2.
            const int width = up ? 1 + 2 * row : 5 - 2 * row;
            const int x = up ? x0 + 2 - row : x0 + row;
            canvas->fillRect(QRect(x, y0 + row, width, 1), palette.Text);
        }
    }
    canvas->restore();
}

int TArtButtonLook::GetContentWidth()
{
    const QFontMetrics metrics(FFont);
    return metrics.horizontalAdvance(FCaption) + (FDropArrow ? 8 : 0);
}

QString TArtButtonLook::GetDescription()
{
    // The state is written as its number, so a hot button reads "state 2".
    return ClassName() + QStringLiteral("(\"") + FCaption + QStringLiteral("\", state ") + QString::number(FState) +
           u')';
}
