// The pension-savings advance report of a large payer: 5,000 participants
// and 10,000 breakdown rows loaded with the check of their links and saved
// with the totals, beside a bare libxml2 parse and serialisation of the same
// file; and the last participants page shown, with the totals over every
// participant. Then the same for a 2015 report beside bare libxml2 walks.

#include "bench/kinds/tax/BareLibxml2.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/numbers/TDecimal.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/duhla/DuhlaKinds.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"
#include "kinds/tax/duhla/TDuhlaReportBlank2013.h"

#include <QSet>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <map>

namespace {

// A report of participants keyed 1 to count whose first breakdowns keys have
// rowsPerParticipant breakdown rows each.
QByteArray LargeReport(int year, int participants, int breakdowns, int rowsPerParticipant)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pisemnost nazevSW=\"Dokalis\">\n <PDSHL1 "
                      "verzePis=\"01.02\">\n  <VetaD c_ufo_cil=\"451\" rok=\"" +
                      QByteArray::number(year) +
                      "\" mesic=\"3\" hlas_typ=\"B\"/>\n"
                      "  <VetaP dic=\"25596641\" c_pracufo=\"2001\" typ_ds=\"P\" zkrobchjm=\"Stavby Brno s.r.o.\"/>\n";
    for (int key = 1; key <= participants; ++key)
        text += QStringLiteral("  <VetaC c_rad=\"%1\" prijmeni=\"Novák\" jmeno=\"Jan\" c_popl=\"71031%2\" ozn_vz=\"1\" "
                               "kc_pojzaklad=\"%3\" kc_pojzaloha=\"%4\" kc_pojpreplcelk=\"30\"/>\n")
                    .arg(key)
                    .arg(key, 5, 10, QLatin1Char('0'))
                    .arg(20000 + key)
                    .arg(1000 + key / 20)
                    .toUtf8();
    for (int key = 1; key <= breakdowns; ++key)
        for (int row = 0; row < rowsPerParticipant; ++row)
            text += QStringLiteral("  <VetaA c_rad=\"%1\" prepl_typ=\"A\" kc_prepl=\"15\" prepl_dic=\"46505334\"/>\n")
                        .arg(key)
                        .toUtf8();
    return text + " </PDSHL1>\n</Pisemnost>\n";
}

const QByteArray& Report()
{
    static const QByteArray report = LargeReport(2014, 5000, 5000, 2);
    return report;
}

// 4,000 participants, 500 of them with a breakdown.
const QByteArray& Report2015()
{
    static const QByteArray report = LargeReport(2015, 4000, 500, 2);
    return report;
}

PureRef<TDuhlaDocument2013> Loaded(const QString& kindId, const QByteArray& report)
{
    static std::map<QString, PureRef<TKindFactory>> kinds;
    PureRef<TKindFactory>& kind = kinds[kindId];
    if (!kind)
        for (const TKindRow& row : DuhlaKindRows())
            if (row.Id == kindId)
                kind = CreateRowKind(row);
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadBytes(report))
        throw EPureError(QStringLiteral("The benchmark's report is no XML."));
    PureRef<TDuhlaDocument2013> document = PureNew<TDuhlaDocument2013>(kind.get());
    document->LoadXml(xml);
    return document;
}

PureRef<TDuhlaDocument2013> Loaded()
{
    return Loaded(Duhla2014, Report());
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
    for (auto _ : state)
        BareLibxml2ParseAndSerialise(text);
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

// From here the 2015 report (Report2015): the last participants page shown
// with its totals and the totals written before saving, beside a bare libxml2
// walk adding the same attributes as decimals (aim: within 2x); the editor's
// page list beside a bare scan of the c_rad links (aim: within 3x).

struct TParsed
{
    TParsed()
        : Document(xmlReadMemory(Report2015().constData(), static_cast<int>(Report2015().size()), nullptr, nullptr, 0))
    {
    }
    ~TParsed() { xmlFreeDoc(Document); }
    TParsed(const TParsed&) = delete;
    TParsed& operator=(const TParsed&) = delete;

    // The elements of the form element's children of one name.
    template <class Visit>
    void ForEach(const char* name, Visit visit) const
    {
        const xmlNode* form = xmlDocGetRootElement(Document)->children;
        while (form && form->type != XML_ELEMENT_NODE)
            form = form->next;
        for (const xmlNode* child = form->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, BAD_CAST name))
                visit(child);
    }

    xmlDocPtr Document;
};

QString Attribute(const xmlNode* element, const char* name)
{
    xmlChar* value = xmlGetProp(element, BAD_CAST name);
    const QString text = value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QString();
    xmlFree(value);
    return text;
}

// The page is built once, as the editor keeps it; each round shows the
// last page with its totals over every participant.
void BM_Duhla2015ShowLastPage(benchmark::State& state)
{
    RegisterDuhlaKinds();
    const PureRef<TDuhlaDocument2013> document = Loaded(Duhla2015, Report2015());
    const PureRef<TDuhlaReportBlank2014> page = PureNew<TDuhlaReportBlank2014>();
    const PureRef<YLocation> last = document->GetReportPageLocation(document->GetReportPageCount() - 1);
    for (auto _ : state)
        page->ShowLocation(last.get());
}
BENCHMARK(BM_Duhla2015ShowLastPage)->Unit(benchmark::kMillisecond);

void BM_Duhla2015PrepareForSave(benchmark::State& state)
{
    const PureRef<TDuhlaDocument2013> document = Loaded(Duhla2015, Report2015());
    for (auto _ : state)
        document->PrepareForSave();
}
BENCHMARK(BM_Duhla2015PrepareForSave)->Unit(benchmark::kMillisecond);

void BM_Duhla2015BareDecimalSums(benchmark::State& state)
{
    const TParsed parsed;
    for (auto _ : state) {
        TDecimal bases;
        TDecimal advances;
        parsed.ForEach("VetaC", [&](const xmlNode* participant) {
            bases += TDecimal::FromText(Attribute(participant, "kc_pojzaklad"));
            advances += TDecimal::FromText(Attribute(participant, "kc_pojzaloha"));
        });
        benchmark::DoNotOptimize(bases);
        benchmark::DoNotOptimize(advances);
    }
}
BENCHMARK(BM_Duhla2015BareDecimalSums)->Unit(benchmark::kMillisecond);

void BM_Duhla2015PageList(benchmark::State& state)
{
    const PureRef<TDuhlaDocument2013> document = Loaded(Duhla2015, Report2015());
    // The document keeps its list until it changes: each round collects anew.
    for (auto _ : state) {
        const PureRef<TLocationList> list = PureNew<TLocationList>();
        document->CollectLocations(lmVerification, nullptr, list.get());
        benchmark::DoNotOptimize(list->GetCount());
    }
}
BENCHMARK(BM_Duhla2015PageList)->Unit(benchmark::kMillisecond);

// The keys with breakdown rows, then the participants that have them in
// document order: what the page list needs of the links.
void BM_Duhla2015BareLinkScan(benchmark::State& state)
{
    const TParsed parsed;
    for (auto _ : state) {
        QSet<qint64> linked;
        parsed.ForEach("VetaA", [&](const xmlNode* row) { linked.insert(Attribute(row, "c_rad").toLongLong()); });
        int pages = 0;
        parsed.ForEach("VetaC", [&](const xmlNode* participant) {
            pages += linked.contains(Attribute(participant, "c_rad").toLongLong()) ? 1 : 0;
        });
        benchmark::DoNotOptimize(pages);
    }
}
BENCHMARK(BM_Duhla2015BareLinkScan)->Unit(benchmark::kMillisecond);

} // namespace
