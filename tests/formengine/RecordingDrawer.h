/*
 * Turns drawing calls into lines of text, so a test can compare a picture as a list of strings in
 * drawing order. Callers set the pen and brush through the base class, and their current width or
 * colour is read at the moment of each call.
 */
#pragma once

#include "formengine/drawing/TBlankDrawer.h"

#include <QRect>
#include <QRegularExpression>
#include <QStringList>

// A drawer that writes down what is drawn, one to one in device units:
// "fill x,y,r,b #RRGGBB", "side v|h pos from-to width", "line x1,y1,x2,y2 #RRGGBB".
class TRecordingDrawer : public TBlankDrawer
{
public:
    QStringList Log;
    // The device area that IsRectVisible admits; empty admits everything.
    QRect Visible;

    void DrawSide(bool vertical, int position, TRectSide, int from, int to) override
    {
        // Adds the shift of the origin: with the origin at 10,20, a vertical side at 5 from 0 to
        // 30 is logged as "side v 15 20-50" plus the pen width.
        const QPoint origin = TransformPoint(0, 0);
        const int shift = vertical ? origin.x() : origin.y();
        const int along = vertical ? origin.y() : origin.x();
        Log.append(QStringLiteral("side %1 %2 %3-%4 %5")
                       .arg(vertical ? QStringLiteral("v") : QStringLiteral("h"))
                       .arg(position + shift)
                       .arg(from + along)
                       .arg(to + along)
                       .arg(Pen().Width()));
    }
    void DrawLine(int x1, int y1, int x2, int y2) override
    {
        Log.append(QStringLiteral("line %1,%2,%3,%4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(ColorToText(Pen().Color())));
    }
    void FillRect(int left, int top, int right, int bottom) override
    {
        const QPoint a = TransformPoint(left, top);
        const QPoint b = TransformPoint(right, bottom);
        Log.append(QStringLiteral("fill %1,%2,%3,%4 %5")
                       .arg(a.x())
                       .arg(a.y())
                       .arg(b.x())
                       .arg(b.y())
                       .arg(ColorToText(Brush().Color())));
    }
    void DrawText(const QString& text, const QRect&, bool, TVerticalAlign, TAlignment) override
    {
        // Rectangle and alignment are left out, so tests on text do not depend on its placement.
        Log.append(QStringLiteral("text ") + text);
    }
    void DrawPicture(const QString& resource, const QRect& rect, bool) override
    {
        Log.append(QStringLiteral("picture %1 %2,%3").arg(resource).arg(rect.width()).arg(rect.height()));
    }
    bool IsRectVisible(int left, int top, int right, int bottom) const override
    {
        // Right and bottom are exclusive, while a QRect built from two points includes both. Hence
        // the minus one: 0 to 10 covers 0..9 and does not touch an area starting at 10.
        return Visible.isEmpty() || Visible.intersects(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    }

    // The prefix is a regular expression, so characters special to one must be escaped.
    QStringList Matching(const QString& prefix) const { return Log.filter(QRegularExpression(u'^' + prefix)); }

protected:
    void PenChanged() override {}
    void BrushChanged() override {}
    void FontChanged() override {}
};
