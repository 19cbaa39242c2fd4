#pragma once

#include <QPoint>

class QWidget;

// The centre point on which the wizard places its pages: first the centre of
// the monitor that shows the program's active window, then wherever the user
// left the last page. Both ends work on the client area: the window frame's
// size is not known until the window system has framed the page, and a
// point taken with a frame and given back without one moves every page.
class TWizardPosition
{
public:
    void Reset();
    // Moves the page so that the centre of its client area lies on the point.
    void Place(QWidget* page) const;
    // The centre of the page's client area becomes the point.
    void Record(const QWidget* page);
    QPoint Centre() const { return FCentre; }

private:
    QPoint FCentre;
};
