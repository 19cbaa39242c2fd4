// Opening a generated report of 1,500 forms through the shell's door
// (IsJehlaFile, then CreateManager of a stored submission with its new
// header), beside the document's own import of the file alone (its
// recognition, then its loading) in the same run. Aim: within 1.1x.

#include "jmhz/JehlaEntry.h"
#include "tests/support/JehlaReportGenerator.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

const QString& ReportFile()
{
    static QTemporaryDir folder;
    static const QString fileName = [] {
        const QString name = folder.filePath(QStringLiteral("jmhz.xml"));
        TJehlaTestReport report;
        report.Forms = 1500;
        report.FormPadding = 185;
        WriteJehlaReport(name, report);
        return name;
    }();
    return fileName;
}

void BM_OpenThroughTheDoor(benchmark::State& state)
{
    ReportFile();
    for (auto _ : state) {
        PureRef<YPureObject> error;
        if (!TJehlaEntry::IsJehlaFile(ReportFile(), error) || error) {
            state.SkipWithError("The generated report is not recognised.");
            break;
        }
        const PureRef<YJehlaManager> manager =
            TJehlaEntry::CreateManager(ReportFile(), TJehlaManagerMode::StoredSubmission);
        benchmark::DoNotOptimize(manager.get());
    }
}
BENCHMARK(BM_OpenThroughTheDoor)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportAlone(benchmark::State& state)
{
    ReportFile();
    for (auto _ : state) {
        PureRef<YJehlaOperationError> error;
        if (!TJehlaDocument::Recognize(ReportFile(), error) || error) {
            state.SkipWithError("The generated report is not recognised.");
            break;
        }
        const PureRef<YJehlaDocument> document = TJehlaDocument::CreateFromFile(ReportFile());
        benchmark::DoNotOptimize(document.get());
    }
}
BENCHMARK(BM_ImportAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
