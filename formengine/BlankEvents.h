#pragma once

#include "foundation/object/Pure.h"

#include <QObject>
#include <exception>
#include <functional>

// Calls an item's event handler (page code), if any, with more arguments
// than a plain notify event. An error in the handler goes to the central
// error handler, as with FireNotifyEvent: the item stays usable.
template <typename... Params, typename... Args>
void FireBlankEvent(QObject* sender, const std::function<void(QObject*, Params...)>& event, Args&&... args)
{
    if (!event)
        return;
    try {
        event(sender, std::forward<Args>(args)...);
    } catch (...) {
        HandleException(sender->objectName(), std::current_exception());
    }
}
