#pragma once

#include "foundation/object/TServiceSlot.h"
#include "store/FilingServices.h"

#include <functional>

class TUsersManager;

// Windows of the main window's menus that come with later parts of the
// shell. Each registers itself at start; until then its menu item is
// disabled, or its step is left out.

// "Nový formulář": the kind of the new filing (the general kind for a
// free-form filing); nil when cancelled.
using TNewFormDialog = std::function<PureRef<YKind>()>;
inline TServiceSlot<TNewFormDialog> NewFormDialogService("No new-form dialog is registered.");

// The login dialog: logs a user of users in; false when nobody logged in.
using TLoginDialog = std::function<bool(TUsersManager& users)>;
inline TServiceSlot<TLoginDialog> LoginDialogService("No login dialog is registered.");

// "Nastavit certifikát...": sets the logged user's certificate and saves the
// settings.
inline TServiceSlot<std::function<void()>> UserSetupService("No user setup is registered.");

// "Technické nastavení...": true when closed with OK.
inline TServiceSlot<std::function<bool()>> ProgramSetupDialogService("No setup dialog is registered.");

// The release notes "Novinky" of the file given.
inline TServiceSlot<std::function<void(const QString& historyFile)>> ReleaseNotesService(
    "No release notes window is registered.");
