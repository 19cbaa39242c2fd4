/*
 * Carries log lines from the program's modules to a file. A TPureLog filters by level under its
 * own lock and hands what passes to its writer with the thread id, the time and the module name.
 * TPureLogFileWriter turns that into text and writes it under a second lock, so several modules
 * can share one writer. Opening the file may cut its front at a line start, at once or later
 * through TrimOldLog. The static TLogger functions are a separate entry that accepts a null
 * logger, and TPureLogLogger sends their lines straight to a writer with no level threshold.
 */
#include "foundation/log/TPureLog.h"

#include <QMutex>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

// Uses the kernel's thread id instead of a pthread or Qt handle, because IsMainThread compares it
// with the process id.
quint64 CurrentThreadId()
{
    return static_cast<quint64>(::syscall(SYS_gettid));
}

bool IsMainThread(quint64 threadId)
{
    // On Linux the main thread's id is the process id.
    return threadId == static_cast<quint64>(::getpid());
}

// TPureLog

TPureLog::TPureLog(const QString& name)
    : FLock(PureNew<TPureCriticalSection>())
    , FName(name)
{
}

TPureLogLevel TPureLog::GetLevel()
{
    TPureLocker locker(FLock.get());
    return FLevel.load();
}

void TPureLog::SetLevel(TPureLogLevel level)
{
    TPureLocker locker(FLock.get());
    FLevel.store(level);
}

PureRef<YPureLogWriter> TPureLog::GetWriter()
{
    TPureLocker locker(FLock.get());
    return FWriter;
}

void TPureLog::SetWriter(const PureRef<YPureLogWriter>& writer)
{
    TPureLocker locker(FLock.get());
    FWriter = writer;
    // Mirrors FWriter for Accepts, which reads no lock-guarded field; the two must change
    // together.
    FHasWriter.store(bool(writer));
}

bool TPureLog::Accepts(TPureLogLevel level)
{
    // Relaxed reads are enough because the answer is only a hint: Write tests level and writer
    // again under the lock.
    return FHasWriter.load(std::memory_order_relaxed) && level <= FLevel.load(std::memory_order_relaxed);
}

void TPureLog::WriteObject(TPureLogLevel level, YPureObject* obj, int indent, const QString& text)
{
    // A null object gives an empty source, for which the file writer shows the module name
    // instead.
    Write(level, obj ? obj->ClassName() : QString(), indent, text);
}

void TPureLog::Write(TPureLogLevel level, const QString& source, int indent, const QString& text)
{
    // The lock is held through the writer's call, so once SetWriter returns, no line of this log
    // still goes to the old writer. The lock order is log first, then writer.
    TPureLocker locker(FLock.get());
    if (level <= FLevel.load() && FWriter)
        FWriter->Write(level, CurrentThreadId(), Now(), FName, source, indent, text);
}

void TPureLog::WriteSeparator(TPureLogLevel level)
{
    TPureLocker locker(FLock.get());
    if (level <= FLevel.load() && FWriter)
        FWriter->WriteSeparator(level, CurrentThreadId(), FName, Now());
}

QString TPureLog::GetDescription()
{
    // No lock is taken here: the level is atomic and GetWriter locks for its own read.
    return PureFormat(QStringLiteral("Module=%s, Level=%s, Writer=%o"), FName, PureLogLevelName(FLevel.load()),
                      GetWriter());
}

// Opening the file

