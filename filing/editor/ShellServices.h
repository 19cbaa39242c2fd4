#pragma once

#include "filing/offices/ProxyLoginDialog.h"
#include "foundation/object/TServiceSlot.h"
#include "store/TIsdsLogin.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// What the filing windows need of the application shell: the logged-in
// user's certificate check and account dialog and the run mode (the proxy
// login is filing/offices/ProxyLoginDialog.h). The shell registers them at start.

// Checks the logged-in user's signing certificate; with mustBeValid a
// certificate that is not valid adds its line to errors. True when errors
// stays empty.
using TCheckSigningCertificate = std::function<bool(bool mustBeValid, QStringList& errors)>;
// The logged-in user's account and certificate dialog; true when closed with OK.
using TUserDialog = std::function<bool(bool mustBeValid)>;

inline TServiceSlot<TCheckSigningCertificate> CheckSigningCertificateService(
    "No check of the user's signing certificate is registered.");
inline TServiceSlot<TUserDialog> UserDialogService("No user dialog is registered.");

inline bool CheckSigningCertificate(bool mustBeValid, QStringList& errors)
{
    return CheckSigningCertificateService.Get()(mustBeValid, errors);
}

inline bool ShowUserDialog(bool mustBeValid)
{
    return UserDialogService.Get()(mustBeValid);
}

// How the program runs: the main application, or a document opened alone in
// the filing window, which is then the main form and hands the document over
// to the main application when it is kept.
enum class TRunMode : std::uint8_t { MainApplication, DocumentEditor };

// Answers the run mode; the main application when nothing is registered.
inline TServiceSlot<std::function<TRunMode()>> RunModeService("No run mode is registered.");

inline bool IsDocumentEditorMode()
{
    const std::function<TRunMode()>& mode = RunModeService.Find();
    return mode && mode() == TRunMode::DocumentEditor;
}

// The folder where the program's file dialogs start (the open setup's), in
// the main application; unset in the document editor, which has no settings:
// a dialog then starts where the toolkit puts it.
inline TServiceSlot<std::function<QString()>> OpenInitialFolderService("No initial folder is registered.");

// Empty when nothing is registered.
inline QString OpenInitialFolder()
{
    const std::function<QString()>& folder = OpenInitialFolderService.Find();
    return folder ? folder() : QString();
}
