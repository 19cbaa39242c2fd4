// The recapitulative statement of a large exporter: 10,000 lines stored in
// the reverse of the authority's order, loaded with the sort and the
// numbering and saved with the totals, beside a bare libxml2 parse and
// serialisation of the same file (aim: within 3x); its last lines page
// shown with the check sums over every line (aim: under 100 ms); and the
// statement of 2015 to 2019 of as many rows loaded with the stable sort,
// the numbering and the totals, beside a bare libxml2 parse and a
// std::stable_sort of its rows by the same two integer keys (aim: within
// 2x).

#include "bench/kinds/tax/BareLibxml2.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/vies/TViesDocument.h"
#include "kinds/tax/vies/TViesLinesBlank.h"
#include "kinds/tax/vies/ViesKinds.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr int ManyLines = 10000;

// The statement of the year's month 5.
QByteArray StatementOf(int year)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pisemnost nazevSW=\"Dokalis\">\n <DPHSHV "
                      "verzePis=\"01.02\">\n  <VetaD k_uladis=\"DPH\" dokument=\"SHV\" shvies_forma=\"R\" "
                      "mesic=\"5\" rok=\"" +
                      QByteArray::number(year) +
                      "\"/>\n  <VetaP c_ufo=\"451\" dic=\"25596641\" typ_ds=\"P\" "
                      "zkrobchjm=\"Export s.r.o.\"/>\n";
    for (int line = ManyLines - 1; line >= 0; --line)
        text += QStringLiteral("  <VetaR k_stat=\"DE\" c_vat=\"%1\" k_pln_eu=\"0\" pln_pocet=\"%2\" "
                               "pln_hodnota=\"%3\" por_c_stran=\"%4\" c_rad=\"%5\"/>\n")
                    .arg(100000000 + line)
                    .arg(line % 7 + 1)
                    .arg(150000 + line * 13)
                    .arg(line / 20 + 1)
                    .arg(line % 20 + 1)
                    .toUtf8();
    text += " </DPHSHV>\n</Pisemnost>\n";
    return text;
}

const QByteArray& Statement()
{
    static const QByteArray statement = StatementOf(2013);
    return statement;
}

PureRef<TViesDocument> Loaded()
{
    static const PureRef<TKindFactory> kind = MakeViesKind(ViesKindRow(Vies2010B));
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadBytes(Statement()))
        throw EPureError(QStringLiteral("The benchmark's statement is no XML."));
    PureRef<TViesDocument> document(kind->CreateDocument()->AsObject<TViesDocument>());
    document->LoadXml(xml);
    return document;
}

void BM_ViesLoadSortNumberAndSave(benchmark::State& state)
{
    RegisterViesPages();
    for (auto _ : state) {
        const PureRef<TViesDocument> document = Loaded();
        document->PrepareForSave();
        benchmark::DoNotOptimize(document->Xml().SaveToBytes());
    }
}
BENCHMARK(BM_ViesLoadSortNumberAndSave)->Unit(benchmark::kMillisecond);

void BM_ViesBareLibxml2ParseAndSerialise(benchmark::State& state)
{
    const QByteArray& text = Statement();
    for (auto _ : state)
        BareLibxml2ParseAndSerialise(text);
}
BENCHMARK(BM_ViesBareLibxml2ParseAndSerialise)->Unit(benchmark::kMillisecond);

// The page is built once, as the editor keeps it; each round shows the last
// lines page anew, with the sums over all 10,000 lines.
void BM_ViesShowLastLinesPage(benchmark::State& state)
{
    RegisterViesPages();
    const PureRef<TViesDocument> document = Loaded();
    const PureRef<TViesLinesBlank> page = PureNew<TViesLinesBlank>();
    const PureRef<YLocation> last = document->GetLinesPageLocation(document->GetLineCount() - 1);
    for (auto _ : state)
        page->ShowLocation(last.get());
    if (page->SupplyValueSum() != std::optional<qint64>(ManyLines * 150000LL + 13LL * ManyLines * (ManyLines - 1) / 2))
        state.SkipWithError("the page's value sum is wrong");
}
BENCHMARK(BM_ViesShowLastLinesPage)->Unit(benchmark::kMillisecond);

const QByteArray& Statement2015()
{
    static const QByteArray statement = StatementOf(2018);
    return statement;
}

void BM_Vies2015LoadAndSort(benchmark::State& state)
{
    RegisterViesPages();
    static const PureRef<TKindFactory> kind = MakeViesKind(ViesKindRow(Vies2015));
    for (auto _ : state) {
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        if (!xml.LoadBytes(Statement2015())) {
            state.SkipWithError("the benchmark's statement is no XML");
            return;
        }
        const PureRef<TViesDocument> document(kind->CreateDocument()->AsObject<TViesDocument>());
        document->LoadXml(xml);
        benchmark::DoNotOptimize(document->GetLineCount());
    }
}
BENCHMARK(BM_Vies2015LoadAndSort)->Unit(benchmark::kMillisecond);

long KeyOf(xmlNodePtr row, const char* name)
{
    xmlChar* value = xmlGetProp(row, reinterpret_cast<const xmlChar*>(name));
    const long key = value ? std::strtol(reinterpret_cast<const char*>(value), nullptr, 10) : 0;
    xmlFree(value);
    return key;
}

void BM_Vies2015BareParseAndStableSort(benchmark::State& state)
{
    const QByteArray& text = Statement2015();
    for (auto _ : state) {
        xmlDocPtr document = xmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, nullptr, 0);
        xmlNodePtr form = xmlDocGetRootElement(document)->children;
        while (form && form->type != XML_ELEMENT_NODE)
            form = form->next;
        std::vector<std::pair<std::pair<long, long>, xmlNodePtr>> rows;
        for (xmlNodePtr row = form->children; row; row = row->next)
            if (row->type == XML_ELEMENT_NODE && xmlStrEqual(row->name, reinterpret_cast<const xmlChar*>("VetaR")))
                rows.push_back({{KeyOf(row, "por_c_stran"), KeyOf(row, "c_rad")}, row});
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& row : rows) {
            xmlUnlinkNode(row.second);
            xmlAddChild(form, row.second);
        }
        benchmark::DoNotOptimize(rows.size());
        xmlFreeDoc(document);
    }
}
BENCHMARK(BM_Vies2015BareParseAndStableSort)->Unit(benchmark::kMillisecond);


} // namespace
