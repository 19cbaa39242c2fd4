// An overview of the self-employed with 3 MB of attached files (six of
// 512 KB): the document's check of their total, beside summing the decoded
// sizes of the same Base64 texts bare; and its data sentence, beside a bare
// libxml2 serialisation of the same XML.

#include "foundation/xml/MsXml.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "kinds/social/osvc/Base64Size.h"
#include "kinds/social/osvc/OsvcKinds.h"
#include "kinds/social/osvc/TOsvcDocument2005.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// The number also picks each file's fill letter and name below. 512 KB is 524,288 bytes, which
// take 699,052 Base64 characters without line breaks, so a text's length is about a third above
// the size that has to be summed.
constexpr int Files = 6;
constexpr int FileSize = 512 * 1024;

PureRef<TOsvcDocument2007> Overview()
{
    // The document is given a raw pointer, so the kind is static: it outlives each document
    // returned from here.
    static const PureRef<TKindFactory> kind = PureNew<TOsvcKind>(OsvcKindRows().front());
    PureRef<TOsvcDocument2007> overview = PureNew<TOsvcDocument2007>(kind.get());
    overview->InitNew();
    YLocation* form = overview->FormLocation().get();
    for (int i = 0; i < Files; ++i) {
        // Add gives the new file's index, and both the name and the data must go to that same
        // index.
        const int index = overview->Add(form);
        overview->SetFileName(form, index, QStringLiteral("sken%1.jpg").arg(i));
        overview->SetData(form, index, QByteArray(FileSize, static_cast<char>('a' + i)));
    }
    return overview;
}

void BM_OsvcVerifyDocument(benchmark::State& state)
{
    // Building the 3 MB document stays outside the timed loop. The reports are made anew in each
    // pass, so their count does not grow from pass to pass.
    const PureRef<TOsvcDocument2007> overview = Overview();
    TFormPageList pages;
    for (auto _ : state) {
        TDocumentReportList reports;
        overview->VerifyDocument(EmptyLocation().get(), pages, reports);
        benchmark::DoNotOptimize(reports.GetCount());
    }
}
BENCHMARK(BM_OsvcVerifyDocument)->Unit(benchmark::kMicrosecond);

void BM_OsvcBareDecodedSizes(benchmark::State& state)
{
    const PureRef<TOsvcDocument2007> overview = Overview();
    // The images are selected relative to the form, the root's first child. The selection itself
    // is inside the loop and is timed with the sizes.
    const TXmlNode form = overview->Xml().DocumentElement().FirstChild();
    for (auto _ : state) {
        std::int64_t total = 0;
        for (const TXmlNode& image : form.SelectNodes(QStringLiteral("pri/img")))
            total += DecodedBase64Size(image.GetAttribute(QStringLiteral("base64data")));
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_OsvcBareDecodedSizes)->Unit(benchmark::kMicrosecond);

void BM_OsvcSentence(benchmark::State& state)
{
    const PureRef<TOsvcDocument2007> overview = Overview();
    for (auto _ : state)
        benchmark::DoNotOptimize(overview->GetSentence().SaveToBytes());
}
BENCHMARK(BM_OsvcSentence)->Unit(benchmark::kMillisecond);

void BM_OsvcBareLibxml2Serialisation(benchmark::State& state)
{
    const QByteArray text = Overview()->Xml().SaveToBytes();
    // XML_PARSE_HUGE relaxes libxml2's built-in size limits and XML_PARSE_NONET forbids network
    // access while parsing.
    xmlDocPtr document = xmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, nullptr,
                                       XML_PARSE_NONET | XML_PARSE_HUGE);
    for (auto _ : state) {
        // The sentence is a copy of the document written out: so is this.
        xmlDocPtr copy = xmlCopyDoc(document, 1);
        xmlChar* bytes = nullptr;
        int size = 0;
        // libxml2 allocates the buffer, so xmlFree must release it. The QByteArray takes its own
        // copy first, and that copy is part of the time.
        xmlDocDumpMemory(copy, &bytes, &size);
        benchmark::DoNotOptimize(QByteArray(reinterpret_cast<const char*>(bytes), size));
        xmlFree(bytes);
        xmlFreeDoc(copy);
    }
    xmlFreeDoc(document);
}
BENCHMARK(BM_OsvcBareLibxml2Serialisation)->Unit(benchmark::kMillisecond);

} // namespace
