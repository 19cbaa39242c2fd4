// The attachment to benefit claims of a large employer: 1,500 forms loaded
// and sorted by the employees' names, checked whole (every form's page built
// once and shown for each form) and checked alike on every form, beside a
// bare libxml2 parse with the same XPath reads and a sort by one collator.
// Then one form carrying nine attachments of 2.25 MB: prepared and saved,
// and its data sentence made, beside a bare libxml2 serialisation; the
// counters give the process's peak memory against the document's size.

#include "bench/kinds/social/LargeFilingBench.h"
#include "filing/document/TDocument.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/kinds/FormPages.h"
#include "formengine/BlankPageClasses.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/TNempriDocument2017.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <vector>

namespace {

// Times loading, checking and saving generated filings through the document class, with bare
// libxml2 runs over the same bytes for comparison. Form and File compose the XML, and LargeFiling
// and AttachmentsFiling each keep one finished text. On the document side Loaded builds on Kind,
// whose first call does the registration; on the bare side TBareFiling holds the parsed tree, an
// XPath context and the list of forms that XPathText reads from. The two saving benchmarks create
// TPeakMemory only after loading, so the loaded document counts as the starting level and not as
// added memory.
const QByteArray Namespace = "urn:bench:nempri17";

PureRef<TNempriKind2017> Kind()
{
    // The lambda runs on the first call only. Registration and the namespace service come before
    // the kind is made, and the static keeps the kind for all later documents.
    static const PureRef<TNempriKind2017> kind = [] {
        RegisterNempriKinds();
        RegisterFormPages();
        // Answers with the same namespace for any argument, the one File writes on the root
        // element, so the two cannot drift apart.
        NempriNamespaceService.Set([](const QString&) { return QString::fromLatin1(Namespace); });
        return PureNew<TNempriKind2017>(NempriKindRow(QStringLiteral("CSSZ_NEMPRI_2017")));
    }();
    return kind;
}

// One form's XML; index varies the confirmation number, the income and the names, while the
// employer and kodOSSZ stay the same in each form. That sameness is what the benchmarks of equal
// values across forms compare.
QByteArray Form(int index, const QByteArray& attachments = QByteArray())
{
    // Surnames in no order, so that the sort has work.
    static const char* const Surnames[] = {"Novák", "Svoboda", "Dvořák", "Černý",   "Procházka", "Kučera",  "Veselý",
                                           "Horák", "Němec",   "Marek",  "Pokorný", "Čermák",    "Šťastný", "Růžička"};
    QByteArray rows;
    for (int month = 1; month <= 12; ++month)
        rows += "<polozka><kalendarniMesic>" + QByteArray::number(month) +
                "</kalendarniMesic><kalendarniRok>2016</kalendarniRok><zapocitatelnyPrijem>" +
                QByteArray::number(25000 + index) + "</zapocitatelnyPrijem><vylouceneDny>0</vylouceneDny></polozka>";
    // The total is computed to agree with the twelve rows: index 100 gives 25100 a month and
    // 301200 in all.
    return "<datovaVeta><dokument><druhDavky>NEM</druhDavky><cisloPotvrzeni>EA" + QByteArray::number(1000000 + index) +
           "</cisloPotvrzeni><kodOSSZ>220</kodOSSZ><zahranicni>N</zahranicni></dokument><zamestnani>"
           "<nazevZamestnavatel>Stavby Brno s.r.o.</nazevZamestnavatel><ICZamestnavatel>25596641</ICZamestnavatel>"
           "<VSZamestnavatel>1234567890</VSZamestnavatel><zamestnanOd>2010-01-01</zamestnanOd><druhCinnosti>1"
           "</druhCinnosti></zamestnani><pojistenec><prijmeni>" +
           QByteArray(Surnames[(index * 7) % 14]) + "</prijmeni><jmeno>Jan" + QByteArray::number(index % 97) +
           "</jmeno><rodneCislo>8001011238</rodneCislo></pojistenec><rozhodneObdobi><rozhodneObdobiOd>2016-01-01"
           "</rozhodneObdobiOd><rozhodneObdobiDo>2016-12-31</rozhodneObdobiDo><polozky>" +
           rows + "</polozky><zapocitatelnyPrijemCelkem>" + QByteArray::number(12 * (25000 + index)) +
           "</zapocitatelnyPrijemCelkem><vylouceneDnyCelkem>0</vylouceneDnyCelkem></rozhodneObdobi>"
           "<potvrzeniZamestnavatele/><prilohaStrana2><pracoval>N</pracoval><pobiraDuchod>N</pobiraDuchod>"
           "<jeStudentem>N</jeStudentem><spadaDoPrazdnin>N</spadaDoPrazdnin><dobaVolnaPrvniZamestnani>N"
           "</dobaVolnaPrvniZamestnani><prevedenaNaJinouPraci>N</prevedenaNaJinouPraci><exekuce>N</exekuce>"
           "<insolvence>N</insolvence>" +
           attachments + "</prilohaStrana2></datovaVeta>";
}

// The default namespace on the root also covers the unprefixed elements of the forms, which is why
// Form writes none.
QByteArray File(const QByteArray& forms)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NEMPRI xmlns=\"" + Namespace + "\" version=\"2017.0\">" +
           forms + "</NEMPRI>\n";
}

