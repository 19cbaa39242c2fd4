/*
 * Follows a log record from the level threshold to the bytes on disk. The first tests attach a
 * writer that keeps its lines in memory; the others open a file writer in a TestFolder and read
 * the file back, byte for byte where the times are fixed. Two writers opened in turn on one file
 * stand for two runs of the program. Opening may already shorten the file, so tests of the cut
 * fill it before the writer exists.
 */
#include "foundation/log/TPureLog.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Taken during static initialisation, hence on the thread that starts the program. Records
// carrying this id show no thread nickname; MainThread + 1 serves as a foreign thread.
const quint64 MainThread = CurrentThreadId();

QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// ASSERT_TRUE returns from the enclosing function, so it needs a void one, and it leaves this
// helper only, not the calling test. Truncate matters to the tests that refill one file for each
// case.
void WriteFile(const QString& fileName, const QByteArray& content)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

TDateTime At(int hour, int minute, int second, int msec)
{
    return EncodeDateTime(2026, 3, 14, hour, minute, second, msec);
}

// Leaves out thread, time and module, so the expected lines need no values that change from run to
// run.
class RecordingWriter : public TPureObject, public virtual YPureLogWriter
{
    PURE_CLASS(RecordingWriter, TPureObject, YPureLogWriter)
public:
    void Write(TPureLogLevel level, quint64, TDateTime, const QString&, const QString& source, int indent,
               const QString& text) override
    {
        Lines.append(PureFormat(QStringLiteral("%s|%s|%d|%s"), PureLogLevelName(level), source, indent, text));
    }
    void WriteSeparator(TPureLogLevel level, quint64, const QString&, TDateTime) override
    {
        Lines.append(QStringLiteral("separator ") + PureLogLevelName(level));
    }
    QStringList Lines;
};

} // namespace

TEST(TPureLog, ThresholdAndWriter)
{
    auto log = PureNew<TPureLog>(QStringLiteral("Dbase"));
    log->Error(QStringLiteral("nowhere"));
    auto writer = PureNew<RecordingWriter>();
    log->SetWriter(writer);
    // Notice lets Error, Warning and Notice through and drops Info and Debug. Separators pass the
    // same threshold, so one of the two below arrives.
    log->SetLevel(TPureLogLevel::Notice);
    log->Error(QStringLiteral("e"));
    log->WarningFmt(QStringLiteral("w%d"), 1);
    log->NoticeFrom(writer.get(), QStringLiteral("n"));
    log->Info(QStringLiteral("dropped"));
    log->DebugFmt(QStringLiteral("%d"), 2);
    log->WriteObjectIndentFmt(TPureLogLevel::Error, nullptr, 2, QStringLiteral("%s"), QStringLiteral("deep"));
    log->WriteSeparator(TPureLogLevel::Notice);
    log->WriteSeparator(TPureLogLevel::Info);
    EXPECT_EQ(writer->Lines, (QStringList{QStringLiteral("Error||0|e"), QStringLiteral("Warning||0|w1"),
                                          QStringLiteral("Notice|RecordingWriter|0|n"), QStringLiteral("Error||2|deep"),
                                          QStringLiteral("separator Notice")}));
    EXPECT_TRUE(log->ToString().startsWith(QStringLiteral("<TPureLog: Module=Dbase, Level=Notice, Writer=<RecordingWriter: ")))
        << log->ToString().toStdString();
}

TEST(TPureLog, BelowThresholdNothingIsFormatted)
{
    auto log = PureNew<TPureLog>(QStringLiteral("App"));
    log->SetWriter(PureNew<RecordingWriter>());
    log->SetLevel(TPureLogLevel::Error);
    // A format that does not fit its argument would raise if it were formatted.
    EXPECT_NO_THROW(log->DebugFmt(QStringLiteral("%d"), QStringLiteral("not a number")));
    // The same misfit at a level that passes does raise, so the quiet call above proves skipped
    // formatting and not a tolerant formatter.
    EXPECT_THROW(log->ErrorFmt(QStringLiteral("%d"), QStringLiteral("not a number")), EConvertError);
}

