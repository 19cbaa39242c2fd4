#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Empty for a file that cannot be read.
inline QByteArray ReadGoldenFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fails unless the bytes equal the file of the golden folder; the output is
// then left in the working folder for review.
inline void ExpectGoldenFile(const QByteArray& bytes, const QString& folder, const QString& name)
{
    if (!bytes.isEmpty() && bytes == ReadGoldenFile(folder + name))
        return;
    QFile actual(name + QStringLiteral(".actual"));
    if (actual.open(QIODevice::WriteOnly))
        actual.write(bytes);
    ADD_FAILURE() << name.toStdString() << " differs; the output is in " << actual.fileName().toStdString();
}
