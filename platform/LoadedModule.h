#pragma once

#include <QString>

// A shared library loaded by name, as the system's loader finds it; unloaded
// when the object goes.
class TLoadedModule
{
public:
    // Fails (IsLoaded false, ErrorText set) instead of raising.
    explicit TLoadedModule(const QString& name);
    ~TLoadedModule();
    TLoadedModule(const TLoadedModule&) = delete;
    TLoadedModule& operator=(const TLoadedModule&) = delete;

    bool IsLoaded() const { return FHandle != nullptr; }
    const QString& ErrorText() const { return FErrorText; }
    // The canonical path of the file the loader took.
    QString FilePath() const;
    void Unload();

private:
    void* FHandle = nullptr;
    QString FErrorText;
};
