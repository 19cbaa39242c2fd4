// The VAT control statement at the size of a large filer: 10,000 lines over
// the six sections, loaded, computed, checked whole and saved, beside a bare
// libxml2 parse and serialisation of the same file; and the computation
// after one changed A1 line beside a full one. The section pages: a move
// from A1's first page to its last beside building that page alone, a line
// inserted before line 9,000 of a section, and a full check that builds
// every page headless.

#include "bench/kinds/tax/BareLibxml2.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/TKindFactory.h"
#include "filing/kinds/TKindRow.h"
#include "foundation/xml/MsXml.h"
#include "filing/kinds/FormPages.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/tables/TTableManager.h"
#include "kinds/tax/kohla/KohlaKinds.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"
#include "kinds/tax/kohla/TKohlaSectionBlanks2016.h"
#include "kinds/tax/kohla/TKohlaTools2016.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr int TotalLines = 10000;

// Lines of a section: one in fifty repeats its predecessor's key.
QByteArray SectionLines(const char* record, int count, const QString& attributes)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        const int key = i % 50 == 49 ? i - 1 : i;
        text += QStringLiteral("  <%1 c_radku=\"%2\" c_evid_dd=\"FV%3\" %4/>\n")
                    .arg(QLatin1String(record))
                    .arg(i + 1)
                    .arg(key, 7, 10, QLatin1Char('0'))
                    .arg(attributes.arg(10000 + i % 9000).arg(i % 100, 2, 10, QLatin1Char('0')))
                    .toUtf8();
    }
    return text;
}

QByteArray LargeStatement()
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pisemnost nazevSW=\"Dokalis\">\n <DPHKH1 "
                      "verzePis=\"03.01\">\n  <VetaD k_uladis=\"DPH\" dokument=\"KH1\" rok=\"2025\" mesic=\"3\" "
                      "khdph_forma=\"B\" d_poddp=\"10.04.2025\"/>\n  <VetaP c_ufo=\"451\" c_pracufo=\"2001\" "
                      "dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Stavby Brno s.r.o.\"/>\n";
    const QString a1 = "dic_odb=\"46505334\" duzp=\"05.03.2025\" zakl_dane1=\"%1.%2\" kod_pred_pl=\"4\"";
    const QString a2 = "k_stat=\"DE\" vatid_dod=\"123456789\" dppd=\"05.03.2025\" zakl_dane1=\"%1.%2\" dan1=\"21\"";
    const QString a3 = "k_stat=\"US\" jm_prijm_obch=\"John Smith\" dup=\"05.03.2025\" osv_plneni=\"%1.%2\"";
    const QString a4 = "dic_odb=\"27082440\" dppd=\"05.03.2025\" zakl_dane1=\"%1.%2\" dan1=\"210\" zakl_dane2=\"100\" "
                       "dan2=\"12\" kod_rezim_pl=\"0\" zdph_44=\"N\"";
    const QString b1 = "dic_dod=\"46505334\" duzp=\"05.03.2025\" zakl_dane1=\"%1.%2\" dan1=\"21\" kod_pred_pl=\"1\"";
    const QString b2 = "dic_dod=\"27082440\" dppd=\"05.03.2025\" zakl_dane1=\"%1.%2\" dan1=\"21\" zakl_dane3=\"5\" "
                       "dan3=\"1\" pomer=\"N\" zdph_44=\"N\"";
    text += SectionLines("VetaA1", 2000, a1) + SectionLines("VetaA2", 1500, a2) + SectionLines("VetaA3", 1000, a3) +
            SectionLines("VetaA4", 2000, a4) + "  <VetaA5 zakl_dane1=\"100\"/>\n" + SectionLines("VetaB1", 2000, b1) +
            SectionLines("VetaB2", TotalLines - 8500, b2) + "  <VetaB3 zakl_dane1=\"10\"/>\n </DPHKH1>\n</Pisemnost>\n";
    return text;
}

