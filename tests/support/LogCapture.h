/*
 * Swaps a writer of its own into a log module and keeps the arriving texts in order; the old
 * writer and level are read in the initializer list, before the constructor's body replaces them.
 */
#pragma once

#include "foundation/log/TPureLog.h"

#include <QStringList>

// Collects the texts written to a log module while it lives, then gives the
// module back its writer and level.
class TLogCapture
{
public:
    explicit TLogCapture(const PureRef<YPureLog>& log = AppLog(), TPureLogLevel level = TPureLogLevel::Info)
        : FLog(log)
        , FWriter(PureNew<TWriter>())
        , FPreviousWriter(log->GetWriter())
        , FPreviousLevel(log->GetLevel())
    {
        FLog->SetWriter(FWriter);
        FLog->SetLevel(level);
    }
    // Captures of one module must end in reverse order, or the later destructor would put back the
    // writer of a capture already gone.
    ~TLogCapture()
    {
        FLog->SetWriter(FPreviousWriter);
        FLog->SetLevel(FPreviousLevel);
    }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    // Refers into the capture's writer, so copy the list to keep it longer.
    const QStringList& Lines() const { return FWriter->Lines; }

private:
    class TWriter : public TPureObject, public virtual YPureLogWriter
    {
        PURE_CLASS(TWriter, TPureObject, YPureLogWriter)
    public:
        void Write(TPureLogLevel, quint64, TDateTime, const QString&, const QString&, int, const QString& text) override
        {
            Lines.append(text);
        }
        void WriteSeparator(TPureLogLevel, quint64, const QString&, TDateTime) override {}
        QStringList Lines;
    };

    PureRef<YPureLog> FLog;
    PureRef<TWriter> FWriter;
    PureRef<YPureLogWriter> FPreviousWriter;
    TPureLogLevel FPreviousLevel;
};
