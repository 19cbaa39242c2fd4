// The statement from 2020 of a large exporter: 10,000 section B rows loaded
// and numbered, checked for duplicates and summed on the last page, beside a
// bare libxml2 walk reading the same attributes (aim: within 2x); and a
// switch to another page of 40 rows on a page built once, beside 280 bare
// QLineEdit::setText calls (aim: within 1.5x).

#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/vies/TViesDocument2020.h"
#include "kinds/tax/vies/TViesOddilBlanks2020.h"
#include "kinds/tax/vies/ViesKinds.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>

namespace {

// The three numbers tie the benchmarks together: 10,000 rows at 40 to a page make 250 pages, and
// 40 lines of 7 cells make the 280 bare edits.
constexpr int ManyRows = 10000;
constexpr int PageLines = 40;
constexpr int CellsPerLine = 7;

// Shared by the loading and the bare walk. The form follows the root's tag with no white space
// between them, which the bare walk relies on.
const QByteArray& Statement()
{
    static const QByteArray statement = [] {
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pisemnost><DPHSHV><VetaD k_uladis=\"DPH\" "
                          "dokument=\"SHV\" shvies_forma=\"R\" mesic=\"5\" rok=\"2024\"/><VetaP dic=\"25596641\"/>\n";
        // Every row has its own c_vat, so no two are alike, while k_pln_eu runs through 0 to 3.
        // Row 5 has code 1, count 6 and value 150065.
        for (int row = 0; row < ManyRows; ++row)
            text += QStringLiteral("<VetaR k_stat=\"DE\" c_vat=\"%1\" k_pln_eu=\"%2\" pln_pocet=\"%3\" "
                                   "pln_hodnota=\"%4\"/>\n")
                        .arg(100000000 + row)
                        .arg(row % 4)
                        .arg(row % 7 + 1)
                        .arg(150000 + row * 13)
                        .toUtf8();
        text += "</DPHSHV></Pisemnost>\n";
        return text;
    }();
    return statement;
}

// Parses the shared bytes into a new document on each call; only the kind is kept. Bytes that
// don't parse raise an EPureError.
PureRef<TViesDocument2020> Loaded()
{
    static const PureRef<TKindFactory> kind = MakeViesKind(ViesKindRow(Vies2020));
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadBytes(Statement()))
        throw EPureError(QStringLiteral("The benchmark's statement is no XML."));
    PureRef<TViesDocument2020> document(kind->CreateDocument()->AsObject<TViesDocument2020>());
    document->LoadXml(xml);
    return document;
}

// The page counts from zero and must exist. The list of pages is a temporary of this statement,
// and the caller gets what CopyLocation returns, not the list's own item.
PureRef<YLocation> PageOf(TViesDocument2020& document, int page)
{
    return document.GetSectionBTable().GetPageLocations(false, QString())->GetItem(page)->CopyLocation();
}

// The page is built once, outside the measure, while the document is loaded anew in each pass. The
// order matters at the end: the location is shown, then the sums are updated, then the value sum
// is read.
void BM_Vies2020LoadNumberCheckAndSum(benchmark::State& state)
{
    RegisterViesPages();
    const PureRef<TViesOddilBBlank2020> page = PureNew<TViesOddilBBlank2020>();
    for (auto _ : state) {
        const PureRef<TViesDocument2020> document = Loaded();
        TDocumentReportList reports;
        document->CheckDuplicateRows(reports);
        // 10,000 / 40 - 1 gives 249, the last page counted from zero.
        page->ShowLocation(PageOf(*document, ManyRows / PageLines - 1).get());
        page->UpdateSums();
        benchmark::DoNotOptimize(page->SupplyValueSum());
    }
    // The rows' values, 150000 + 13 * row, add up to 1,500,000,000 + 649,935,000 = 2,149,935,000.
    // That is past the range of a 32-bit int, hence the LL constants. A page without a sum fails
    // the comparison too, as an empty optional differs from a number.
    if (page->SupplyValueSum() != std::optional<qint64>(ManyRows * 150000LL + 13LL * ManyRows * (ManyRows - 1) / 2))
        state.SkipWithError("the page's value sum is wrong");
}
BENCHMARK(BM_Vies2020LoadNumberCheckAndSum)->Unit(benchmark::kMillisecond);

