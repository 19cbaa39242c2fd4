#pragma once

#include "foundation/object/Pure.h"
#include "foundation/object/TPureObject.h"
#include "foundation/text/DateTime.h"

#include <QFile>
#include <atomic>
#include <memory>

class YPureLogWriter : public virtual YPureObject
{
    PURE_INTERFACE("{A5B9D035-FD7A-488F-9071-115789C177EE}")
public:
    virtual void Write(TPureLogLevel level, quint64 threadId, TDateTime time, const QString& module,
                       const QString& source, int indent, const QString& text) = 0;
    virtual void WriteSeparator(TPureLogLevel level, quint64 threadId, const QString& module, TDateTime time) = 0;
};

#define PURE_LOG_LEVEL_MEMBERS(Name, Level) \
    void Name(const QString& text) { Write(Level, QString(), 0, text); } \
    template <class... A> \
    void Name##Fmt(const QString& fmt, A&&... args) \
    { \
        if (Accepts(Level)) \
            Write(Level, QString(), 0, PureFormat(fmt, std::forward<A>(args)...)); \
    } \
    void Name##From(YPureObject* obj, const QString& text) { WriteObject(Level, obj, 0, text); } \
    template <class... A> \
    void Name##FromFmt(YPureObject* obj, const QString& fmt, A&&... args) \
    { \
        if (Accepts(Level)) \
            WriteObject(Level, obj, 0, PureFormat(fmt, std::forward<A>(args)...)); \
    }

// A named log module with its own threshold: a line is written when its level
// is at most the module's level and a writer is set.
class YPureLog : public virtual YPureObject
{
    PURE_INTERFACE("{16E139A7-58B9-4D26-8A33-3FD6307BD088}")
public:
    virtual TPureLogLevel GetLevel() = 0;
    virtual void SetLevel(TPureLogLevel level) = 0;
    virtual PureRef<YPureLogWriter> GetWriter() = 0;
    virtual void SetWriter(const PureRef<YPureLogWriter>& writer) = 0;
    virtual QString GetName() = 0;
    virtual void WriteObject(TPureLogLevel level, YPureObject* obj, int indent, const QString& text) = 0;
    virtual void Write(TPureLogLevel level, const QString& source, int indent, const QString& text) = 0;
    virtual void WriteSeparator(TPureLogLevel level) = 0;
    // Whether a line of the level would be written now; lets callers skip
    // formatting a line that would be dropped.
    virtual bool Accepts(TPureLogLevel level) = 0;

    PURE_LOG_LEVEL_MEMBERS(Info, TPureLogLevel::Info)
    PURE_LOG_LEVEL_MEMBERS(Error, TPureLogLevel::Error)
    PURE_LOG_LEVEL_MEMBERS(Warning, TPureLogLevel::Warning)
    PURE_LOG_LEVEL_MEMBERS(Notice, TPureLogLevel::Notice)
    PURE_LOG_LEVEL_MEMBERS(Progress, TPureLogLevel::Progress)
    PURE_LOG_LEVEL_MEMBERS(Debug, TPureLogLevel::Debug)
    PURE_LOG_LEVEL_MEMBERS(Trace, TPureLogLevel::Trace)

    void InfoValue(YPureObject* value) { WriteValue(TPureLogLevel::Info, value); }
    void WriteValue(TPureLogLevel level, YPureObject* value)
    {
        if (Accepts(level))
            Write(level, QString(), 0, ObjectToText(value));
    }
    void WriteText(TPureLogLevel level, const QString& text) { Write(level, QString(), 0, text); }
    template <class... A>
    void WriteTextFmt(TPureLogLevel level, const QString& fmt, A&&... args)
    {
        if (Accepts(level))
            Write(level, QString(), 0, PureFormat(fmt, std::forward<A>(args)...));
    }
    void WriteFrom(TPureLogLevel level, const QString& source, const QString& text) { Write(level, source, 0, text); }
    template <class... A>
    void WriteFromFmt(TPureLogLevel level, const QString& source, const QString& fmt, A&&... args)
    {
        if (Accepts(level))
            Write(level, source, 0, PureFormat(fmt, std::forward<A>(args)...));
    }
    void WriteObjectText(TPureLogLevel level, YPureObject* obj, const QString& text) { WriteObject(level, obj, 0, text); }
    template <class... A>
    void WriteObjectFmt(TPureLogLevel level, YPureObject* obj, const QString& fmt, A&&... args)
    {
        if (Accepts(level))
            WriteObject(level, obj, 0, PureFormat(fmt, std::forward<A>(args)...));
    }
    template <class... A>
    void WriteObjectIndentFmt(TPureLogLevel level, YPureObject* obj, int indent, const QString& fmt, A&&... args)
    {
        if (Accepts(level))
            WriteObject(level, obj, indent, PureFormat(fmt, std::forward<A>(args)...));
    }
};

#undef PURE_LOG_LEVEL_MEMBERS

class TPureLog : public TPureObject, public virtual YPureLog
{
    PURE_CLASS(TPureLog, TPureObject, YPureLog)
public:
    explicit TPureLog(const QString& name);