const QByteArray& Statement()
{
    static const QByteArray statement = LargeStatement();
    return statement;
}

PureRef<TKindFactory> Kind()
{
    static const PureRef<TKindFactory> kind = CreateRowKind(KohlaKindRows().back());
    return kind;
}

PureRef<TKohlaDocument2016> Loaded(const QByteArray& statement = Statement())
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadBytes(statement))
        throw EPureError(QStringLiteral("The benchmark's statement is no XML."));
    PureRef<TKohlaDocument2016> document = PureNew<TKohlaDocument2016>(Kind().get());
    document->LoadXml(xml);
    return document;
}

void BM_KohlaLoadRecomputeCheckSave(benchmark::State& state)
{
    for (auto _ : state) {
        const PureRef<TKohlaDocument2016> document = Loaded();
        document->Recompute(document->GetDocumentLocation().get());
        TDocumentReportList reports;
        TFormPageList pages;
        document->VerifyDocument(EmptyLocation().get(), pages, reports);
        document->PrepareForSave();
        benchmark::DoNotOptimize(document->Xml().SaveToBytes());
        state.counters["reports"] = reports.GetCount();
    }
}
BENCHMARK(BM_KohlaLoadRecomputeCheckSave)->Unit(benchmark::kMillisecond);

// The steps of the whole, each alone.
void BM_KohlaLoad(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Loaded());
}
BENCHMARK(BM_KohlaLoad)->Unit(benchmark::kMillisecond);

void BM_KohlaWholeDocumentChecks(benchmark::State& state)
{
    const PureRef<TKohlaDocument2016> document = Loaded();
    for (auto _ : state) {
        TDocumentReportList reports;
        TFormPageList pages;
        document->VerifyDocument(EmptyLocation().get(), pages, reports);
    }
}
BENCHMARK(BM_KohlaWholeDocumentChecks)->Unit(benchmark::kMillisecond);

void BM_KohlaPrepareAndSave(benchmark::State& state)
{
    const PureRef<TKohlaDocument2016> document = Loaded();
    for (auto _ : state) {
        document->PrepareForSave();
        benchmark::DoNotOptimize(document->Xml().SaveToBytes());
    }
}
BENCHMARK(BM_KohlaPrepareAndSave)->Unit(benchmark::kMillisecond);

void BM_BareLibxml2ParseAndSerialise(benchmark::State& state)
{
    const QByteArray& text = Statement();
    for (auto _ : state)
        BareLibxml2ParseAndSerialise(text);
}
BENCHMARK(BM_BareLibxml2ParseAndSerialise)->Unit(benchmark::kMillisecond);

void BM_KohlaRecomputeAfterOneA1Line(benchmark::State& state)
{
    const PureRef<TKohlaDocument2016> document = Loaded();
    document->Recompute(document->GetDocumentLocation().get());
    TXmlNode line = document->TableA1().GetLine(1000);
    int amount = 0;
    for (auto _ : state) {
        line.SetAttribute(QStringLiteral("zakl_dane1"), QString::number(++amount));
        document->Recompute(&document->TableA1());
    }
}
BENCHMARK(BM_KohlaRecomputeAfterOneA1Line)->Unit(benchmark::kMillisecond);

void BM_KohlaFullRecompute(benchmark::State& state)
{
    const PureRef<TKohlaDocument2016> document = Loaded();
    for (auto _ : state)
        document->Recompute(document->GetDocumentLocation().get());
}
BENCHMARK(BM_KohlaFullRecompute)->Unit(benchmark::kMillisecond);

// A statement whose A1 alone holds the 10,000 lines.
const QByteArray& LongA1()
{
    static const QByteArray statement =
        "<Pisemnost><DPHKH1><VetaD rok=\"2025\" mesic=\"3\"/>" +
        SectionLines("VetaA1", TotalLines, "dic_odb=\"46505334\" duzp=\"05.03.2025\" zakl_dane1=\"%1.%2\" "
                                           "kod_pred_pl=\"4\"") +
        "</DPHKH1></Pisemnost>";
    return statement;
}

