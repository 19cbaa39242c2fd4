#pragma once

#include "foundation/object/TServiceSlot.h"

#include <QString>
#include <functional>

// "Přihlášení k serveru proxy", preset with the values; writes the entered
// values back whatever the outcome and answers true when closed with OK. The
// shell registers it; the communication window and the data-box client ask
// it when a proxy wants credentials.
using TProxyLoginDialog = std::function<bool(QString& userName, QString& password, bool& remember)>;

inline TServiceSlot<TProxyLoginDialog> ProxyLoginDialogService("No proxy login dialog is registered.");
