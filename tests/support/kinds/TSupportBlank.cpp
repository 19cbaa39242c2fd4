/*
 * Registers the handler "ClearName", which looks up the edit "edtName" by object name when called
 * and does nothing if it is absent.
 */
#include "tests/support/kinds/TSupportBlank.h"

#include "formengine/TBlankCustomEdit.h"
#include "formengine/layout/TBlankHandlers.h"

void TSupportBlank::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("ClearName", TNotifyEvent([this](QObject*) {
                     if (auto* name = Box().findChild<TBlankCustomEdit*>(QStringLiteral("edtName")))
                         name->ClearData();
                 }));
}
