#pragma once

#include "database/DbaseInterfaces.h"

#include <memory>

class TLoadedModule;
class TScratchFolder;

PURE_EXCEPTION(EDbaseEnvironmentError, Exception)

// Prepares the process for the embedded engine before the first connection:
// no stray FIREBIRD root, a private lock folder for this user, a private
// folder of this process for the engine's temporary files, the installed
// client library and engine files, and attachments to local files forced to
// the embedded engine. Only one is made; it lives until the program ends,
// after the last connection is closed.
class TDbaseEnvironment : public TPureObject, public virtual YDbaseEnvironment
{
    PURE_CLASS(TDbaseEnvironment, TPureObject, YDbaseEnvironment)
public:
    // folder: where the client library is installed (DefaultFolder); raises
    // EDbaseEnvironmentError when a step fails.
    TDbaseEnvironment(const QString& folder, bool forceUnload);
    ~TDbaseEnvironment() override;

    static QString DefaultFolder();
    // The per-user folder that FIREBIRD_LOCK names.
    static QString LockFolder();

private:
    void ClearFirebirdVariable();
    void PrepareLockFolder();
    void PrepareTempFolder();
    void CheckFirebirdFile(const QString& folder, const QString& name);
    void LoadClientLibrary(const QString& folder);
    template <class... A>
    [[noreturn]] void RaiseEnvironmentError(const QString& fmt, A&&... args);

    // Declared before the module, so that it goes after the engine.
    std::unique_ptr<TScratchFolder> FTempFolder;
    std::unique_ptr<TLoadedModule> FModule;
    bool FForceUnload = false;
};
