#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <cstdint>

// Eight directions of text, counter-clockwise from east in steps of 45 degrees.
enum TAngleDirection : std::uint8_t {
    adEast,
    adNorthEast,
    adNorth,
    adNorthWest,
    adWest,
    adSouthWest,
    adSouth,
    adSouthEast
};

// The direction's angle in degrees, counter-clockwise.
int AngleOfDirection(TAngleDirection direction);
// The direction nearest to the angle (any number of degrees, also negative).
TAngleDirection DirectionOfAngle(int angle);

// A single-line label that draws its text turned in one of eight directions
// and sizes itself to the turned text.
class TAngleLabel : public QWidget
{
    Q_OBJECT
public:
    explicit TAngleLabel(QWidget* parent = nullptr);

    const QString& Text() const { return FText; }
    void SetText(const QString& text);
    int Angle() const { return FAngle; }
    void SetAngle(int angle);
    TAngleDirection AngleDirection() const { return FAngleDirection; }
    void SetAngleDirection(TAngleDirection direction);
    void SetColor(const QColor& color);
    // Where the turned text starts: the top left corner of the unturned text.
    QPoint TextOrigin() const { return FTextOrigin; }

    // The rectangle that holds text of textSize turned to direction, from
    // the unturned text's rectangle at the origin; fontHeight is the font's
    // negative pixel height. Gives the text origin.
    static QPoint CalcTextOrigin(TAngleDirection direction, QSize textSize, int fontHeight, QRect& rect);

    QSize sizeHint() const override;

    std::function<void(QObject* sender)> OnMouseEnter;
    std::function<void(QObject* sender)> OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Measure();

    QString FText;
    int FAngle = 0;
    TAngleDirection FAngleDirection = adEast;
    QPoint FTextOrigin;
    QSize FSize;
};
