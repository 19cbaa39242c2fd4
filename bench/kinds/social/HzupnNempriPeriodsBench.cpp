// The older periods of the end-of-incapacity report and of the benefit-claim
// attachment beside the current period of their family, in the same run: a
// golden filing read, loaded, checked whole (every form's page built without
// widgets, loaded and checked) and saved. The older periods are the newer
// ones' rows, layouts and rules with overrides: they should cost no more per
// form (items per second counts forms).

#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/KindDocument.h"
#include "formengine/BlankPageClasses.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/hzupn/HzupnKinds.h"
#include "kinds/social/hzupn/THzupnDocument2021.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriDocument2018.h"
#include "kinds/social/nempri/TNempriDocument2020.h"
#include "kinds/social/nempri/TNempriDocument2025.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// Times a stored filing going through parsing, loading, checking and saving, for several periods
// of two form families. Each benchmark picks a kind and a file and hands both to LoadCheckSave,
// which does the same steps for whichever document class it is given. Golden reads the file into
// memory before the timed loop, so the disk is not measured. The kinds come from HzupnKind and
// NempriKind, which first make sure the form pages are registered, as the check builds those
// pages.
QByteArray Golden(const char* family, const char* name)
{
    QFile file(QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/%1/golden/%2.xml")
                   .arg(QLatin1String(family), QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        throw EPureError(QStringLiteral("The golden filing %1 cannot be read.").arg(file.fileName()));
    return file.readAll();
}

void Register()
{
    // A static initialiser runs once however many benchmarks call this, so the pages are not
    // registered twice.
    static const bool registered = [] {
        RegisterHzupnPages();
        RegisterNempriPages();
        RegisterFormPages();
        return true;
    }();
    (void)registered;
}

// Each round starts from the raw bytes with a new XML document and a new kind document, so nothing
// loaded or changed in one round carries over to the next.
template <class Doc>
void LoadCheckSave(benchmark::State& state, const PureRef<TKindFactory>& kind, const QByteArray& bytes)
{
    qsizetype forms = 0;
    for (auto _ : state) {
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        if (!xml.LoadBytes(bytes))
            throw EPureError(QStringLiteral("The golden filing is no XML."));
        const PureRef<Doc> document = CreateKindDocument<Doc>(*kind);
        // Counts the root's child elements except VENDOR and SENDER: a root holding those two and
        // two forms gives 2. The last round's count serves for all, as the bytes do not change.
        forms = xml.DocumentElement().SelectNodes(QStringLiteral("*[not(self::VENDOR or self::SENDER)]")).size();
        document->LoadXml(xml);
        TDocumentReportList reports;
        document->Verify(nullptr, reports, nullptr);
        // Has to come before SaveToBytes, so that the prepared XML is what gets written.
        document->PrepareForSave();
        benchmark::DoNotOptimize(document->Xml().SaveToBytes().size() + reports.GetCount());
    }
    // Files may hold different numbers of forms. Compare the periods by items per second, since
    // the milliseconds are for a whole file.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * forms);
}

// The row is an index into HzupnKindRows() and is not checked here. The benchmarks use 0 for 2021
// and 1 for 2020.
PureRef<TKindFactory> HzupnKind(int row)
{
    Register();
    return MakeHzupnKind(HzupnKindRows()[static_cast<std::size_t>(row)]);
}

PureRef<TKindFactory> NempriKind(const QString& id)
{
    Register();
    return CreateNempriKind(NempriKindRow(id));
}

void BM_Hzupn2021LoadCheckSave(benchmark::State& state)
{
    LoadCheckSave<THzupnDocument2021>(state, HzupnKind(0), Golden("hzupn", "CSSZ_HZUPN_2021-two"));
}
BENCHMARK(BM_Hzupn2021LoadCheckSave)->Unit(benchmark::kMillisecond);

void BM_Hzupn2020LoadCheckSave(benchmark::State& state)
{
    // The same document class as for 2021; the two periods differ by the kind passed in.
    LoadCheckSave<THzupnDocument2021>(state, HzupnKind(1), Golden("hzupn", "CSSZ_HZUPN_2020-two"));
}
BENCHMARK(BM_Hzupn2020LoadCheckSave)->Unit(benchmark::kMillisecond);

void BM_Nempri2025LoadCheckSave(benchmark::State& state)
{
    LoadCheckSave<TNempriDocument2025>(state, NempriKind(NempriKind2025Id), Golden("nempri", "CSSZ_NEMPRI_2025-six"));
}
BENCHMARK(BM_Nempri2025LoadCheckSave)->Unit(benchmark::kMillisecond);

void BM_Nempri2020LoadCheckSave(benchmark::State& state)
{
    LoadCheckSave<TNempriDocument2020>(state, NempriKind(NempriKind2020Id), Golden("nempri", "CSSZ_NEMPRI_2020-two"));
}
BENCHMARK(BM_Nempri2020LoadCheckSave)->Unit(benchmark::kMillisecond);

void BM_Nempri2018LoadCheckSave(benchmark::State& state)
{
    // This period has its own document class, so the template argument and the kind id must be
    // changed together.
    LoadCheckSave<TNempriDocument2018>(state, NempriKind(NempriKind2018Id),
                                       Golden("nempri", "CSSZ_NEMPRI_2018-three"));
}
BENCHMARK(BM_Nempri2018LoadCheckSave)->Unit(benchmark::kMillisecond);

} // namespace