const QByteArray& LargeFiling()
{
    // Composed on the first call; later calls return the same array, so its 1,500 forms are put
    // together once per process.
    static const QByteArray file = [] {
        QByteArray forms;
        for (int i = 0; i < 1500; ++i)
            forms += Form(i);
        return File(forms);
    }();
    return file;
}

const QByteArray& AttachmentsFiling()
{
    static const QByteArray file = [] {
        // 2359296 bytes are 2.25 MB and divide by three, so Base64 turns them into exactly 3145728
        // characters without padding. Nine of these make 27 MB of attribute text.
        const QByteArray data = QByteArray(2359296, 'x').toBase64();
        QByteArray attachments = "<prilohy coun=\"9\">";
        for (int i = 0; i < 9; ++i)
            attachments += "<priloha nazev=\"sken" + QByteArray::number(i) +
                           ".pdf\" typ=\"application/pdf\" base64data=\"" + data + "\" komentar=\"Sken\"/>";
        return File(Form(0, attachments + "</prilohy>"));
    }();
    return file;
}

PureRef<TNempriDocument2017> Loaded(const QByteArray& file)
{
    return LoadLargeFiling<TNempriDocument2017>(Kind(), file);
}

// A line of the process's status in MB ("VmHWM", "VmRSS").
double StatusMegabytes(const QByteArray& name)
{
    // Yields 0 when the file cannot be opened or has no such line, so a missing figure does not
    // stop the benchmark.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(QByteArray(name + ':')))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// What the run adds to the memory the process holds when it starts: the peak
// is reset first (Linux: "5" to clear_refs).
class TPeakMemory
{
public:
    TPeakMemory()
    {
        // QFile may hold the byte in its buffer, but clear is destroyed when the constructor ends,
        // so the write is flushed before the caller's loop starts. If the file cannot be opened,
        // the peak keeps its earlier value and the result includes whatever the process used
        // before.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        FStart = StatusMegabytes("VmRSS");
    }
    // Reads the peak at the moment of the call, so it belongs straight after the measured loop.
    double AddedMegabytes() const { return StatusMegabytes("VmHWM") - FStart; }

private:
    double FStart = 0;
};

// Gives the text of the first node that path finds from node, or an empty string when there is
// none. The path must be relative and use the prefix n, which TBareFiling registers.
QString XPathText(xmlXPathContextPtr context, xmlNodePtr node, const char* path)
{
    context->node = node;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), context);
    QString text;
    if (result && result->nodesetval && result->nodesetval->nodeNr > 0) {
        // libxml2 returns a newly allocated copy here, which is converted to a QString before it
        // is freed.
        xmlChar* content = xmlNodeGetContent(result->nodesetval->nodeTab[0]);
        text = QString::fromUtf8(reinterpret_cast<const char*>(content));
        xmlFree(content);
    }
    // Frees the result and its node list, not the nodes, which belong to the document.
    xmlXPathFreeObject(result);
    return text;
}

// The forms of a bare parse with their namespace bound to "n".
struct TBareFiling
{
    // Document is declared before Context and so initialised first, as the context is created from
    // it; swapping the two declarations would hand over an unset pointer. XML_PARSE_HUGE lifts the
    // parser's size limits for the attachments.
    explicit TBareFiling(const QByteArray& file)
        : Document(xmlReadMemory(file.constData(), static_cast<int>(file.size()), nullptr, nullptr, XML_PARSE_HUGE)),
          Context(xmlXPathNewContext(Document))
    {
        if (!Document)
            throw EPureError(QStringLiteral("The benchmark's filing is no XML."));
        // In XPath 1.0 a name without a prefix matches only elements in no namespace, so the
        // filing's elements need a bound prefix even though the XML itself uses none.
        xmlXPathRegisterNs(Context, reinterpret_cast<const xmlChar*>("n"),
                           reinterpret_cast<const xmlChar*>(Namespace.constData()));
        xmlXPathObjectPtr forms =
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>("/n:NEMPRI/n:datovaVeta"), Context);
        // The node set may be null when nothing matches, hence the test in the loop's condition.
        // The list only borrows its nodes from Document.
        for (int i = 0; forms->nodesetval && i < forms->nodesetval->nodeNr; ++i)
            Forms.push_back(forms->nodesetval->nodeTab[i]);
        xmlXPathFreeObject(forms);
    }
    ~TBareFiling()
    {
        // The context refers to the document, so it goes first.
        xmlXPathFreeContext(Context);
        xmlFreeDoc(Document);
    }
    // A copy would hold the same two pointers and free them a second time.
    TBareFiling(const TBareFiling&) = delete;
    TBareFiling& operator=(const TBareFiling&) = delete;

    xmlDocPtr Document;
    xmlXPathContextPtr Context;
    std::vector<xmlNodePtr> Forms;
};