TEST(TPureLogFileWriter, RecordLayoutAndBlankLines)
{
    TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("Dokalis.log"));
    {
        auto writer = PureNew<TPureLogFileWriter>(fileName, 1048576);
        writer->Write(TPureLogLevel::Warning, MainThread, At(14, 3, 27, 512), QStringLiteral("Pure"),
                      QStringLiteral("TPureList"), 0, QStringLiteral("Base hash method is not optimal."));
        // Indent 2 adds four spaces to the one after the colon, two for each level.
        writer->Write(TPureLogLevel::Info, MainThread, At(14, 3, 28, 100), QStringLiteral("App"), QString(), 2,
                      QStringLiteral("Příliš žluťoučký kůň"));
        // A foreign thread puts # and its nickname before the text. This record comes 999 ms after
        // the previous one and gets no blank lines, while the gap of 1000 ms in the second run
        // below does.
        writer->Write(TPureLogLevel::Error, MainThread + 1, At(14, 3, 29, 99), QString(), QString(), 0,
                      QStringLiteral("worker"));
        writer->Write(TPureLogLevel::Trace, MainThread, At(14, 3, 29, 99), QString(), QString(), 0,
                      QStringLiteral("same second"));
    }
    const QByteArray expected = "W 14:03:27.512 | TPureList: Base hash method is not optimal.\r\n"
                                "I 14:03:28.100 | App:     Příliš žluťoučký kůň\r\n"
                                "E 14:03:29.099 | #"
        + NicknameOfInteger(int(MainThread + 1)).toUtf8()
        + " worker\r\n"
          "T 14:03:29.099 | same second\r\n";
    EXPECT_EQ(ReadAll(fileName), expected);

    // The next run appends after ten blank lines; a record a second later gets five.
    {
        auto writer = PureNew<TPureLogFileWriter>(fileName, 1048576);
        writer->Write(TPureLogLevel::Info, MainThread, At(15, 0, 0, 0), QString(), QString(), 0, QStringLiteral("a"));
        writer->Write(TPureLogLevel::Info, MainThread, At(15, 0, 1, 0), QString(), QString(), 0, QStringLiteral("b"));
    }
    const QByteArray appended = QByteArray("\r\n").repeated(10) + "I 15:00:00.000 | a\r\n"
        + QByteArray("\r\n").repeated(5) + "I 15:00:01.000 | b\r\n";
    EXPECT_EQ(ReadAll(fileName), expected + appended);
}

TEST(TPureLogFileWriter, OnlyTheOwnerReadsTheFile)
{
    TestFolder folder;
    const QString created = folder.File(QStringLiteral("new.log"));
    const QString older = folder.File(QStringLiteral("older.log"));
    QFile earlier(older);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    ASSERT_TRUE(earlier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther));
    for (const QString& fileName : {created, older}) {
        PureNew<TPureLogFileWriter>(fileName, 1048576);
        // Qt reports the rights of the current user beside those of the owner. The mask drops
        // them, so that owner, group and others remain to be compared.
        EXPECT_EQ(QFile::permissions(fileName) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << fileName.toStdString();
    }
}

TEST(TPureLogFileWriter, Separators)
{
    TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("Dokalis.log"));
    {
        auto writer = PureNew<TPureLogFileWriter>(fileName, 1048576);
        writer->WriteSeparator(TPureLogLevel::Info, MainThread, QString(), At(8, 0, 0, 0));
        writer->WriteSeparator(TPureLogLevel::Info, MainThread, QString(), At(8, 0, 0, 0));
        writer->Write(TPureLogLevel::Info, MainThread, At(8, 0, 0, 250), QString(), QString(), 0, QStringLiteral("x"));
        writer->WriteSeparator(TPureLogLevel::Info, MainThread, QString(), At(9, 30, 15, 500));
    }
    const QByteArray dashes = QByteArray(140, '-') + " 14.03.2026 " + QByteArray(10, '-');
    // A separator ends with the time since the previous separator: 09:30:15.500 less 08:00:00.000
    // is 01:30:15.500, and the record at 08:00:00.250 does not restart it. The first one has
    // nothing to measure from and fills the same 13 columns with dashes.
    const QByteArray expected = "# 08:00:00.000 | " + dashes + QByteArray(13, '-') + "\r\n"
        + "I 08:00:00.250 | x\r\n" + QByteArray("\r\n").repeated(5) + "# 09:30:15.500 | " + dashes
        + " 01:30:15.500\r\n";
    EXPECT_EQ(ReadAll(fileName), expected);
}