namespace {

constexpr qint64 CopyBlockSize = 1048576;

[[noreturn]] void RaiseFileError(const QFile& file)
{
    throw EPureException(
        PureFormat(QStringLiteral("Cannot open log file \"%s\": %s"), file.fileName(), file.errorString()));
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// The first line start after from (past the line from falls in and any blank
// lines), looking no further than limit; limit when there is none.
qint64 FindLogCutPosition(QFile& file, qint64 from, qint64 limit)
{
    // In "ab\r\ncd" with from 1, 'b' is skipped, the two break characters are passed and 4, the
    // position of 'c', is returned. A from that is itself a line start loses that line too,
    // because a break must be seen first.
    qint64 position = from;
    char block[1024];
    bool seenBreak = false;
    file.seek(position);
    while (position < limit) {
        const qint64 read = file.read(block, std::min<qint64>(sizeof block, limit - position));
        if (read <= 0)
            break;
        for (qint64 i = 0; i < read; ++i, ++position) {
            if (!seenBreak) {
                seenBreak = IsLineBreak(block[i]);
            } else if (!IsLineBreak(block[i])) {
                return position;
            }
        }
    }
    return limit;
}

void MoveLogTail(QFile& file, qint64 cutPosition)
{
    const qint64 size = file.size();
    // Reached when no line start was found and nothing was appended after the searched part, so
    // there is nothing to keep.
    if (cutPosition >= size) {
        file.resize(0);
        return;
    }
    const qint64 blockSize = std::min(size - cutPosition, CopyBlockSize);
    QByteArray block(blockSize, Qt::Uninitialized);
    qint64 readPos = cutPosition;
    qint64 writePos = 0;
    // Copying upwards lets source and target overlap: each block is read whole before it is
    // written, and writePos stays cutPosition bytes behind readPos. With size 10 and cut 4, bytes
    // 4 to 9 land on 0 to 5 and the file shrinks to 6.
    for (;;) {
        file.seek(readPos);
        const qint64 read = file.read(block.data(), blockSize);
        if (read <= 0)
            break;
        file.seek(writePos);
        file.write(block.constData(), read);
        readPos += read;
        writePos += read;
        if (read < blockSize)
            break;
    }
    file.resize(size - cutPosition);
}

// ReadWrite creates a missing file empty; Unbuffered writes each line at once.
// The log names the user's companies and filings: only its owner reads it,
// one written by an earlier version included.
void OpenForAppending(QFile& file)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The permissions passed to open apply only to a file it creates; setPermissions covers one
    // that already existed.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered, ownerOnly) || !file.setPermissions(ownerOnly))
        RaiseFileError(file);
    // ReadWrite starts at position 0, so without this seek new lines would overwrite the oldest.
    // Append mode would not do, as MoveLogTail has to write at the front.
    file.seek(file.size());
}

// Cuts the front of the first oldSize bytes of the file to at most maxSize.
void CutLogFront(QFile& file, qint64 oldSize, qint64 maxSize)
{
    // With oldSize 1000 and maxSize 300 the search runs from 700 to 1000, so at most 300 old bytes
    // remain. Lines appended beyond oldSize are outside the search and are kept.
    if (oldSize > maxSize)
        MoveLogTail(file, FindLogCutPosition(file, oldSize - maxSize, oldSize));
    file.seek(file.size());
}

} // namespace

void OpenLogFile(QFile& file, qint64 maxSize)
{
    OpenForAppending(file);
    CutLogFront(file, file.size(), maxSize);
}

// TPureLogFileWriter

TPureLogFileWriter::TPureLogFileWriter(const QString& fileName, qint64 maxSize, TTrim trim)
    : FLock(PureNew<TPureCriticalSection>())
    , FFileName(fileName)
    , FFile(fileName)
    , FMaxSize(maxSize)
{
    if (trim == TTrim::AtOpen) {
        OpenLogFile(FFile, maxSize);
    } else {
        OpenForAppending(FFile);
        FOldSize = FFile.size();
    }
    // Measured after an immediate cut; WriteLogLine uses it to decide whether this run needs a gap
    // before its first line.
    FFileWasEmpty = FFile.size() == 0;
}

void TPureLogFileWriter::TrimOldLog()
{
    TPureLocker locker(FLock.get());
    if (FOldSize < 0)
        return;
    // FOldSize becomes -1 before the cut, which makes later calls return early. The lock covers
    // the whole copy, since a line written midway would move the shared file position.
    CutLogFront(FFile, std::exchange(FOldSize, -1), FMaxSize);
}

QString TPureLogFileWriter::GetDescription()
{
    return PureFormat(QStringLiteral("File=%s"), FFileName);
}

void TPureLogFileWriter::Write(TPureLogLevel level, quint64 threadId, TDateTime time, const QString& module,
                               const QString& source, int indent, const QString& text)
{
    // The text is built before the lock is taken, so threads wait for each other only during the
    // file write.
    QString body;
    body.reserve(text.size() + source.size() + 2 * indent + 24);
    if (!IsMainThread(threadId))
        body += QChar(u'#') + NicknameOfInteger(static_cast<int>(threadId)) + QChar(u' ');
    const QString& origin = source.isEmpty() ? module : source;
    if (!origin.isEmpty())
        body += origin + QStringLiteral(": ");
    body += QString(2 * indent, QChar(u' '));
    body += text;

    TPureLocker locker(FLock.get());
    WriteLogLine(PureLogLevelName(level).at(0), body, time);
    FSeparatorWritten = false;
    // The first line of the run starts the clock for the time shown by the first separator.
    if (FSeparatorTime == 0)
        FSeparatorTime = time;
}

