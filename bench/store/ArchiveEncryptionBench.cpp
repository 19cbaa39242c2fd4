/*
 * Times the encryption of one 200 MB file by two routes, EncryptArchive called in this process and
 * the openssl command run as a child process, and reports both as bytes per second. Whichever
 * benchmark runs first makes the random input through Instance(), before its timed loop. Both then
 * read the same source and write to the same target path in one temporary folder.
 */
#include "store/tools/DbaseArchiveEncryption.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 BackupSize = 200LL * 1024 * 1024;

// One 200 MB stand-in for an engine backup, shared by both benchmarks so that
// they compare like with like.
class TBackupFile
{
public:
    // The static is built on the first call and destroyed at program exit, when its temporary
    // folder is removed with both files.
    static const TBackupFile& Instance()
    {
        static const TBackupFile file;
        return file;
    }
    QString Source() const { return FDir.filePath(QStringLiteral("backup.fbk")); }
    QString Target() const { return FDir.filePath(QStringLiteral("backup.dka")); }

private:
    TBackupFile()
    {
        QFile file(Source());
        if (!file.open(QIODevice::WriteOnly))
            qFatal("Cannot create %s", qPrintable(Source()));
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        // The fixed seed gives the same bytes on every run, so results of different runs can be
        // compared.
        QRandomGenerator generator(1);
        for (qint64 written = 0; written < BackupSize; written += block.size()) {
            // fillRange counts in 32-bit words, not bytes: a block of 1,048,576 bytes takes
            // 262,144 of them.
            generator.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
            file.write(block);
        }
    }

    QTemporaryDir FDir;
};

void BM_EncryptArchive(benchmark::State& state)
{
    const TBackupFile& file = TBackupFile::Instance();
    for (auto _ : state)
        EncryptArchive(file.Source(), file.Target(), QStringLiteral("Heslo zálohy"));
    // kIsRate divides the total by the elapsed time: 5 iterations in 2 seconds give 5 *
    // 209,715,200 / 2 = 524,288,000 bytes per second.
    state.counters["bytes_per_second"] =
        benchmark::Counter(double(BackupSize) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncryptArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same cipher run by the openssl tool on the same file: the bar the
// container writer should come close to.
void BM_OpensslEncAes256Cfb(benchmark::State& state)
{
    const TBackupFile& file = TBackupFile::Instance();
    const QStringList arguments = {QStringLiteral("enc"), QStringLiteral("-aes-256-cfb"), QStringLiteral("-K"),
                                   QStringLiteral("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"),
                                   QStringLiteral("-iv"), QStringLiteral("000102030405060708090a0b0c0d0e0f"),
                                   QStringLiteral("-in"), file.Source(), QStringLiteral("-out"), file.Target()};
    for (auto _ : state) {
        // A process runs only once, so each iteration starts its own and the time includes
        // starting the tool.
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        if (!openssl.waitForFinished(-1) || openssl.exitCode() != 0) {
            state.SkipWithError("openssl enc failed");
            break;
        }
    }
    state.counters["bytes_per_second"] =
        benchmark::Counter(double(BackupSize) * double(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall-clock time is needed here, because the work is done in the child process and would not show
// in this process's CPU time.
BENCHMARK(BM_OpensslEncAes256Cfb)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