TEST(TPureLogFileWriter, OpeningCutsTheFrontAtALineStart)
{
    TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("Dokalis.log"));
    struct Case
    {
        QByteArray content;
        qint64 maxSize;
        QByteArray remaining;
    };
    // The cut falls at size - maxSize. 32 bytes with a cap of 22 give 10, the exact start of line
    // two, so line three is what stays. 22 bytes with a cap of 14 give 8, the start of a blank
    // line, and bbbb is the next text; a cap of 11 gives 11, inside bbbb, so cccc is next. A size
    // equal to the cap, 20 and 20, cuts nothing.
    const Case cases[] = {
        {"line one\r\nline two\r\n", 100, "line one\r\nline two\r\n"},
        {"line one\r\nline two\r\n", 20, "line one\r\nline two\r\n"},
        // The line in which size - maxSize falls is dropped even when it starts exactly there.
        {"line one\r\nline two\r\nline three\r\n", 22, "line three\r\n"},
        // Blank lines at the cut go with it.
        {"aaaa\r\n\r\n\r\nbbbb\r\ncccc\r\n", 14, "bbbb\r\ncccc\r\n"},
        {"aaaa\r\n\r\n\r\nbbbb\r\ncccc\r\n", 11, "cccc\r\n"},
        {"no line break at all", 5, ""},
        {"anything\r\n", 0, ""},
    };
    for (const Case& c : cases) {
        WriteFile(fileName, c.content);
        PureNew<TPureLogFileWriter>(fileName, c.maxSize);
        EXPECT_EQ(ReadAll(fileName), c.remaining) << c.content.toStdString() << " / " << c.maxSize;
    }
}

TEST(TPureLogFileWriter, LargeLogKeepsAtMostTheCapFromALineStart)
{
    TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("Dokalis.log"));
    QByteArray content;
    for (int i = 0; content.size() < 3 * 1048576; ++i)
        content += "I 10:00:00.000 | record number " + QByteArray::number(i) + "\r\n";
    WriteFile(fileName, content);
    PureNew<TPureLogFileWriter>(fileName, 1048576);
    const QByteArray kept = ReadAll(fileName);
    EXPECT_LE(kept.size(), 1048576);
    // A record here takes at most 38 bytes: 31 of fixed text, five digits and the line end.
    // Dropping the line at the cut therefore costs less than the 64 bytes allowed.
    EXPECT_GT(kept.size(), 1048576 - 64);
    EXPECT_TRUE(kept.startsWith("I 10:00:00.000 | record number "));
    EXPECT_TRUE(content.endsWith(kept));
}

TEST(TPureLogFileWriter, ConcurrentWritersNeverInterleaveWithinALine)
{
    TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("Dokalis.log"));
    {
        auto writer = PureNew<TPureLogFileWriter>(fileName, 1048576);
        auto first = PureNew<TPureLog>(QStringLiteral("App"));
        auto second = PureNew<TPureLog>(QStringLiteral("Dbase"));
        first->SetWriter(writer);
        second->SetWriter(writer);
        // The log is passed by value, so each thread holds its own reference. Both logs share one
        // writer, which is where lines could collide.
        auto hammer = [](PureRef<TPureLog> log, char letter) {
            const QString text(200, QChar(letter));
            for (int i = 0; i < 2000; ++i)
                log->Info(text);
        };
        std::thread a(hammer, first, 'a');
        std::thread b(hammer, second, 'b');
        a.join();
        b.join();
    }
    const QList<QByteArray> lines = ReadAll(fileName).split('\n');
    // Neither thread is the main one, hence the nickname after #. Exactly 200 equal letters
    // between the anchors rule out a line cut short or mixed with the other thread's.
    static const QRegularExpression record(
        QStringLiteral("^I \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\| #\\w+ (App: a{200}|Dbase: b{200})\\r$"));
    int records = 0;
    for (const QByteArray& line : lines) {
        // Splitting at the line feed leaves a lone carriage return for a blank line, as written
        // between records a second apart, and an empty piece after the last line end.
        if (line.isEmpty() || line == "\r")
            continue;
        ++records;
        ASSERT_TRUE(record.match(QString::fromUtf8(line)).hasMatch()) << line.toStdString();
    }
    EXPECT_EQ(records, 4000);
}

