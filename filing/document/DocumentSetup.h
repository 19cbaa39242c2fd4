#pragma once

#include <QString>

// The editor settings file ("DocumentSetup.xml" of the data folder), which
// remembers the folder where the user last saved a data sentence.

// The remembered folder; empty when the file is missing, cannot be read or
// names none.
QString ReadLastDocumentFolder(const QString& fileName);
// Replaces the file with one that holds just the folder.
void WriteLastDocumentFolder(const QString& fileName, const QString& folder);
