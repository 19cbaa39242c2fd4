#pragma once

#include <QString>

// Registers the program's two file types for the program file: a saved form
// document (".dkp", "DokalisDocument") opens the document editor, a backup
// (".dka", "DokalisArchive") the backup notice. Writes the classes of the
// registry stand-in and the desktop's equivalents in the user's data folder,
// then refreshes the desktop's databases. Any failure raises an
// EDisplaingException with the error as its details.
void RegisterFileTypes(const QString& programFile);