    TPureLogLevel GetLevel() override;
    void SetLevel(TPureLogLevel level) override;
    PureRef<YPureLogWriter> GetWriter() override;
    void SetWriter(const PureRef<YPureLogWriter>& writer) override;
    QString GetName() override { return FName; }
    void WriteObject(TPureLogLevel level, YPureObject* obj, int indent, const QString& text) override;
    void Write(TPureLogLevel level, const QString& source, int indent, const QString& text) override;
    void WriteSeparator(TPureLogLevel level) override;
    bool Accepts(TPureLogLevel level) override;
    QString GetDescription() override;

private:
    PureRef<YPureCriticalSection> FLock;
    const QString FName;
    // Read without the lock by Accepts, so that a dropped line costs no formatting.
    std::atomic<TPureLogLevel> FLevel{TPureLogLevel::Info};
    std::atomic<bool> FHasWriter{false};
    PureRef<YPureLogWriter> FWriter;
};

// Appends the records of every module to one file, trimmed at opening.
class TPureLogFileWriter : public TPureObject, public virtual YPureLogWriter
{
    PURE_CLASS(TPureLogFileWriter, TPureObject, YPureLogWriter)
public:
    enum class TTrim
    {
        AtOpen,
        Later
    };
    // Opens (or creates) the file and cuts its front to at most maxSize bytes,
    // at a line start: at once, or with Later when TrimOldLog is called, so
    // that a start need not copy a full log before its first window. Raises
    // EPureException when the file cannot be opened.
    TPureLogFileWriter(const QString& fileName, qint64 maxSize, TTrim trim = TTrim::AtOpen);

    // Cuts what the file held when it was opened as the opening would have;
    // the lines written since stay. Only the first call cuts.
    void TrimOldLog();

    void Write(TPureLogLevel level, quint64 threadId, TDateTime time, const QString& module, const QString& source,
               int indent, const QString& text) override;
    void WriteSeparator(TPureLogLevel level, quint64 threadId, const QString& module, TDateTime time) override;
    QString GetDescription() override;

private:
    void WriteLogLine(QChar letter, const QString& body, TDateTime time);

    PureRef<YPureCriticalSection> FLock;
    QString FFileName;
    QFile FFile;
    qint64 FMaxSize;
    // The size at opening while the cut waits for TrimOldLog; -1 after it.
    qint64 FOldSize = -1;
    bool FFileWasEmpty = true;
    TDateTime FLastWriteTime = 0;
    TDateTime FSeparatorTime = 0;
    bool FSeparatorWritten = false;
};

// Opens the log file for appending after cutting its front to maxSize bytes.
void OpenLogFile(QFile& file, qint64 maxSize);

// The operating system's id of the calling thread, and whether it is the
// program's main thread.
quint64 CurrentThreadId();
bool IsMainThread(quint64 threadId);

// The older logger layer the channels and the HTTP client write through.
class TLogger
{
public:
    virtual ~TLogger() = default;

    virtual void SetEnabled(bool value) { FEnabled = value; }
    bool Enabled() const { return FEnabled; }
    virtual QString ExceptionText(const std::exception& e);
    virtual void Log(const QString& text) = 0;
    virtual void LogObject(YPureObject* obj, const QString& text) = 0;
    virtual void LogFrom(const QString& source, const QString& text) = 0;
    virtual void LogSeparator() = 0;
    virtual void Flush() {}

    // Callable on a nil logger; nothing happens unless it exists and is enabled.
    static void Write(TLogger* logger, const QString& text);
    static void WriteObject(TLogger* logger, YPureObject* obj, const QString& text);
    static void WriteFrom(TLogger* logger, const QString& source, const QString& text);
    static void WriteSeparator(TLogger* logger);
    template <class... A>
    static void WriteFmt(TLogger* logger, const QString& fmt, A&&... args)
    {
        if (logger && logger->FEnabled)
            logger->Log(PureFormat(fmt, std::forward<A>(args)...));
    }
    template <class... A>
    static void WriteObjectFmt(TLogger* logger, YPureObject* obj, const QString& fmt, A&&... args)
    {
        if (logger && logger->FEnabled)
            logger->LogObject(obj, PureFormat(fmt, std::forward<A>(args)...));
    }
    template <class... A>
    static void WriteFromFmt(TLogger* logger, const QString& source, const QString& fmt, A&&... args)
    {
        if (logger && logger->FEnabled)
            logger->LogFrom(source, PureFormat(fmt, std::forward<A>(args)...));
    }

private:
    bool FEnabled = false;
};

class TPureLogLogger : public TLogger
{
public:
    explicit TPureLogLogger(PureRef<YPureLogWriter> writer);

    void Log(const QString& text) override;
    void LogObject(YPureObject* obj, const QString& text) override;
    void LogFrom(const QString& source, const QString& text) override;
    void LogSeparator() override;

private:
    PureRef<YPureLogWriter> FWriter;
};

TLogger* GlobalLogger();
// Takes ownership; the logger set before is freed.
void SetGlobalLogger(std::unique_ptr<TLogger> logger);
