// The road-tax return of a haulier: a vehicles page of 40 filled lines built
// and loaded with its widgets, beside 520 bare line edits (40 lines of 13
// cells) made and filled in the same run; the vehicles page of 2015, 30
// lines of 26 cells, beside 780 bare line edits (aim: within 2x); and the
// return's total over 10,000 vehicles, beside a bare walk that adds the same
// attributes as decimals.

#include "filing/kinds/TKindFactory.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "foundation/numbers/TDecimal.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/silda/SildaKinds.h"
#include "kinds/tax/silda/TSildaDocument2022.h"
#include "kinds/tax/silda/TSildaVozidlaBlank2021.h"
#include "kinds/tax/silda/TSildaVozidlaBlank2022.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// PageLines sizes both the return that Loaded writes and the grid of bare edits, so a change here
// keeps the two sides of the comparison alike: 40 lines of 13 cells make 520 edits.
constexpr int PageLines = 40;
constexpr int CellsPerLine = 13;
constexpr int ManyVehicles = 10000;

// Writes a return of the given number of vehicles as text, parses it and loads a fresh document
// from it; zero vehicles leave only the VetaD element. Text that doesn't parse ends in an
// EPureError, so a broken template can't pass for a fast run.
PureRef<TSildaDocument2022> Loaded(int vehicles)
{
    // Static, so the kind is made on the first call only and outlives the documents that are given
    // its bare pointer below.
    static const PureRef<TKindFactory> kind = CreateRowKind(SildaKindRows().front());
    QString text = QStringLiteral("<Pisemnost><DSLDP3><VetaD rok=\"2023\" dapdsl_forma=\"B\"/>");
    // Vehicle 7 gets the plate 8AB1007 and the amount 1007.07; the padding to two digits keeps
    // that from reading 1007.7. Both kc_danbos and kc_dpovin take the same amount, as arg replaces
    // each occurrence of its marker. Plates start over at vehicle 9000, which is 1AB1000 again
    // like vehicle 0, and amounts start over at 5000.
    for (int i = 0; i < vehicles; ++i)
        text += QStringLiteral("<VetaO spz=\"%1AB%2\" k_drvoz=\"6\" p_naprav=\"3\" hmotnost=\"18.50\" "
                               "vyse_dan_vozidlo=\"3600\" md_dpovin=\"12\" kc_danbos=\"%3.%4\" kc_osvob=\"0\" "
                               "kc_sleva=\"0\" kc_dpovin=\"%3.%4\" typ_rdapdsl2=\"V\"/>")
                    .arg(i % 9 + 1)
                    .arg(1000 + i % 9000)
                    .arg(1000 + i % 5000)
                    .arg(i % 100, 2, 10, QLatin1Char('0'));
    text += QStringLiteral("</DSLDP3></Pisemnost>");
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadXml(text))
        throw EPureError(QStringLiteral("The benchmark's return is no XML."));
    PureRef<TSildaDocument2022> document = PureNew<TSildaDocument2022>(kind.get());
    document->LoadXml(xml);
    return document;
}

// The document and the page's location are made once before the loop. A pass covers the window,
// the blank, its loading and its widgets, and also their destruction, since the locals end with
// the pass: the blank's reference first, then the window.
void BM_SildaVehiclesPageBuiltAndLoaded(benchmark::State& state)
{
    RegisterSildaPages();
    const PureRef<TSildaDocument2022> document = Loaded(PageLines);
    const PureRef<YLocation> page = document->GetVehicleTable().GetPageLocations(false, QString())->GetItem(0);
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        const PureRef<TSildaVozidlaBlank2022> blank = PureNew<TSildaVozidlaBlank2022>();
        // The blank is loaded before its widgets are made, so CreateBlankWidgets works on a box
        // that already has its data.
        blank->ShowLocation(page.get());
        benchmark::DoNotOptimize(CreateBlankWidgets(blank->Box(), window.get()));
    }
}
BENCHMARK(BM_SildaVehiclesPageBuiltAndLoaded)->Unit(benchmark::kMillisecond);

// The floor for the page above: plain edits with a short text and no form behind them. Creation
// and destruction both fall within the pass, as they do for the page.
void BM_SildaBareLineEditsFilled(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(689, 1105);
        for (int i = 0; i < PageLines * CellsPerLine; ++i) {
            // The window is the parent and deletes the edits when the unique_ptr goes, so the bare
            // pointer needs no delete.
            auto* edit = new QLineEdit(window.get());
            edit->setGeometry(40 + (i % CellsPerLine) * 48, 182 + (i / CellsPerLine) * 20, 45, 13);
            edit->setText(QString::number(1000 + i));
        }
    }
}
BENCHMARK(BM_SildaBareLineEditsFilled)->Unit(benchmark::kMillisecond);

