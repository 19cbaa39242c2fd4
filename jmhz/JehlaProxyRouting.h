#pragma once

#include "channels/wapi/TProxyConfig.h"
#include "foundation/object/TServiceSlot.h"
#include "foundation/xml/TXmlDocument.h"

#include <QString>
#include <functional>

// The settings file of a data folder as last saved, read without changing
// it in any way: no repair, no defaults, no move of a damaged file. Raises
// when there is no file or it cannot be read. The shell, which owns the
// settings file, registers it.
using TJehlaSetupFileReader = std::function<TXmlDocument(const QString& folder)>;
inline TServiceSlot<TJehlaSetupFileReader> JehlaSetupFileService("No reader of the settings file is registered.");

// The proxy configuration of a worker's web calls from the proxy settings in
// the settings file of the data folder, not from the running application's
// settings. Any failure to read them gives the system routing without
// credentials; it never raises. Runs on the GUI thread when a worker is made.
PureRef<YProxyConfig> BuildProxyRouting();
