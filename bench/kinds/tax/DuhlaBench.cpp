// The pension-savings advance report of a large payer: 5,000 participants
// and 10,000 breakdown rows loaded with the check of their links and saved
// with the totals, beside a bare libxml2 parse and serialisation of the same
// file; and the last participants page shown, with the totals over every
// participant.

#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/duhla/DuhlaKinds.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"
#include "kinds/tax/duhla/TDuhlaReportBlank2013.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

constexpr int Participants = 5000;
constexpr int RowsPerParticipant = 2;

QByteArray LargeReport()
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pisemnost nazevSW=\"Dokalis\">\n <PDSHL1 "
                      "verzePis=\"01.02\">\n  <VetaD c_ufo_cil=\"451\" rok=\"2014\" mesic=\"3\" hlas_typ=\"B\"/>\n"
                      "  <VetaP dic=\"25596641\" c_pracufo=\"2001\" typ_ds=\"P\" zkrobchjm=\"Stavby Brno s.r.o.\"/>\n";
    for (int key = 1; key <= Participants; ++key)
        text += QStringLiteral("  <VetaC c_rad=\"%1\" prijmeni=\"Novák\" jmeno=\"Jan\" c_popl=\"71031%2\" ozn_vz=\"1\" "
                               "kc_pojzaklad=\"%3\" kc_pojzaloha=\"%4\" kc_pojpreplcelk=\"30\"/>\n")
                    .arg(key)
                    .arg(key, 5, 10, QLatin1Char('0'))
                    .arg(20000 + key)
                    .arg(1000 + key / 20)
                    .toUtf8();
    for (int key = 1; key <= Participants; ++key)
        for (int row = 0; row < RowsPerParticipant; ++row)
            text += QStringLiteral("  <VetaA c_rad=\"%1\" prepl_typ=\"A\" kc_prepl=\"15\" prepl_dic=\"46505334\"/>\n")
                        .arg(key)
                        .toUtf8();
    return text + " </PDSHL1>\n</Pisemnost>\n";
}

const QByteArray& Report()
{
    static const QByteArray report = LargeReport();
    return report;
}

PureRef<TDuhlaDocument2013> Loaded()
{
    static const PureRef<TKindFactory> kind = CreateRowKind(DuhlaKindRows()[1]);
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadBytes(Report()))
        throw EPureError(QStringLiteral("The benchmark's report is no XML."));
    PureRef<TDuhlaDocument2013> document = PureNew<TDuhlaDocument2013>(kind.get());
    document->LoadXml(xml);
    return document;
}

void BM_DuhlaLoadAndSave(benchmark::State& state)
{
    for (auto _ : state) {
        const PureRef<TDuhlaDocument2013> document = Loaded();
        document->PrepareForSave();
        benchmark::DoNotOptimize(document->Xml().SaveToBytes());
    }
}
BENCHMARK(BM_DuhlaLoadAndSave)->Unit(benchmark::kMillisecond);

void BM_DuhlaBareLibxml2ParseAndSerialise(benchmark::State& state)
{
    const QByteArray& text = Report();
    for (auto _ : state) {
        xmlDocPtr document = xmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, nullptr, 0);
        xmlChar* bytes = nullptr;
        int size = 0;
        xmlDocDumpMemoryEnc(document, &bytes, &size, "UTF-8");
        benchmark::DoNotOptimize(bytes);
        xmlFree(bytes);
        xmlFreeDoc(document);
    }
}
BENCHMARK(BM_DuhlaBareLibxml2ParseAndSerialise)->Unit(benchmark::kMillisecond);

// The page is built once, as the editor keeps it; each round shows the
// last page of the report anew.
void BM_DuhlaShowLastParticipantsPage(benchmark::State& state)
{
    RegisterDuhlaKinds();
    const PureRef<TDuhlaDocument2013> document = Loaded();
    const PureRef<TDuhlaReportBlank2014> page = PureNew<TDuhlaReportBlank2014>();
    const PureRef<YLocation> last = document->GetReportPageLocation(document->GetReportPageCount() - 1);
    for (auto _ : state)
        page->ShowLocation(last.get());
}
BENCHMARK(BM_DuhlaShowLastParticipantsPage)->Unit(benchmark::kMillisecond);

} // namespace