// The same pairing for the 2015 page: 30 lines of 26 cells make 780 edits.
constexpr int PageLines2015 = 30;
constexpr int CellsPerLine2015 = 26;

// The counterpart of Loaded for the last row of the kinds, with the DSLDP1 form and the attributes
// of that year. The number of vehicles is fixed at one page.
PureRef<TSildaDocument2022> Loaded2015()
{
    static const PureRef<TKindFactory> kind = CreateRowKind(SildaKindRows().back());
    QString text = QStringLiteral("<Pisemnost><DSLDP1><VetaD rok=\"2015\" dapdsl_forma=\"B\"/>");
    // The last vehicle, 29, gets the plate 3AB1029 and the amount 2290.00, again in both kc_danbos
    // and kc_dpovin.
    for (int i = 0; i < PageLines2015; ++i)
        text += QStringLiteral("<VetaO spz=\"%1AB%2\" doplnspz=\"R\" d_regmes=\"3\" d_regrok=\"2010\" k_drvoz=\"1\" "
                               "objemmot=\"1998\" sazbadsl=\"3000\" sniz=\"5\" md_dpovin1=\"112\" md_dpovin2=\"3\" "
                               "kc_danbos=\"%3.00\" k_osvoboz=\"C\" md_osvob1=\"105\" kc_osvob=\"0\" "
                               "kc_sleva=\"0\" kc_dpovin=\"%3.00\"/>")
                    .arg(i % 9 + 1)
                    .arg(1000 + i)
                    .arg(2000 + i * 10);
    text += QStringLiteral("</DSLDP1></Pisemnost>");
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadXml(text))
        throw EPureError(QStringLiteral("The benchmark's return is no XML."));
    // Here the kind creates the document itself, whereas Loaded constructs the class directly; the
    // result is still used as a TSildaDocument2022.
    PureRef<TSildaDocument2022> document(kind->CreateDocument()->AsObject<TSildaDocument2022>());
    document->LoadXml(xml);
    return document;
}

void BM_Silda2015VehiclesPageBuiltAndLoaded(benchmark::State& state)
{
    RegisterSildaPages();
    const PureRef<TSildaDocument2022> document = Loaded2015();
    const PureRef<YLocation> page = document->GetVehicleTable().GetPageLocations(false, QString())->GetItem(0);
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        const PureRef<TSildaVozidlaBlank2015> blank = PureNew<TSildaVozidlaBlank2015>();
        blank->ShowLocation(page.get());
        benchmark::DoNotOptimize(CreateBlankWidgets(blank->Box(), window.get()));
    }
}
BENCHMARK(BM_Silda2015VehiclesPageBuiltAndLoaded)->Unit(benchmark::kMillisecond);

void BM_Silda2015BareLineEditsFilled(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1148, 1105);
        for (int i = 0; i < PageLines2015 * CellsPerLine2015; ++i) {
            auto* edit = new QLineEdit(window.get());
            edit->setGeometry(40 + (i % CellsPerLine2015) * 41, 214 + (i / CellsPerLine2015) * 19, 35, 13);
            edit->setText(QString::number(1000 + i));
        }
    }
}
BENCHMARK(BM_Silda2015BareLineEditsFilled)->Unit(benchmark::kMillisecond);

// Loading stays outside the measure. The same document is totalled again in each pass, so passes
// after the first meet a return whose totals have been computed before.
void BM_SildaComputeTotals(benchmark::State& state)
{
    const PureRef<TSildaDocument2022> document = Loaded(ManyVehicles);
    for (auto _ : state)
        document->ComputeTotals();
}
BENCHMARK(BM_SildaComputeTotals)->Unit(benchmark::kMillisecond);

void BM_SildaBareDecimalWalk(benchmark::State& state)
{
    // The same return as in the totals benchmark, so both go over the same 10,000 vehicles.
    const PureRef<TSildaDocument2022> document = Loaded(ManyVehicles);
    const TXmlNode form = document->GetFormElement();
    for (auto _ : state) {
        TDecimal sum;
        // The form's children include VetaD, so the name is tested before the amount is read. The
        // amounts as Loaded writes them add up to 34,999,950.00.
        for (TXmlNode vehicle = form.FirstChild(); vehicle; vehicle = vehicle.NextSibling())
            if (vehicle.NodeName() == u"VetaO")
                sum = sum + TDecimal::FromText(vehicle.GetAttribute(QStringLiteral("kc_dpovin")));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SildaBareDecimalWalk)->Unit(benchmark::kMillisecond);

} // namespace
