/*
 * Runs a control's handler and reports whatever it throws under the control's object name.
 */
#include "foundation/events/NotifyEvent.h"

#include "foundation/object/Pure.h"

#include <exception>

void FireNotifyEvent(QObject* sender, const TNotifyEvent& event)
{
    if (!event)
        return;
    try {
        event(sender);
    } catch (...) {
        HandleException(sender->objectName(), std::current_exception());
    }
}
