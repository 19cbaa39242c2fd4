#pragma once

#include <QString>

namespace Firebird {
class IMaster;
class IProvider;
class IUtil;
} // namespace Firebird

// The engine's client library as the process uses it: its entry points, the
// configuration every local attachment carries (so that the environment can
// force the embedded engine) and the forced unload at the end of the run.
class TIBClientLibrary
{
public:
    static TIBClientLibrary& Instance();
    // The file name of the client library and the folder in which the build
    // found it installed; the engine's own files lie under
    // "firebird/3.0" there.
    static QString LibraryName();
    static QString InstalledFolder();

    TIBClientLibrary(const TIBClientLibrary&) = delete;
    TIBClientLibrary& operator=(const TIBClientLibrary&) = delete;

    // Raise EIBClientError once the library has been unloaded.
    Firebird::IMaster* Master();
    Firebird::IUtil* Util();
    Firebird::IProvider* Dispatcher();

    // Firebird configuration entries ("Providers=Engine12") for attachments
    // to a local database file; empty by default.
    const QString& LocalAttachmentConfig() const { return FLocalAttachmentConfig; }
    void SetLocalAttachmentConfig(const QString& config) { FLocalAttachmentConfig = config; }

    // Shuts the engine down in this process. Every attachment must be closed
    // before; nothing may use the library afterwards.
    void Unload();
    bool IsUnloaded() const { return FUnloaded; }

private:
    TIBClientLibrary() = default;
    ~TIBClientLibrary();

    void CheckLoaded() const;

    Firebird::IProvider* FDispatcher = nullptr;
    QString FLocalAttachmentConfig;
    bool FUnloaded = false;
};
