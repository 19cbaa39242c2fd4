#pragma once

// What the fuzz targets share: the input as Qt bytes, a private folder for
// the files a target writes, and the stop that reports a broken promise.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline QByteArray FuzzInput(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The parts of the input between lines that hold only "----". A part of a
// seed file stays readable as the file it stands for.
inline QList<QByteArray> FuzzInputParts(const QByteArray& input)
{
    QList<QByteArray> parts;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = input.indexOf("\n----\n", start);
        if (at < 0) {
            parts << input.mid(start);
            return parts;
        }
        parts << input.mid(start, at - start);
        start = at + 6;
    }
}

// A private folder for the life of the process.
inline QString FuzzFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    return folder.path();
}

inline QString WriteFuzzFile(const QString& name, const QByteArray& content)
{
    const QString fileName = QDir(FuzzFolder()).filePath(name);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        std::abort();
    return fileName;
}

// Stops the run on a broken promise, with what broke; libFuzzer keeps the
// input as a crash.
[[noreturn]] inline void FuzzFailure(const char* promise, const QString& detail = QString())
{
    std::fprintf(stderr, "Broken promise: %s\n%s\n", promise, qPrintable(detail));
    std::abort();
}
