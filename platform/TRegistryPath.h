#pragma once

#include <QString>
#include <cstdint>

// The registry roots the program uses, by their platform constants.
enum class TRegistryRoot : std::uint32_t {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
};

// One value of the registry: root, key ("Software\Orbo\Dokalis") and value
// name. The registry is a stand-in here: one INI file per root in
// RegistryFolder(), so the values are the user's own, also those of the
// machine's root.
struct TRegistryPath
{
    TRegistryRoot Root;
    QString Key;
    QString Value;

    // The text of the value; defaultText when it is missing or cannot be read.
    QString ReadString(const QString& defaultText) const;
    // Raises ERegistryException naming the full key when the value cannot be
    // written.
    void WriteString(const QString& text) const;
    // Whether the key holds a value or a subkey; false when it cannot be read.
    bool KeyExists() const;
    // "HKEY_LOCAL_MACHINE\Software\Orbo\Dokalis".
    QString FullKey() const;
};

// Where the registry's files are: "Orbo/Registry" in the user's configuration
// folder.
QString RegistryFolder();