PureRef<TKohlaTableBlank2016> NewA1Page()
{
    RegisterKohlaKinds();
    return PureRef<TKohlaTableBlank2016>(PureNew<TKohlaOddilA1Blank2016>());
}

PureRef<YLocation> A1Page(TKohlaDocument2016& document, int page)
{
    return document.TableA1().GetPageLocations(false, QString())->GetItem(page);
}

// One move between A1's first and last page as the editor makes it: the
// shown page stored (the section's sums computed again) and the other one
// loaded with its 45 lines.
void BM_KohlaA1PageMove(benchmark::State& state)
{
    const PureRef<TKohlaDocument2016> document = Loaded();
    const PureRef<TKohlaTableBlank2016> page = NewA1Page();
    const PureRef<YLocation> first = A1Page(*document, 0);
    const PureRef<YLocation> last = A1Page(*document, document->TableA1().GetPageLocations(false, QString())->GetCount() - 1);
    page->ShowLocation(first.get());
    bool atFirst = true;
    for (auto _ : state) {
        page->SaveData();
        page->ShowLocation(atFirst ? last.get() : first.get());
        atFirst = !atFirst;
    }
}
BENCHMARK(BM_KohlaA1PageMove)->Unit(benchmark::kMillisecond);

// The same page built anew and shown with its 45 lines.
void BM_KohlaA1PageBuiltAlone(benchmark::State& state)
{
    const PureRef<TKohlaDocument2016> document = Loaded();
    const PureRef<YLocation> first = A1Page(*document, 0);
    for (auto _ : state)
        NewA1Page()->ShowLocation(first.get());
}
BENCHMARK(BM_KohlaA1PageBuiltAlone)->Unit(benchmark::kMillisecond);

// A line inserted through the tools before line 9,000 of a section of
// 10,000, and the page of the new line shown; the line is taken away again
// outside the measure.
void BM_KohlaInsertBeforeLine9000(benchmark::State& state)
{
    const PureRef<TKohlaDocument2016> document = Loaded(LongA1());
    YTableManager& table = document->TableA1();
    const PureRef<TKohlaTableBlank2016> page = NewA1Page();
    const PureRef<TKohlaTools2016> tools = PureNew<TKohlaTools2016>();
    tools->SetDocument(document.get());
    tools->OnSavePage = [&page](TKindTools*) { page->SaveData(); };
    tools->OnGoToPage = [&page](TKindTools* sender, bool) { page->ShowLocation(sender->Location()); };
    for (auto _ : state) {
        state.PauseTiming();
        const PureRef<YLocation> line = table.GetLineLocation(8999, QString());
        page->ShowLocation(line.get());
        state.ResumeTiming();
        tools->ExecuteCommand(KohlaInsertLineCommand, line.get(), page.get());
        state.PauseTiming();
        table.DeleteLine(tools->Location());
        state.ResumeTiming();
    }
    state.counters["lines"] = table.GetLineCount();
}
BENCHMARK(BM_KohlaInsertBeforeLine9000)->Unit(benchmark::kMillisecond);

// The editor's full check: every page of the statement built headless,
// loaded and checked, then the whole document's checks.
void BM_KohlaFullCheckEveryPage(benchmark::State& state)
{
    RegisterKohlaKinds();
    RegisterFormPages();
    const PureRef<TKohlaDocument2016> document = Loaded();
    for (auto _ : state) {
        TDocumentReportList reports;
        document->Verify(nullptr, reports, nullptr);
        state.counters["reports"] = reports.GetCount();
    }
}
BENCHMARK(BM_KohlaFullCheckEveryPage)->Unit(benchmark::kMillisecond);

} // namespace
