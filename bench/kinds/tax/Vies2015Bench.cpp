// The recapitulative statement of 2015 to 2019 of a large exporter: 10,000
// rows stored in the reverse of the authority's order, loaded with the
// stable sort, the numbering and the totals, beside a bare libxml2 parse of
// the same file and a std::stable_sort of its rows by the same two integer
// keys (aim: within 2x).

#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/vies/TViesDocument.h"
#include "kinds/tax/vies/ViesKinds.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <utility>
#include <vector>

namespace {

constexpr int ManyRows = 10000;

// Built on the first call and shared by both benchmarks, so they read the same bytes.
const QByteArray& Statement()
{
    static const QByteArray statement = [] {
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pisemnost nazevSW=\"Dokalis\">\n <DPHSHV "
                          "verzePis=\"01.02\">\n  <VetaD k_uladis=\"DPH\" dokument=\"SHV\" shvies_forma=\"R\" "
                          "ctvrt=\"2\" rok=\"2018\"/>\n  <VetaP c_ufo=\"451\" dic=\"25596641\" typ_ds=\"P\" "
                          "zkrobchjm=\"Export s.r.o.\"/>\n";
        for (int row = ManyRows - 1; row >= 0; --row)
            text += QStringLiteral("  <VetaR k_stat=\"DE\" c_vat=\"%1\" k_pln_eu=\"3\" pln_pocet=\"%2\" "
                                   "pln_hodnota=\"%3\" por_c_stran=\"%4\" c_rad=\"%5\"/>\n")
                        .arg(100000000 + row)
                        .arg(row % 7 + 1)
                        .arg(150000 + row * 13)
                        .arg(row / 20 + 1)
                        .arg(row % 20 + 1)
                        .toUtf8();
        text += " </DPHSHV>\n</Pisemnost>\n";
        return text;
    }();
    return statement;
}

// A pass parses the bytes, creates a document and loads it, so parsing is part of the figure just
// as it is on the bare side. Only the kind is kept between passes.
void BM_Vies2015LoadAndSort(benchmark::State& state)
{
    RegisterViesPages();
    static const PureRef<TKindFactory> kind = MakeViesKind(ViesKindRow(Vies2015));
    for (auto _ : state) {
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        if (!xml.LoadBytes(Statement())) {
            // SkipWithError only marks the run as failed; the return is what leaves the loop.
            state.SkipWithError("the benchmark's statement is no XML");
            return;
        }
        const PureRef<TViesDocument> document(kind->CreateDocument()->AsObject<TViesDocument>());
        document->LoadXml(xml);
        benchmark::DoNotOptimize(document->GetLineCount());
    }
}
BENCHMARK(BM_Vies2015LoadAndSort)->Unit(benchmark::kMillisecond);

// Reads an attribute as a decimal number, with 0 for a missing one. xmlGetProp hands over an
// allocated copy, so the number is taken before the copy is freed.
long KeyOf(xmlNodePtr row, const char* name)
{
    xmlChar* value = xmlGetProp(row, reinterpret_cast<const xmlChar*>(name));
    const long key = value ? std::strtol(reinterpret_cast<const char*>(value), nullptr, 10) : 0;
    xmlFree(value);
    return key;
}

void BM_Vies2015BareParseAndStableSort(benchmark::State& state)
{
    const QByteArray& text = Statement();
    for (auto _ : state) {
        xmlDocPtr document = xmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, nullptr, 0);
        // The root's first child is the line break before the form, a text node, hence the walk to
        // the first element.
        xmlNodePtr form = xmlDocGetRootElement(document)->children;
        while (form && form->type != XML_ELEMENT_NODE)
            form = form->next;
        // The keys are read once per row and kept beside the node pointer, so the sort compares
        // integers and moves pairs without touching the tree.
        std::vector<std::pair<std::pair<long, long>, xmlNodePtr>> rows;
        for (xmlNodePtr row = form->children; row; row = row->next)
            if (row->type == XML_ELEMENT_NODE && xmlStrEqual(row->name, reinterpret_cast<const xmlChar*>("VetaR")))
                rows.push_back({{KeyOf(row, "por_c_stran"), KeyOf(row, "c_rad")}, row});
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Each row is taken out and appended, which leaves VetaD, VetaP and the white space ahead
        // of the sorted rows. Walking the vector, not the siblings, keeps the relinking from
        // upsetting the loop.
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
