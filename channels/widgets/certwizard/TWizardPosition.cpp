/*
 * Carries one centre point from page to page: Reset starts it, Place applies it and Record takes
 * it back.
 */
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
    page->setGeometry(QRect(FCentre - QPoint(page->width() / 2, page->height() / 2), page->size()));
}

void TWizardPosition::Record(const QWidget* page)
{
    // Halves are rounded down as in Place, so odd sizes do not drift: a width of 601 uses 300 both
    // ways.
    FCentre = page->geometry().topLeft() + QPoint(page->width() / 2, page->height() / 2);
}
