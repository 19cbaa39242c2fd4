#pragma once

#include "foundation/xml/TXmlDocument.h"

#include <functional>
#include <utility>

// The root element of the application settings, whose file the shell loads
// at start and writes with SaveSetup. The shell registers how the element is
// reached; the lower libraries only ask, so no library links upwards.
using TAppSetupRootElement = std::function<TXmlNode()>;

inline TAppSetupRootElement& RegisteredAppSetupRootElement()
{
    static TAppSetupRootElement rootElement;
    return rootElement;
}

// An empty function unregisters (the shell, when it ends).
inline void RegisterAppSetupRootElement(TAppSetupRootElement rootElement)
{
    RegisteredAppSetupRootElement() = std::move(rootElement);
}

// Nil when the shell has registered no settings.
inline TXmlNode AppSetupRootElement()
{
    const TAppSetupRootElement& rootElement = RegisteredAppSetupRootElement();
    return rootElement ? rootElement() : TXmlNode();
}
