#pragma once

#include <QByteArray>
#include <QString>

// The golden files of the premium report suites: files under
// tests/kinds/social/pvpoj/golden/ compared byte for byte.

// Fails the running test unless the bytes equal the golden file; the output
// is then left in the working folder for review.
void ExpectGoldenFile(const QByteArray& bytes, const QString& name);
// The golden file's bytes; empty for a file that cannot be read.
QByteArray ReadGoldenFile(const QString& name);
