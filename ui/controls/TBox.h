#pragma once

#include <QColor>
#include <QPen>
#include <QWidget>
#include <cstdint>
#include <functional>

enum TBevelKind : std::uint8_t { bkNone, bkLowered, bkRaised };

// A container that draws, from the outside in, margins, an outer bevel, a
// border with optionally rounded corners and an inner bevel, and keeps its
// children (laid out by its layout) inside those and its paddings.
class TBox : public QWidget
{
    Q_OBJECT
public:
    explicit TBox(QWidget* parent = nullptr);

    void SetMargins(const QMargins& margins);
    const QMargins& Margins() const { return FMargins; }
    void SetPaddings(const QMargins& paddings);
    const QMargins& Paddings() const { return FPaddings; }
    void SetBevelOuter(TBevelKind kind);
    TBevelKind BevelOuter() const { return FBevelOuter; }
    void SetBevelInner(TBevelKind kind);
    TBevelKind BevelInner() const { return FBevelInner; }
    void SetBevelTopColor(const QColor& color);
    void SetBevelBottomColor(const QColor& color);
    // Copies the pen; a width of 0 leaves the border out.
    void SetBorderPen(const QPen& pen);
    const QPen& BorderPen() const { return FBorderPen; }
    // Size of the corner ellipse; 0 for square corners.
    void SetBorderRound(int round);
    // The background, drawn under the frame.
    void SetColor(const QColor& color);
    QColor Color() const;

    // What margins, bevels and border take from rect; with painter, also
    // draws them.
    QRect LayoutFrame(const QRect& rect, QPainter* painter) const;

    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender)> OnDblClick;
    std::function<void(QObject* sender)> OnMouseEnter;
    std::function<void(QObject* sender)> OnMouseExit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect DrawBevel(TBevelKind kind, const QRect& rect, QPainter* painter) const;
    QRect DrawBorder(const QRect& rect, QPainter* painter) const;
    void FrameChanged();

    QMargins FMargins;
    QMargins FPaddings;
    TBevelKind FBevelOuter = bkNone;
    TBevelKind FBevelInner = bkNone;
    QColor FBevelTopColor;
    QColor FBevelBottomColor;
    QPen FBorderPen;
    int FBorderRound = 0;
    bool FPressed = false;
};
