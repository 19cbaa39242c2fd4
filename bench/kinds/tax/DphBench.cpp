// The VAT return as the user meets it: a filled return opened (recognised
// over every registered kind, loaded, its page built without widgets, placed
// and checked) beside a bare libxml2 parse that reads the same attributes;
// and the page's computation after one changed amount beside its six steps
// on the decimal type alone. The 2015 page, an overlay of the 2013 one over
// the current one, built and loaded beside the 2013 page built alone, and its
// computation after one change.

#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/TKindList.h"
#include "formengine/DecimalRounding.h"
#include "formengine/TBlankNumberEdit.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/dph/DphKinds.h"
#include "kinds/tax/dph/TDphBlank2013.h"
#include "kinds/tax/dph/TDphBlank2025.h"
#include "kinds/tax/dph/TDphDocument2025.h"

#include <QCoreApplication>
#include <array>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// The amounts agree with each other, so a change to one means recalculating the totals. The taxes
// 21000 + 1200 + 1050 + 630 + 1470 give dan_zocelk 25350. The deductions 8400 + 1050 give 9450, of
// which 94.50 % is 8930.25, rounded to 8930. Together they make odp_zocelk 18380, and 25350 -
// 18380 leaves dano_da 6970. Return2015 also searches this text for the year and the date, so
// their spelling matters.
const QByteArray Return =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pisemnost nazevSW=\"Dokalis\"><DPHDP3 verzePis=\"01.02\">"
    "<VetaD dokument=\"DP3\" k_uladis=\"DPH\" dapdph_forma=\"B\" mesic=\"1\" rok=\"2026\" typ_platce=\"P\" "
    "trans=\"A\" c_okec=\"620000\" d_poddp=\"20.2.2026\"/>"
    "<VetaP c_ufo=\"451\" c_pracufo=\"2001\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Modrá louka s.r.o.\" "
    "naz_obce=\"Praha\" ulice=\"Dlouhá\" c_pop=\"12\" psc=\"11000\" email=\"ucetni@modralouka.cz\" "
    "opr_prijmeni=\"Nováková\" opr_jmeno=\"Jana\" opr_postaveni=\"jednatelka\"/>"
    "<Veta1 obrat23=\"100000\" dan23=\"21000\" obrat5=\"10000\" dan5=\"1200\" p_zb23=\"5000\" dan_pzb23=\"1050\" "
    "dov_zb23=\"3000\" dan_dzb23=\"630\" rez_pren23=\"7000\" dan_rpren23=\"1470\"/>"
    "<Veta2 dod_zb=\"20000\" pln_vyvoz=\"3000\"/><Veta3 tri_pozb=\"100\" tri_dozb=\"100\"/>"
    "<Veta4 pln23=\"40000\" odp_tuz23_nar=\"8400\" odp_tuz23=\"8400\" nar_zdp23=\"5000\" od_zdp23=\"1050\" "
    "odkr_zdp23=\"1050\" odp_sum_nar=\"9450\" odp_sum_kr=\"9450\"/>"
    "<Veta5 plnosv_kf=\"2000\" koef_p20_nov=\"94.50\" odp_uprav_kf=\"8930\"/>"
    "<Veta6 dan_zocelk=\"25350\" odp_zocelk=\"18380\" dano_da=\"6970\" dano_no=\"0\" dano=\"0\"/>"
    "</DPHDP3></Pisemnost>\n";

// The page needs the application's event machinery, not a screen.
void EnsureApplication()
{
    // QCoreApplication keeps a reference to argc and uses argv for as long as it exists, so these
    // are static rather than locals of the first call.
    static int argc = 1;
    static char name[] = "kinds_tax_bench";
    static char* argv[] = {name, nullptr};
    // An application that already exists is used as it is. Otherwise one is created on the first
    // call and kept until the process ends, because Qt allows only one at a time.
    static QCoreApplication* application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)application;
    RegisterDphKinds();
}

