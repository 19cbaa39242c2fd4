#pragma once

#include "filing/dictionaries/TXmlDictionary.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// A golden file's bytes; EPureError when it cannot be read.
inline QByteArray ReadGoldenFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EPureError(QStringLiteral("The golden file %1 cannot be read.").arg(path));
    return file.readAll();
}

// Fails unless saved equals the expected file; the output is then left in
// "<name>.actual.xml" of the working folder for review.
inline void ExpectGolden(const QByteArray& saved, const QString& expectedPath, const QString& name)
{
    if (saved == ReadGoldenFile(expectedPath))
        return;
    QFile actual(name + QStringLiteral(".actual.xml"));
    if (actual.open(QIODevice::WriteOnly))
        actual.write(saved);
    ADD_FAILURE() << "differs from its expected file; the output is in " << actual.fileName().toStdString();
}

// A code-list dictionary of the groups given ("<Group ...>...</Group>").
inline TXmlDictionary FixtureDictionaryOf(const char* groups)
{
    TXmlDictionary dictionary;
    dictionary.LoadFromText(QStringLiteral("<Dictionary version=\"1.0\">") + QString::fromUtf8(groups) +
                            QStringLiteral("</Dictionary>"));
    return dictionary;
}
