/*
 * Tests a label that draws its text in one of eight directions, 45 degrees apart. Angles and the
 * turned rectangle are checked as plain numbers; the last test renders the label into an image and
 * measures the dark pixels, so it needs no exact picture of the font.
 */
#include "ui/controls/TAngleLabel.h"

#include "ui/theme/TAppVisage.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(TAngleLabel, DirectionOfAngleTakesTheNearestDirection)
{
    // Each direction reaches 22.5 degrees to both sides, so 22 is still east and 23 is north-east.
    // Angles outside a full turn wrap first: 719 counts as 359 and -45 as 315.
    const struct {
        int Angle;
        TAngleDirection Expected;
    } cases[] = {{0, adEast},       {22, adEast},       {23, adNorthEast},  {67, adNorthEast},
                 {68, adNorth},     {90, adNorth},      {180, adWest},      {270, adSouth},
                 {-90, adSouth},    {337, adSouthEast}, {338, adEast},      {360, adEast},
                 {-360, adEast},    {719, adEast},      {-45, adSouthEast}, {135, adNorthWest}};
    for (const auto& c : cases)
        EXPECT_EQ(DirectionOfAngle(c.Angle), c.Expected) << c.Angle;
}

TEST(TAngleLabel, AngleSnapsToItsDirection)
{
    TAngleLabel label;
    // 100 lies between 67.5 and 112.5, so it snaps to north and reads back as 90. Likewise -90
    // reads back as 270.
    label.SetAngle(100);
    EXPECT_EQ(label.AngleDirection(), adNorth);
    EXPECT_EQ(label.Angle(), 90);
    label.SetAngleDirection(adSouthWest);
    EXPECT_EQ(label.Angle(), 225);
    label.SetAngle(-90);
    EXPECT_EQ(label.AngleDirection(), adSouth);
    EXPECT_EQ(label.Angle(), 270);
}

TEST(TAngleLabel, TurnedRectangleAndOrigin)
{
    const QSize text(50, 14);
    const int h = -11;
    const int square = 11 + 35; // abs(h) + round(50 * 0.7071067)
    // Upright, the 50 by 14 text takes 15 by 51: sides swapped, each one larger. Slanted, it takes
    // a square of 11 + 35 = 46. The origin is where the text begins, so north, which reads
    // upwards, starts at the bottom, y 51.
    const struct {
        TAngleDirection Direction;
        QSize Size;
        QPoint Origin;
    } cases[] = {
        {adEast, {50, 14}, {0, 0}},
        {adNorthEast, {square, square}, {0, square - 11}},
        {adNorth, {15, 51}, {0, 51}},
        {adNorthWest, {square, square}, {square - 11, square}},
        {adWest, {50, 14}, {50, 14}},
        {adSouthWest, {square, square}, {square, 11}},
        {adSouth, {15, 51}, {15, 0}},
        {adSouthEast, {square, square}, {11, 0}},
    };
    for (const auto& c : cases) {
        QRect rect;
        EXPECT_EQ(TAngleLabel::CalcTextOrigin(c.Direction, text, h, rect), c.Origin) << int(c.Direction);
        EXPECT_EQ(rect, QRect(QPoint(0, 0), c.Size)) << int(c.Direction);
    }
}

// Returns the smallest rectangle around all pixels darker than grey 128. It starts null, which a
// union ignores, and stays invalid if nothing was drawn.
QRect InkBounds(TAngleLabel& label)
{
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(TAngleLabel, SizesItselfToTheTurnedTextAndDrawsInside)
{
    TAngleLabel label;
    label.SetColor(Qt::black);
    label.SetText(QStringLiteral("Pokyny k vyplnění"));
    const QSize flat = label.size();
    const QRect flatInk = InkBounds(label);
    ASSERT_TRUE(flatInk.isValid());
    EXPECT_GT(flatInk.width(), flatInk.height());

    for (const TAngleDirection direction : {adNorth, adSouth}) {
        label.SetAngleDirection(direction);
        EXPECT_EQ(label.size(), QSize(flat.height() + 1, flat.width() + 1));
        const QRect ink = InkBounds(label);
        ASSERT_TRUE(ink.isValid()) << int(direction);
        EXPECT_GT(ink.height(), ink.width()) << int(direction);
        // Turned text is not rasterised exactly like flat text, so two pixels are allowed; a
        // larger loss would mean that the text was cut off.
        EXPECT_GE(ink.height(), flatInk.width() - 2) << int(direction);
    }
}

} // namespace
