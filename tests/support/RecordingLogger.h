#pragma once

#include "foundation/log/TPureLog.h"

#include <QStringList>

// A switched-on log that keeps every line written to it; a line from a
// source starts with the source's name.
class TRecordingLogger : public TLogger
{
public:
    TRecordingLogger() { SetEnabled(true); }
    void Log(const QString& text) override { Lines.append(text); }
    void LogObject(YPureObject*, const QString& text) override { Lines.append(text); }
    void LogFrom(const QString& source, const QString& text) override { Lines.append(source + u' ' + text); }
    void LogSeparator() override {}
    QString All() const { return Lines.join(u'\n'); }

    QStringList Lines;
};
