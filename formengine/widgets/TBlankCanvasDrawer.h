#pragma once

#include "formengine/drawing/TBlankDrawer.h"

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <cstdint>

class QPainter;

// The drawer on a QPainter: a widget's for the screen, the printer's for
// paper. Pen, brush and font go to the painter only when they changed since
// the last primitive, because forms draw hundreds of runs per page.
class TBlankCanvasDrawer : public TBlankDrawer
{
public:
    // The painter is not owned.
    explicit TBlankCanvasDrawer(QPainter& painter);

    void DrawSide(bool vertical, int position, TRectSide side, int from, int to) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void DrawText(const QString& text, const QRect& rect, bool wordWrap, TVerticalAlign verticalAlign,
                  TAlignment alignment) override;
    void DrawPicture(const QString& resource, const QRect& rect, bool stretch) override;
    bool IsRectVisible(int left, int top, int right, int bottom) const override;

    // The size the text needs in device units when wrapped to width.
    QSize MeasureText(const QString& text, int width, bool wordWrap);

protected:
    void PenChanged() override;
    void BrushChanged() override;
    void FontChanged() override;

private:
    enum class TBrushMode : std::uint8_t { None, PenColor, BrushColor };

    void ApplyPen();
    void ApplyBrush(TBrushMode mode);
    void ApplyFont();
    // Fills the device rectangle between two device points, one of them
    // exclusive, in the colour of the brush mode.
    void FillDevice(const QPoint& a, const QPoint& b);
    void DrawPattern(bool vertical, int position, int from, int to, int dash, int gap);
    int TextFlags(bool wordWrap, TAlignment alignment) const;

    QPainter& FPainter;
    bool FPenApplied = false;
    TBrushMode FBrushMode = TBrushMode::None;
    bool FFontApplied = false;
    QFont FFont;
    QFontMetrics FMetrics{FFont};
};
