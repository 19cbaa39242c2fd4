#include "channels/widgets/certwizard/TWizardPosition.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void TWizardPosition::Reset()
{
    const QWidget* window = QApplication::activeWindow();
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    FCentre = screen ? screen->availableGeometry().center() : QPoint();
}

void TWizardPosition::Place(QWidget* page) const
{
    page->move(FCentre - QPoint(page->width() / 2, page->height() / 2));
}

void TWizardPosition::Record(const QWidget* page)
{
    FCentre = page->pos() + QPoint(page->width() / 2, page->height() / 2);
}