void BM_DphOpenPlaceAndCheck(benchmark::State& state)
{
    EnsureApplication();
    for (auto _ : state) {
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadBytes(Return);
        // Detection works on the parsed XML, and the same XML is then loaded into the document, so
        // the text is parsed once a round. Taking front() relies on at least one registered kind
        // recognising the return.
        const std::vector<PureRef<YKind>> kinds = MasterKindList()->DetectKinds(xml);
        const PureRef<YDocument> document = kinds.front()->CreateDocument();
        document->LoadXml(xml);
        auto* dph = document->AsObject<TDphDocument2025>();
        const PureRef<TDphBlank2025> page = PureNew<TDphBlank2025>();
        // The first location of the verification list is the one shown. The page must be placed on
        // it before VerifyPage, which then checks the loaded values.
        page->ShowLocation(dph->GetLocationList(lmVerification, nullptr)->GetItem(0).get());
        TDocumentReportList reports;
        page->VerifyPage(reports, QString());
        // Overwritten each round, so the output shows the number of reports from the last round,
        // not a sum.
        state.counters["reports"] = reports.GetCount();
    }
}
BENCHMARK(BM_DphOpenPlaceAndCheck)->Unit(benchmark::kMicrosecond);

// The part of the opening that builds the page from its layout.
template <class TPage>
void BM_DphPageBuild(benchmark::State& state)
{
    EnsureApplication();
    // Passing on the address of the box keeps the construction from being optimised away. The page
    // is a temporary that is released at the end of the statement, so its destruction is timed as
    // well.
    for (auto _ : state)
        benchmark::DoNotOptimize(&PureNew<TPage>()->Box());
}
BENCHMARK_TEMPLATE(BM_DphPageBuild, TDphBlank2025)->Unit(benchmark::kMicrosecond);

// Walks the records below the form element and fetches each attribute by name, as a reader of the
// return would. Attributes of the root and of the form element itself are not read, so the counter
// shows 52 for this return.
void BM_BareLibxml2ParseAndReadAttributes(benchmark::State& state)
{
    for (auto _ : state) {
        xmlDocPtr document = xmlReadMemory(Return.constData(), static_cast<int>(Return.size()), nullptr, nullptr, 0);
        int read = 0;
        // The element helpers skip text nodes, so line breaks between the tags do not matter. The
        // root's first child element is the form, and its children are the records.
        const xmlNodePtr form = xmlFirstElementChild(xmlDocGetRootElement(document));
        for (xmlNodePtr record = xmlFirstElementChild(form); record; record = xmlNextElementSibling(record))
            for (xmlAttrPtr attribute = record->properties; attribute; attribute = attribute->next) {
                // xmlGetProp returns a newly allocated copy, which has to be released with xmlFree
                // in the same pass.
                xmlChar* value = xmlGetProp(record, attribute->name);
                benchmark::DoNotOptimize(value);
                xmlFree(value);
                ++read;
            }
        xmlFreeDoc(document);
        state.counters["attributes"] = read;
    }
}
BENCHMARK(BM_BareLibxml2ParseAndReadAttributes)->Unit(benchmark::kMicrosecond);

// Each round types a new tax into row 1 and computes as the field does.
void TypeIntoRow1(benchmark::State& state, TBlank& page)
{
    // The field is found by its object name, so the page passed in must have a number edit called
    // edtDan23; renaming it in the layout breaks both computation benchmarks.
    auto* row1 = page.Box().findChild<TBlankNumberEdit*>(QStringLiteral("edtDan23"));
    // Starts at the loaded tax and is raised before use, so the first round types 21001 and no
    // round repeats the previous value, which might otherwise leave nothing to recompute.
    int amount = 21000;
    for (auto _ : state) {
        row1->SetText(QString::number(++amount));
        // The handler is called directly with the field as its own sender, so the computation runs
        // within the round and needs no event loop.
        row1->OnCompute(row1);
    }
}

void BM_DphComputeAfterOneChange(benchmark::State& state)
{
    EnsureApplication();
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    xml.LoadBytes(Return);
    // The kind is named directly instead of being detected. Parsing, loading and building the page
    // all happen before the loop, so only typing and computing are timed.
    const PureRef<TDphDocument2025> document = PureNew<TDphDocument2025>(DphKind2026BInstance().get());
    document->LoadXml(xml);
    const PureRef<TDphBlank2025> page = PureNew<TDphBlank2025>();
    page->ShowLocation(document->GetLocationList(lmVerification, nullptr)->GetItem(0).get());
    TypeIntoRow1(state, *page);
}
BENCHMARK(BM_DphComputeAfterOneChange)->Unit(benchmark::kMicrosecond);

