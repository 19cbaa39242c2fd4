#pragma once

#include <QString>

// The keys of one file type under HKEY_CLASSES_ROOT of the registry
// stand-in: its description, icon, the command of a verb and the extensions
// that name it. Each operation writes a key's default value, creating the
// key; registry errors reach the caller.
class TWindowsFileType
{
public:
    // The type's name, its "ProgID" ("DokalisDocument").
    explicit TWindowsFileType(QString typeName) : FTypeName(std::move(typeName)) {}

    const QString& TypeName() const { return FTypeName; }

    void SetDescription(const QString& description) const;
    // "\"<program>\",1": a file and the index of an icon in it.
    void SetDefaultIcon(const QString& iconLocation) const;
    void SetCommand(const QString& verb, const QString& commandLine) const;
    // "dkp" or ".dkp".
    void AddExtension(const QString& extension) const;

    // The key of an extension: "\.dkp".
    static QString ExtensionKey(const QString& extension);

private:
    QString FTypeName;
};
