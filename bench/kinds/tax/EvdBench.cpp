// A records extract of 10,000 lines stored in the reverse of their numbers,
// loaded with the sort and the numbering and saved, beside a bare libxml2
// parse and serialisation of the same file (aim: within 3x); and its last
// table page shown with the sum of the tax bases over every line (aim: under
// 100 ms).

#include "bench/kinds/tax/BareLibxml2.h"
#include "filing/mfds/TMfdsKind.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/evd/EvdKinds.h"
#include "kinds/tax/evd/TEvdDocument2011x2012.h"
#include "kinds/tax/evd/TEvdTableBlank.h"

namespace {

constexpr int ManyLines = 10000;

const QByteArray& Extract()
{
    static const QByteArray extract = [] {
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pisemnost nazevSW=\"Dokalis\">\n <DPHEVD>\n"
                          "  <VetaD k_uladis=\"DPH\" dokument=\"EVD\" typ_vypisu=\"D\" mesic=\"5\" rok=\"2013\"/>\n"
                          "  <VetaP c_ufo=\"451\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Stavby s.r.o.\"/>\n";
        for (int line = ManyLines; line >= 1; --line)
            text += QStringLiteral("  <VetaE c_radku=\"%1\" dic_dod=\"%2\" kod_pred_pl=\"5\" d_uskut_pl=\"3.5.2013\" "
                                   "zakl_dane=\"%3\" roz_pl=\"%4\" roz_pl_j=\"kilogram\"/>\n")
                        .arg(line)
                        .arg(10000000 + line)
                        .arg(150000 + line * 13)
                        .arg(line % 700 + 1)
                        .toUtf8();
        text += " </DPHEVD>\n</Pisemnost>\n";
        return text;
    }();
    return extract;
}

PureRef<TEvdDocument2011x2012> Loaded()
{
    static const PureRef<TKindFactory> kind = PureNew<TMfdsKind>(EvdKindRows()[1]);
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadBytes(Extract()))
        throw EPureError(QStringLiteral("The benchmark's extract is no XML."));
    PureRef<TEvdDocument2011x2012> document(kind->CreateDocument()->AsObject<TEvdDocument2011x2012>());
    document->LoadXml(xml);
    return document;
}

void BM_EvdLoadSortNumberAndSave(benchmark::State& state)
{
    RegisterEvdPages();
    for (auto _ : state) {
        const PureRef<TEvdDocument2011x2012> document = Loaded();
        document->PrepareForSave();
        benchmark::DoNotOptimize(document->Xml().SaveToBytes());
    }
}
BENCHMARK(BM_EvdLoadSortNumberAndSave)->Unit(benchmark::kMillisecond);

void BM_EvdBareLibxml2ParseAndSerialise(benchmark::State& state)
{
    for (auto _ : state)
        BareLibxml2ParseAndSerialise(Extract());
}
BENCHMARK(BM_EvdBareLibxml2ParseAndSerialise)->Unit(benchmark::kMillisecond);

// The page is built once, as the editor keeps it; each round shows the last
// table page anew, with the sum over all 10,000 lines.
void BM_EvdShowLastTablePage(benchmark::State& state)
{
    RegisterEvdPages();
    const PureRef<TEvdDocument2011x2012> document = Loaded();
    const PureRef<TEvdTableBlank2012> page = PureNew<TEvdTableBlank2012>();
    const PureRef<YLocation> last = document->GetTablePageLocation(document->GetTablePageCount() - 1);
    for (auto _ : state)
        page->ShowLocation(last.get());
    if (page->TaxBaseSum() != std::optional<qint64>(ManyLines * 150000LL + 13LL * ManyLines * (ManyLines + 1) / 2))
        state.SkipWithError("the page's sum of the tax bases is wrong");
}
BENCHMARK(BM_EvdShowLastTablePage)->Unit(benchmark::kMillisecond);

} // namespace
