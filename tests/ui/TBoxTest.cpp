/*
 * Checks how TBox and TPerfectPanel inset their children, how TBox paints its frame, and when
 * click, enter and exit handlers fire. Geometry is read after activating a layout whose own
 * margins are zero, so the inset found comes from the control alone. Painting is read pixel by
 * pixel from an image, and input is sent as ready-made events, without the real mouse.
 */
#include "ui/controls/TBox.h"
#include "ui/windows/TPerfectPanel.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

TEST(TBox, ChildrenStayInsideMarginsBevelsBorderAndPaddings)
{
    TBox box;
    box.resize(100, 60);
    box.SetBevelOuter(bkLowered);
    box.SetBevelInner(bkRaised);
    box.SetMargins(QMargins(2, 3, 4, 5));
    box.SetPaddings(QMargins(1, 1, 2, 2));
    // The child's left edge is 2 margin + 3 frame + 1 padding = 6 and its top 3 + 3 + 1 = 7. Its
    // last pixel is at 99 - 4 - 3 - 2 = 90 and 59 - 5 - 3 - 2 = 49, since QRect built from two
    // points includes both.
    auto* layout = new QHBoxLayout(&box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* child = new QWidget(&box);
    layout->addWidget(child);
    box.show();
    layout->activate();

    // One pixel per bevel and one of border on every side.
    EXPECT_EQ(child->geometry(), QRect(QPoint(2 + 3 + 1, 3 + 3 + 1), QPoint(99 - 4 - 3 - 2, 59 - 5 - 3 - 2)));

    // A pen of width 0 takes no room here, although Qt draws such a pen one pixel wide. The child
    // moves out by one pixel, to (5, 6).
    box.SetBorderPen(QPen(Qt::black, 0));
    // activate() does nothing on a layout that is already up to date, so the box must have
    // invalidated it when the pen changed.
    layout->activate();
    EXPECT_EQ(child->geometry().topLeft(), QPoint(2 + 2 + 1, 3 + 2 + 1));
}

TEST(TBox, PaintsBevelsAndBorderAtTheirPixels)
{
    TBox box;
    // Columns run from 0 to 19 and rows from 0 to 15. Going inwards, the outer bevel, border and
    // inner bevel take columns 0, 1, 2 on the left and 19, 18, 17 on the right.
    box.resize(20, 16);
    box.SetColor(Qt::white);
    box.SetBevelTopColor(Qt::red);
    box.SetBevelBottomColor(Qt::blue);
    box.SetBevelOuter(bkRaised);
    box.SetBevelInner(bkLowered);
    box.SetBorderPen(QPen(Qt::green, 1));
    QImage image(box.size(), QImage::Format_RGB32);
    box.render(&image);

    const auto at = [&image](int x, int y) { return QColor(image.pixel(x, y)); };
    // Raised outer bevel: light top and left, dark right and bottom.
    EXPECT_EQ(at(0, 0), QColor(Qt::red));
    EXPECT_EQ(at(10, 0), QColor(Qt::red));
    EXPECT_EQ(at(0, 8), QColor(Qt::red));
    // Where a light and a dark edge meet, the corner pixel is dark: here at the top right, and at
    // the bottom left (0, 15).
    EXPECT_EQ(at(19, 0), QColor(Qt::blue));
    EXPECT_EQ(at(19, 8), QColor(Qt::blue));
    EXPECT_EQ(at(0, 15), QColor(Qt::blue));
    EXPECT_EQ(at(10, 15), QColor(Qt::blue));
    // The border one pixel in, along its whole length.
    for (const QPoint& p : {QPoint(1, 1), QPoint(10, 1), QPoint(18, 1), QPoint(18, 8), QPoint(18, 14),
                            QPoint(10, 14), QPoint(1, 14), QPoint(1, 8)})
        EXPECT_EQ(at(p.x(), p.y()), QColor(Qt::green)) << p.x() << "," << p.y();
    // Lowered inner bevel: dark top and left, light right and bottom.
    EXPECT_EQ(at(2, 2), QColor(Qt::blue));
    EXPECT_EQ(at(10, 2), QColor(Qt::blue));
    EXPECT_EQ(at(17, 8), QColor(Qt::red));
    EXPECT_EQ(at(10, 13), QColor(Qt::red));
    // Inside the three rings the box keeps its own colour.
    EXPECT_EQ(at(10, 8), QColor(Qt::white));
}

TEST(TBox, ClickFiresOnlyForReleaseInside)
{
    TBox box;
    box.resize(40, 40);
    int clicks = 0;
    box.OnClick = [&clicks](QObject*) { ++clicks; };
    // On release the button is passed as the cause but no longer as held, as Qt itself reports it.
    const auto send = [&box](QEvent::Type type, QPoint pos) {
        QMouseEvent event(type, pos, box.mapToGlobal(pos), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &event);
    };
    send(QEvent::MouseButtonPress, {5, 5});
    send(QEvent::MouseButtonRelease, {6, 6});
    EXPECT_EQ(clicks, 1);
    send(QEvent::MouseButtonPress, {5, 5});
    // The box is 40 pixels wide, so x = 60 lies outside and the press made inside does not become
    // a click.
    send(QEvent::MouseButtonRelease, {60, 6});
    EXPECT_EQ(clicks, 1);
}

TEST(TPerfectPanel, MarginsKeepChildrenFromTheEdges)
{
    TPerfectPanel panel;
    panel.resize(80, 50);
    auto* layout = new QHBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* child = new QWidget(&panel);
    layout->addWidget(child);
    // Four different values, so that two sides mixed up would show: the child spans (4, 3) to (77,
    // 48) in the 80 by 50 panel.
    panel.SetMarginLeft(4);
    panel.SetMarginTop(3);
    panel.SetMarginRight(2);
    panel.SetMarginBottom(1);
    panel.show();
    layout->activate();
    EXPECT_EQ(child->geometry(), QRect(QPoint(4, 3), QPoint(79 - 2, 49 - 1)));

    int entered = 0;
    int exited = 0;
    panel.OnMouseEnter = [&entered](QObject*) { ++entered; };
    panel.OnMouseExit = [&exited](QObject*) { ++exited; };
    // Sent directly, so the result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), panel.mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(&panel, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&panel, &leave);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

} // namespace
