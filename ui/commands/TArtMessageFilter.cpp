/*
 * Drops left clicks throughout the application for a short time. SuppressMouseClicks installs one
 * filter on the application object when none exists and sets its Deadline. From then on
 * eventFilter checks left presses and releases against that time.
 */
#include "ui/commands/TArtMessageFilter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {

constexpr std::chrono::milliseconds SuppressionTime{250};

// The filter belongs to the application object and goes with it.
QPointer<TArtMessageFilter>& Instance()
{
    static QPointer<TArtMessageFilter> filter;
    return filter;
}

} // namespace

TArtMessageFilter::TArtMessageFilter(QObject* parent) : QObject(parent)
{
}

bool TArtMessageFilter::eventFilter(QObject*, QEvent* event)
{
    if (!Deadline)
        return false;
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    // Decided before the reset below, which clears the deadline this reads. A release after the
    // deadline is delivered, yet still ends the suppression; a press leaves it running.
    const bool swallow = TClock::now() <= *Deadline;
    if (type == QEvent::MouseButtonRelease)
        Deadline.reset();
    return swallow;
}

TArtMessageFilter* ArtMessageFilter()
{
    return Instance();
}

void SuppressMouseClicks()
{
    QPointer<TArtMessageFilter>& filter = Instance();
    if (!filter) {
        filter = new TArtMessageFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    filter->Deadline = TArtMessageFilter::TClock::now() + SuppressionTime;
}