TEST(TPureLogLogger, WritesWithoutModuleOrSource)
{
    TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("Dokalis.log"));
    auto writer = PureNew<TPureLogFileWriter>(fileName, 1048576);
    TPureLogLogger logger(writer);
    TLogger::Write(&logger, QStringLiteral("plain"));
    TLogger::WriteFromFmt(&logger, QStringLiteral("Wapi"), QStringLiteral("%d bytes"), 12);
    logger.SetEnabled(false);
    TLogger::Write(&logger, QStringLiteral("disabled"));
    // The static call takes the logger as a pointer, so null can stand for no logger. Getting past
    // this line is the whole check.
    TLogger::Write(nullptr, QStringLiteral("nil logger"));
    // The writer is still alive here, so each record must have reached the file by the time its
    // call returned.
    const QByteArray content = ReadAll(fileName);
    EXPECT_TRUE(content.contains(" | plain\r\n"));
    EXPECT_TRUE(content.contains(" | Wapi: 12 bytes\r\n"));
    EXPECT_FALSE(content.contains("disabled"));
    EXPECT_EQ(logger.ExceptionText(EPureError(QStringLiteral("boom"))), QStringLiteral("Error: EPureError: boom"));
}

// A start that cuts its log later keeps the lines it wrote meanwhile, after
// exactly what cutting at the opening would have kept.
TEST(TPureLogFileWriter, ALaterCutDropsOnlyWhatTheOpeningWouldHave)
{
    TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("Dokalis.log"));
    const QString reference = folder.File(QStringLiteral("Reference.log"));
    struct Case
    {
        QByteArray content;
        qint64 maxSize;
    };
    const Case cases[] = {
        {"line one\r\nline two\r\nline three\r\n", 22},
        {"aaaa\r\n\r\n\r\nbbbb\r\ncccc\r\n", 11},
        {"line one\r\nline two\r\n", 100},
        // No line start after the cut in the old part: all of it goes, and
        // nothing of the new lines.
        {"no line break at all", 5},
        {"ends within a line\r\nand then", 5},
        {"anything\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString() + " / " + std::to_string(c.maxSize));
        WriteFile(reference, c.content);
        PureNew<TPureLogFileWriter>(reference, c.maxSize);
        WriteFile(fileName, c.content);
        const auto writer =
            PureNew<TPureLogFileWriter>(fileName, c.maxSize, TPureLogFileWriter::TTrim::Later);
        EXPECT_EQ(ReadAll(fileName), c.content);
        writer->WriteSeparator(TPureLogLevel::Notice, CurrentThreadId(), QString(), 0);
        writer->Write(TPureLogLevel::Notice, CurrentThreadId(), 0, QStringLiteral("App"), QString(), 0,
                      QStringLiteral("new"));
        const QByteArray written = ReadAll(fileName).mid(c.content.size());
        ASSERT_TRUE(written.contains("App: new"));
        // The cut is measured on the old content, not on the grown file. For the 28 old bytes that
        // end in "and then" a cap of 5 puts it at 23, inside that last line, so the whole old part
        // goes and the new lines begin the file.
        writer->TrimOldLog();
        EXPECT_EQ(ReadAll(fileName), QByteArray(ReadAll(reference) + written));
        // A second call must change nothing: with a cap of 0, another cut would take the new lines
        // as well. The record after it shows that appending still works once the file has shrunk.
        writer->TrimOldLog();
        writer->Write(TPureLogLevel::Notice, CurrentThreadId(), 0, QStringLiteral("App"), QString(), 0,
                      QStringLiteral("after"));
        EXPECT_TRUE(ReadAll(fileName).startsWith(QByteArray(ReadAll(reference) + written)));
        EXPECT_TRUE(ReadAll(fileName).endsWith("App: after\r\n"));
    }
}