void BM_NempriLoadAndSort(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Loaded(LargeFiling()));
}
BENCHMARK(BM_NempriLoadAndSort)->Unit(benchmark::kMillisecond);

void BM_BareParseReadAndSort(benchmark::State& state)
{
    for (auto _ : state) {
        // Parsed anew in each round, so parsing and freeing the tree are timed along with the
        // sort.
        TBareFiling bare(LargeFiling());
        QCollator collator{QLocale(QLocale::Czech)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Each key is computed once per form, 1,500 in all, so the comparisons in the sort need no
        // further collation of the captions.
        std::vector<std::pair<QCollatorSortKey, xmlNodePtr>> keys;
        for (xmlNodePtr form : bare.Forms) {
            const QString caption = XPathText(bare.Context, form, "n:pojistenec/n:prijmeni") + u' ' +
                                    XPathText(bare.Context, form, "n:pojistenec/n:jmeno");
            keys.emplace_back(collator.sortKey(caption), form);
        }
        // Forms with equal captions keep their order in the file.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_BareParseReadAndSort)->Unit(benchmark::kMillisecond);

void BM_NempriWholeCheck(benchmark::State& state)
{
    // The document returned by Loaded is a temporary that lives until this statement ends, which
    // covers the whole run.
    RunWholeCheck(state, *Loaded(LargeFiling()));
}
BENCHMARK(BM_NempriWholeCheck)->Unit(benchmark::kMillisecond);

void BM_NempriSameOnAllForms(benchmark::State& state)
{
    const PureRef<TNempriDocument2017> document = Loaded(LargeFiling());
    for (auto _ : state) {
        TDocumentReportList reports;
        // The lambda hands each path back unchanged, so no captions have to be looked up.
        document->VerifySameOnAllForms(
            TNempriDocument2017::SameOnAllForms(), [](const QString& path) { return path; }, reports);
        benchmark::DoNotOptimize(reports.GetCount());
    }
}
BENCHMARK(BM_NempriSameOnAllForms)->Unit(benchmark::kMillisecond);

void BM_BareSameOnAllForms(benchmark::State& state)
{
    TBareFiling bare(LargeFiling());
    const char* const items[] = {"n:zamestnani/n:nazevZamestnavatel", "n:zamestnani/n:ICZamestnavatel",
                                 "n:zamestnani/n:VSZamestnavatel", "n:dokument/n:kodOSSZ"};
    for (auto _ : state) {
        int differences = 0;
        for (const char* item : items) {
            // The first form is the reference and the others are compared with it: 4 items times
            // 1,499 forms are 5,996 comparisons a round.
            const QString first = XPathText(bare.Context, bare.Forms.front(), item);
            for (std::size_t i = 1; i < bare.Forms.size(); ++i)
                differences +=
                    XPathText(bare.Context, bare.Forms[i], item).simplified().toUpper() != first.simplified().toUpper();
        }
        benchmark::DoNotOptimize(differences);
    }
}
BENCHMARK(BM_BareSameOnAllForms)->Unit(benchmark::kMillisecond);

void BM_NempriSaveNineAttachments(benchmark::State& state)
{
    const PureRef<TNempriDocument2017> document = Loaded(AttachmentsFiling());
    // Created after loading, so that the document and its source text are part of the starting
    // level.
    const TPeakMemory memory;
    for (auto _ : state) {
        // Comes before serialising, so that the bytes are those of the prepared document. The
        // sentence is then made as a second output.
        document->PrepareForSave();
        benchmark::DoNotOptimize(document->Xml().SaveToBytes().size());
        benchmark::DoNotOptimize(DocumentUtf8Content(document->GetSentence()).size());
    }
    state.counters["document_MB"] = static_cast<double>(AttachmentsFiling().size()) / (1024.0 * 1024.0);
    state.counters["added_peak_MB"] = memory.AddedMegabytes();
}
BENCHMARK(BM_NempriSaveNineAttachments)->Unit(benchmark::kMillisecond);

void BM_BareSerialiseTwice(benchmark::State& state)
{
    TBareFiling bare(AttachmentsFiling());
    const TPeakMemory memory;
    for (auto _ : state)
        for (int copy = 0; copy < 2; ++copy) {
            xmlChar* text = nullptr;
            int size = 0;
            xmlDocDumpMemory(bare.Document, &text, &size);
            benchmark::DoNotOptimize(size);
            xmlFree(text);
        }
    state.counters["document_MB"] = static_cast<double>(AttachmentsFiling().size()) / (1024.0 * 1024.0);
    state.counters["added_peak_MB"] = memory.AddedMegabytes();
}
BENCHMARK(BM_BareSerialiseTwice)->Unit(benchmark::kMillisecond);

} // namespace
