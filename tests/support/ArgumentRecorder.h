#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// A program that writes the arguments it was started with, one a line, into
// a file of the folder, which appears whole once the program has ended.
class TArgumentRecorder
{
public:
    explicit TArgumentRecorder(const QString& folder)
        : Program(QDir(folder).filePath(QStringLiteral("recorder.sh"))),
          FRecord(QDir(folder).filePath(QStringLiteral("arguments.txt")))
    {
        QFile script(Program);
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1.part\" && mv \"%1.part\" \"%1\"\n")
                         .arg(FRecord)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    bool HasRun() const { return QFileInfo::exists(FRecord); }

    QStringList Arguments() const
    {
        QFile record(FRecord);
        if (!record.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    const QString Program;

private:
    const QString FRecord;
};
