#pragma once

#include <QString>

// The machine-wide settings an administrator sets for every user of the
// computer: a read-only INI file of the system scope (on Linux
// "/etc/xdg/Orbo/Dokalis.ini"). A key is a path of groups separated by "\"
// or "/", as "Software\Orbo\Dokalis"; the value name is the last step.
//
// The program never writes this file. Tests point it at a file of their own.
void SetMachineSettingsFile(const QString& fileName);
// The file in use.
QString MachineSettingsFile();

// An integer read as a Boolean (non-zero is true); defaultValue when the
// value is missing or is no integer.
bool RegReadBoolDef(const QString& key, const QString& valueName, bool defaultValue);
// A text; defaultValue when the value is missing.
QString RegReadStringDef(const QString& key, const QString& valueName, const QString& defaultValue);
