// dokalis_sampledata [--filings N] [--kind ID] [--years Y] DATABASE_FILE
// Writes a new database with three companies and N form filings (50,000
// unless told) of the kind ID ("DPH" unless told) for trying the program on a
// large data folder: the program's database is "Dbase/Dokalis.fdb" in its
// data folder. The filings are half an hour apart, or spread over Y years.
#include "foundation/object/Exception.h"
#include "tools/sampledata/SampleDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption filings(QStringLiteral("filings"), QStringLiteral("The number of filings."),
                                     QStringLiteral("count"), QStringLiteral("50000"));
    const QCommandLineOption kind(QStringLiteral("kind"), QStringLiteral("The kind identifier of the filings."),
                                  QStringLiteral("id"), QStringLiteral("DPH"));
    const QCommandLineOption years(QStringLiteral("years"),
                                   QStringLiteral("Spread the filings evenly over this many years."),
                                   QStringLiteral("count"), QStringLiteral("0"));
    parser.addOption(filings);
    parser.addOption(years);
    parser.addOption(kind);
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database file to write."));
    parser.process(application);
    bool validCount = false;
    TSampleDatabaseSpec spec;
    spec.Filings = parser.value(filings).toInt(&validCount);
    bool validYears = false;
    spec.Years = parser.value(years).toInt(&validYears);
    if (parser.positionalArguments().size() != 1 || !validCount || spec.Filings < 0 || !validYears || spec.Years < 0)
        parser.showHelp(2);
    spec.FileName = parser.positionalArguments().front();
    spec.KindId = parser.value(kind);
    try {
        QElapsedTimer timer;
        timer.start();
        WriteSampleDatabase(spec);
        std::printf("%d filings written into %s in %lld ms\n", spec.Filings, qPrintable(spec.FileName),
                    static_cast<long long>(timer.elapsed()));
        return 0;
    } catch (const Exception& error) {
        std::fprintf(stderr, "dokalis_sampledata: %s\n", qPrintable(error.Message()));
        return 1;
    }
}