void TPureLogFileWriter::WriteSeparator(TPureLogLevel, quint64, const QString&, TDateTime time)
{
    TPureLocker locker(FLock.get());
    // Separators with no line between them collapse into one.
    if (FSeparatorWritten)
        return;
    QString text = QString(140, QChar(u'-')) + QChar(u' ') + DateOf(time).toString(QStringLiteral("dd.MM.yyyy"))
        + QChar(u' ') + QString(10, QChar(u'-'));
    if (FSeparatorTime != 0)
        text += QChar(u' ') + TimeOf(time - FSeparatorTime).toString(QStringLiteral("hh:mm:ss.zzz"));
    else
        text += QString(13, QChar(u'-'));
    WriteLogLine(QChar(u'#'), text, time);
    FSeparatorWritten = true;
    FSeparatorTime = time;
}

void TPureLogFileWriter::WriteLogLine(QChar letter, const QString& body, TDateTime time)
{
    // Callers must hold FLock, as the file position and FLastWriteTime are shared.
    QString line;
    line.reserve(body.size() + 40);
    if (FLastWriteTime != 0) {
        // A pause of a second or more shows as five blank lines; ten set this run off from what
        // the file already held.
        if (MilliSecondsBetween(FLastWriteTime, time) >= 1000)
            line += QStringLiteral("\r\n\r\n\r\n\r\n\r\n");
    } else if (!FFileWasEmpty) {
        line += QStringLiteral("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    }
    line += letter + QChar(u' ') + TimeOf(time).toString(QStringLiteral("hh:mm:ss.zzz")) + QStringLiteral(" | ") + body
        + QStringLiteral("\r\n");
    const QByteArray bytes = line.toUtf8();
    // Any code may log, destructors and event handlers included: a line the
    // file cannot take (a full disk) is lost rather than raised there, and
    // the first loss of the run is told on the error output.
    if (FFile.write(bytes) != bytes.size()) {
        // Static, so shared by all writers; the exchange lets just one thread print the message.
        static std::atomic<bool> told{false};
        if (!told.exchange(true))
            std::fprintf(stderr, "Cannot write log file \"%s\": %s\n", qPrintable(FFileName),
                         qPrintable(FFile.errorString()));
        return;
    }
    // Not reached after a failed write, so the next pause is measured from the last line that got
    // into the file.
    FLastWriteTime = time;
}

// TLogger

QString TLogger::ExceptionText(const std::exception& e)
{
    return PureFormat(QStringLiteral("Error: %s: %s"), ExceptionClassName(e), ExceptionMessage(e));
}

void TLogger::Write(TLogger* logger, const QString& text)
{
    if (logger && logger->FEnabled)
        logger->Log(text);
}

void TLogger::WriteObject(TLogger* logger, YPureObject* obj, const QString& text)
{
    if (logger && logger->FEnabled)
        logger->LogObject(obj, text);
}

void TLogger::WriteFrom(TLogger* logger, const QString& source, const QString& text)
{
    if (logger && logger->FEnabled)
        logger->LogFrom(source, text);
}

void TLogger::WriteSeparator(TLogger* logger)
{
    if (logger && logger->FEnabled)
        logger->LogSeparator();
}

TPureLogLogger::TPureLogLogger(PureRef<YPureLogWriter> writer)
    : FWriter(std::move(writer))
{
    // A TLogger starts disabled, and the static functions would drop every line without this.
    SetEnabled(true);
}

void TPureLogLogger::Log(const QString& text)
{
    LogFrom(QString(), text);
}

void TPureLogLogger::LogObject(YPureObject* obj, const QString& text)
{
    LogFrom(obj ? obj->ClassName() : QStringLiteral("nil"), text);
}

void TPureLogLogger::LogFrom(const QString& source, const QString& text)
{
    // The module name is empty, so a line without a source gets no prefix at all.
    FWriter->Write(TPureLogLevel::Info, CurrentThreadId(), Now(), QString(), source, 0, text);
}

void TPureLogLogger::LogSeparator()
{
    FWriter->WriteSeparator(TPureLogLevel::Info, CurrentThreadId(), QString(), Now());
}

namespace {

std::unique_ptr<TLogger>& GlobalLoggerSlot()
{
    // A local static is built on first use, so the slot exists even if a static initializer
    // elsewhere asks for it.
    static std::unique_ptr<TLogger> logger;
    return logger;
}

} // namespace

TLogger* GlobalLogger()
{
    return GlobalLoggerSlot().get();
}

void SetGlobalLogger(std::unique_ptr<TLogger> logger)
{
    // Pointers obtained from GlobalLogger before this call dangle afterwards, and no lock guards
    // the slot, so swap it only while nobody is logging.
    GlobalLoggerSlot() = std::move(logger);
}