// The same six steps with nothing but the decimal type: the floor of what
// the page's computation can cost.
void BM_DphSixStepsOnDecimalsAlone(benchmark::State& state)
{
    // Parse returns a result that is dereferenced unchecked, so only well-formed literals with a
    // decimal point may be passed.
    const auto d = [](const char* text) { return *TDecimal::Parse(QString::fromLatin1(text), u"."); };
    const std::array<TDecimal, 6> full{d("8400"), d("0"), d("0"), d("1050"), d("0"), d("0")};
    const std::array<TDecimal, 6> reduced = full;
    // The output taxes of the return above, with zeros for the rows it leaves empty. Slot 0 is the
    // tax of row 1, which each round replaces.
    std::array<TDecimal, 13> output{d("21000"), d("1200"), d("1050"), d("0"), d("0"), d("0"), d("630"),
                                    d("0"),     d("0"),    d("1470"), d("0"), d("0"), d("0")};
    const TDecimal coefficient = d("94.50");
    int amount = 21000;
    for (auto _ : state) {
        output[0] = TDecimal(++amount);
        TDecimal fullTotal;
        TDecimal reducedTotal;
        for (std::size_t i = 0; i < full.size(); ++i) {
            fullTotal = fullTotal + full[i];
            reducedTotal = reducedTotal + reduced[i];
        }
        TDecimal outputTotal;
        for (const TDecimal& tax : output)
            outputTotal = outputTotal + tax;
        // From a coefficient of 95 the reduced deductions count in full; below it they are
        // multiplied and rounded to whole units. Here 9450 * 94.50 / 100 = 8930.25 becomes 8930,
        // so row63 is 18380.
        const TDecimal row52 = coefficient >= TDecimal(95)
                                   ? reducedTotal
                                   : DecimalRoundExtended(reducedTotal * coefficient / TDecimal(100), 0, drHalfPos);
        const TDecimal row63 = fullTotal + row52;
        const TDecimal difference = outputTotal - row63;
        // The difference is reduced to its size, whatever its sign. In the first round the output
        // is 25351, so the result is 25351 - 18380 = 6971.
        benchmark::DoNotOptimize(difference.IsNegative() ? -difference : difference);
    }
}
BENCHMARK(BM_DphSixStepsOnDecimalsAlone)->Unit(benchmark::kMicrosecond);

// The full return above as one of 2015.
QByteArray Return2015()
{
    // replace() changes the array it is called on, so it works on a copy and leaves the shared
    // Return intact. Only the year and the filing date change; every amount stays the same, which
    // keeps the two years' computations comparable.
    return QByteArray(Return).replace("rok=\"2026\"", "rok=\"2015\"").replace("20.2.2026", "20.2.2015");
}

PureRef<TDphDocument> Load2015()
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    xml.LoadBytes(Return2015());
    // The temporary returned by CreateDocument holds the document until this declaration is
    // complete, by which time the new reference has taken hold of it. The cast relies on the 2015
    // kind creating a TDphDocument.
    const PureRef<TDphDocument> document(
        dynamic_cast<TDphDocument*>(DphKind2015Instance()->CreateDocument().get()));
    document->LoadXml(xml);
    return document;
}

void BM_Dph2015PageBuildFromOverlaysAndLoad(benchmark::State& state)
{
    EnsureApplication();
    const PureRef<TDphDocument> document = Load2015();
    // The document and its location are prepared once and shared by all rounds, so the loop times
    // only building a page, loading it and releasing it.
    const PureRef<YLocation> location = document->GetLocationList(lmVerification, nullptr)->GetItem(0);
    for (auto _ : state) {
        const PureRef<TDphBlank2015> page = PureNew<TDphBlank2015>();
        page->ShowLocation(location.get());
    }
}
BENCHMARK(BM_Dph2015PageBuildFromOverlaysAndLoad)->Unit(benchmark::kMicrosecond);

// The floor of the one above: the 2013 page built, nothing loaded.
BENCHMARK_TEMPLATE(BM_DphPageBuild, TDphBlank2013)->Unit(benchmark::kMicrosecond);

void BM_Dph2015ComputeAfterOneChange(benchmark::State& state)
{
    EnsureApplication();
    const PureRef<TDphDocument> document = Load2015();
    const PureRef<TDphBlank2015> page = PureNew<TDphBlank2015>();
    page->ShowLocation(document->GetLocationList(lmVerification, nullptr)->GetItem(0).get());
    // The same typing loop as for the current page, so the difference between the two results
    // comes from the pages and not from how they are driven.
    TypeIntoRow1(state, *page);
}
BENCHMARK(BM_Dph2015ComputeAfterOneChange)->Unit(benchmark::kMicrosecond);

} // namespace
