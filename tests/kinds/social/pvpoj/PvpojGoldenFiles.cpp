/*
 * Reads the stored files and compares a test's output with them, leaving the output in a file when
 * they differ.
 */
#include "tests/kinds/social/pvpoj/PvpojGoldenFiles.h"

#include <QFile>
#include <gtest/gtest.h>

QByteArray ReadGoldenFile(const QString& name)
{
    QFile file(QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/pvpoj/golden/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ExpectGoldenFile(const QByteArray& bytes, const QString& name)
{
    // Empty output fails outright: an unreadable golden file also reads as empty, and the two
    // would otherwise match.
    if (!bytes.isEmpty() && bytes == ReadGoldenFile(name))
        return;
    QFile actual(name + QStringLiteral(".actual"));
    if (actual.open(QIODevice::WriteOnly))
        actual.write(bytes);
    ADD_FAILURE() << name.toStdString() << " differs; the output is in " << actual.fileName().toStdString();
}
