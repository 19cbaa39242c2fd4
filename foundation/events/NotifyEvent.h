#pragma once

#include <QObject>
#include <functional>

// The plain event of the program's own controls: the handler gets the control.
using TNotifyEvent = std::function<void(QObject* sender)>;

// Calls a control's event handler, if any. An error in the handler goes to
// the central error handler: it must not cross Qt's event loop.
void FireNotifyEvent(QObject* sender, const TNotifyEvent& event);
