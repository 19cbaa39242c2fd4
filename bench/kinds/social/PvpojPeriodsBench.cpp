// The premium report's periods side by side: each period's golden filing
// loaded, its main page built, checked and saved and the report prepared for
// saving, so that an older period (a derived layout and overridden rules)
// can be compared with the current one of 2025 in the same run.

#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlank.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/pvpoj/PvpojKinds.h"
#include "kinds/social/pvpoj/TPvpojDocument2016.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// The source root is compiled in as a string literal, so the benchmark needs the source tree at
// that place when it runs. CSSZ_PVPOJ_2025 reads CSSZ_PVPOJ_2025-regular.xml from the golden
// folder.
QString GoldenText(const QString& kindId)
{
    QFile file(QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/pvpoj/golden/") + kindId +
               QStringLiteral("-regular.xml"));
    if (!file.open(QIODevice::ReadOnly))
        throw EPureError(QStringLiteral("The golden filing of %1 is missing.").arg(kindId));
    return QString::fromUtf8(file.readAll());
}

void BM_PvpojGoldenLoadedCheckedAndSaved(benchmark::State& state, const char* kindId)
{
    // Google Benchmark may call this function several times for one period while it looks for the
    // number of passes, and once more for each further period, so the registration has to bear
    // being repeated.
    RegisterPvpojPages();
    const TKindRow& row = PvpojKindRow(QLatin1String(kindId));
    const PureRef<TKindFactory> kind = PureNew<TPvpojKind>(row);
    const QString text = GoldenText(row.Id);
    for (auto _ : state) {
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(text);
        // The row's maker chooses the document's class. Every period captured below must make a
        // TPvpojDocument2016 or a class derived from it, as the result of the cast is used at
        // once.
        const PureRef<YDocument> made = row.DocumentMaker(kind.get());
        auto* report = dynamic_cast<TPvpojDocument2016*>(made.get());
        report->LoadXml(xml);
        // The steps depend on each other: the page shows the report before it is checked, SaveData
        // comes before PrepareForSave, and the bytes are written last, so they include what both
        // changed.
        const PureRef<TLocation> location = report->PageLocation();
        const PureRef<TBlank> page = CreateBlank(location->GetPageClass());
        page->ShowLocation(location.get());
        TDocumentReportList reports;
        page->VerifyPage(reports, QString());
        page->SaveData();
        report->PrepareForSave();
        benchmark::DoNotOptimize(report->Xml().SaveToBytes().size() + reports.GetCount());
    }
}
// The first argument after the function becomes the end of the benchmark's name, as in /2025, and
// the last is passed as kindId. A new period needs its own line here and its golden file.
BENCHMARK_CAPTURE(BM_PvpojGoldenLoadedCheckedAndSaved, 2025, "CSSZ_PVPOJ_2025")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PvpojGoldenLoadedCheckedAndSaved, 2023, "CSSZ_PVPOJ_2023")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PvpojGoldenLoadedCheckedAndSaved, 2021, "CSSZ_PVPOJ_2021")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PvpojGoldenLoadedCheckedAndSaved, 2020, "CSSZ_PVPOJ_2020")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PvpojGoldenLoadedCheckedAndSaved, 2019B, "CSSZ_PVPOJ_2019B")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PvpojGoldenLoadedCheckedAndSaved, 2019, "CSSZ_PVPOJ_2019")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PvpojGoldenLoadedCheckedAndSaved, 2016, "CSSZ_PVPOJ_2016")->Unit(benchmark::kMicrosecond);

} // namespace
