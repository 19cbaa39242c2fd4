#pragma once

#include "foundation/object/Pure.h"

#include <exception>

// Runs the action and hands whatever it raises to the central handler
// (HandleException) under the sender's name: what code called by Qt's event
// handling does, since an exception must not cross Qt.
template <class F>
void GuardedCall(const QString& sender, F&& action)
{
    try {
        action();
    } catch (...) {
        HandleException(sender, std::current_exception());
    }
}
