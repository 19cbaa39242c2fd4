#pragma once

#include "foundation/object/TServiceSlot.h"
#include "foundation/xml/TXmlDocument.h"

#include <functional>

// The root element of the application settings, whose file the shell loads
// at start and writes with SaveSetup. The shell registers how the element is
// reached; the libraries below it only ask, so no library links upwards.
// Every row from the stored model up may read settings.
using TAppSetupRootElement = std::function<TXmlNode()>;

// Empty when the shell has registered no settings.
inline TServiceSlot<TAppSetupRootElement> AppSetupRootElementService("No application settings are registered.");

// Nil when the shell has registered no settings.
inline TXmlNode AppSetupRootElement()
{
    const TAppSetupRootElement& rootElement = AppSetupRootElementService.Find();
    return rootElement ? rootElement() : TXmlNode();
}
