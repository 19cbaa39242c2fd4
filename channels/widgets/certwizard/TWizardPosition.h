#pragma once

#include <QPoint>

class QWidget;

// The centre point on which the wizard places its pages: first the centre of
// the monitor that shows the program's active window, then wherever the user
// left the last page.
class TWizardPosition
{
public:
    void Reset();
    // Moves the page so that its centre lies on the point.
    void Place(QWidget* page) const;
    // The page's centre becomes the point.
    void Record(const QWidget* page);
    QPoint Centre() const { return FCentre; }

private:
    QPoint FCentre;
};
