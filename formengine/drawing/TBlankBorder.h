#pragma once

#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankItem.h"
#include "formengine/drawing/BlankDrawingMisc.h"

#include <QList>
#include <QRect>
#include <cstdint>

// A marker laid over the page (the selected section, a focused cell, a
// button's hover): only its shape shows, the rest stays transparent to
// painting and to the mouse. It never takes the mouse or the focus.
class TBlankBorder : public TBlankItem, public IBlankGrouped
{
    Q_OBJECT
public:
    explicit TBlankBorder(QObject* parent = nullptr);

    bool IsWindowed() const override { return true; }
    bool ViewWhileHidden() const override { return false; }

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // The thickness in pixels.
    int Size() const { return FSize; }
    void SetSize(int value);
    QString GetGroup() const override { return FGroup; }
    void SetGroup(const QString& value) { FGroup = value; }

    // Places the border around the rectangle.
    void SetFrameBounds(int left, int top, int width, int height);
    // The shape that shows, as rectangles of the border's own area.
    virtual QList<QRect> RegionRects() const = 0;

private:
    TColor FColor = RgbColor(13, 121, 241);
    int FSize = 2;
    QString FGroup;
};

enum class TDisplayMode : std::uint8_t { dmFrame = 0, dmCorners = 1 };

// A frame, or four corner brackets.
class TBlankRectangleBorder : public TBlankBorder
{
    Q_OBJECT
public:
    explicit TBlankRectangleBorder(QObject* parent = nullptr);

    TDisplayMode DisplayMode() const { return FDisplayMode; }
    void SetDisplayMode(TDisplayMode value);
    int CornerWidth() const { return FCornerWidth; }
    void SetCornerWidth(int value);
    int CornerHeight() const { return FCornerHeight; }
    void SetCornerHeight(int value);

    QList<QRect> RegionRects() const override;

private:
    TDisplayMode FDisplayMode = TDisplayMode::dmFrame;
    int FCornerWidth = 10;
    int FCornerHeight = 10;
};