// The floor: libxml2 parsing the bytes and reading each row's key and
// amounts.
void BM_Vies2020BareLibxml2Walk(benchmark::State& state)
{
    const QByteArray& text = Statement();
    // The rows carry no k_storno, so that lookup finds nothing, yet its search is still part of
    // the walk's cost.
    static const char* const attributes[] = {"k_storno", "k_stat", "c_vat", "k_pln_eu", "pln_pocet", "pln_hodnota"};
    for (auto _ : state) {
        xmlDocPtr document = xmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, nullptr, 0);
        qint64 length = 0;
        const xmlNode* form = xmlDocGetRootElement(document)->children;
        // Line breaks between the rows are text nodes and are skipped. VetaD and VetaP do pass the
        // test but have none of the listed attributes, so they add nothing to the length.
        for (const xmlNode* row = form->children; row; row = row->next) {
            if (row->type != XML_ELEMENT_NODE)
                continue;
            for (const char* name : attributes) {
                // Each value found is a copy that libxml2 allocates, so it is freed within the
                // round. Row 0 adds 2 + 9 + 1 + 1 + 6 = 19 characters.
                xmlChar* value = xmlGetProp(row, reinterpret_cast<const xmlChar*>(name));
                if (value)
                    length += xmlStrlen(value);
                xmlFree(value);
            }
        }
        benchmark::DoNotOptimize(length);
        xmlFreeDoc(document);
    }
}
BENCHMARK(BM_Vies2020BareLibxml2Walk)->Unit(benchmark::kMillisecond);

// The page is built once, as the editor keeps it; each round shows another
// page of 40 rows.
void BM_Vies2020SwitchPage(benchmark::State& state)
{
    RegisterViesPages();
    const PureRef<TViesDocument2020> document = Loaded();
    const PureRef<TViesOddilBBlank2020> page = PureNew<TViesOddilBBlank2020>();
    // Both locations are made before the loop, so finding a page is not measured.
    const PureRef<YLocation> pages[] = {PageOf(*document, 1), PageOf(*document, 2)};
    int shown = 0;
    for (auto _ : state) {
        page->ShowLocation(pages[shown].get());
        // Alternates between 0 and 1, so a round shows a different page from the one before.
        shown = 1 - shown;
    }
}
BENCHMARK(BM_Vies2020SwitchPage)->Unit(benchmark::kMillisecond);

// The edits are made once, outside the measure, to match a page that is already built; a round is
// 280 calls of setText and the making of their texts.
void BM_Vies2020BareLineEditsSet(benchmark::State& state)
{
    auto window = std::make_unique<QWidget>();
    window->resize(689, 1105);
    // The list only points at the edits; the window is their parent and deletes them.
    QList<QLineEdit*> edits;
    for (int i = 0; i < PageLines * CellsPerLine; ++i) {
        auto* edit = new QLineEdit(window.get());
        edit->setGeometry(40 + (i % CellsPerLine) * 80, 110 + (i / CellsPerLine) * 21, 72, 13);
        edits << edit;
    }
    int round = 0;
    for (auto _ : state) {
        // Raised before use, so an edit gets a new text in each round: edit 5 shows 1005, then
        // 2005. The index stays below 280 and so doesn't run into the next thousand.
        ++round;
        for (int i = 0; i < edits.size(); ++i)
            edits[i]->setText(QString::number(round * 1000 + i));
    }
}
BENCHMARK(BM_Vies2020BareLineEditsSet)->Unit(benchmark::kMillisecond);

} // namespace
