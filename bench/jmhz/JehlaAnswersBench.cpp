// The authority's answers read: a shipment's processing protocol of 1,500
// items (errors, component reports and identifications) beside a bare
// libxml2 parse of the same bytes plus one XPath selection of the items; and
// a status answer that inflates to about 20 MB, its gzip stream beside a
// bare zlib inflate of the same bytes, and its whole unpacking (GovTalk
// reading, Base64, inflating, parsing the answer).

#include "jmhz/JehlaQuery.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "tests/support/TestCsszGateway.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <zlib.h>

namespace {

// Feeds generated answers to the module's readers and to plain libxml2 and zlib calls. The inputs
// are function-local statics, built on first use and then shared, so both sides of a pair read
// identical bytes. StatusAnswer is the source of PackedAnswer and of the response that
// UnpackWholeAnswer reads, and the three benchmarks around it count inflated bytes, not packed
// ones, which keeps their rates comparable. The protocol pair counts the bytes of its XML.
constexpr int ItemCount = 1500;

const QByteArray& ProtocolBytes()
{
    // The return type is spelled out so that the chain of + becomes bytes before items goes out of
    // scope, even where Qt's string builder would make it a lazy expression.
    static const QByteArray bytes = []() -> QByteArray {
        QByteArray items;
        // Item 31 gets the sqnr prefix 0000001f (eight hexadecimal digits) and the identifier
        // "100031;900031", so no two items share either. The message lists two codes, 20017 with a
        // text and 40003 without one, while errNum holds only the first.
        for (int index = 0; index < ItemCount; ++index)
            items += QStringLiteral("<Item sqnr=\"%1-8B86-D011-B42D-00C04FC964FF\" identifier=\"%2;%3\" "
                                    "errMsg=\"JMHZ25: 20017 - Chybné datum nástupu; 40003 - \" errNum=\"20017\"/>")
                         .arg(index, 8, 16, QLatin1Char('0'))
                         .arg(100000 + index)
                         .arg(900000 + index)
                         .toUtf8();
        // The protocol's comment stands ahead of the root element, so a reader has to look at the
        // document's own children and not only below the root.
        return "<!--" + TestJehlaProtocolComment(QStringLiteral("Podání bylo zamítnuto"),
                                                 QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"))
                            .toUtf8()
               + "--><GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><Header><MessageDetails>"
                 "<Function>submit</Function><Qualifier>response</Qualifier></MessageDetails></Header><Body>"
                 "<Message xmlns=\"urn:test:cssz:answer\"><Body><ProcessingResult><Details>"
               + items + "</Details></ProcessingResult></Body></Message></Body></GovTalkMessage>";
    }();
    return bytes;
}

void ReadProtocol(benchmark::State& state)
{
    const PureRef<YPureData> data = DataOfByteArray(ProtocolBytes());
    for (auto _ : state) {
        // A new protocol each round keeps one round from using what another has read, and asking
        // for both lists and the rejection puts the reading of each into the time.
        const PureRef<YJehlaShipmentProtocol> protocol = TJehlaShipmentProtocol::CreateFromData(data.get());
        benchmark::DoNotOptimize(protocol->GetComponentReports()->GetCount());
        benchmark::DoNotOptimize(protocol->GetEmploymentIdentifications()->GetCount());
        benchmark::DoNotOptimize(protocol->IsRejected());
    }
    state.SetBytesProcessed(state.iterations() * ProtocolBytes().size());
}

void BareParseAndSelectItems(benchmark::State& state)
{
    for (auto _ : state) {
        xmlDocPtr document = xmlReadMemory(ProtocolBytes().constData(), static_cast<int>(ProtocolBytes().size()),
                                           nullptr, nullptr, XML_PARSE_NONET);
        xmlXPathContextPtr context = xmlXPathNewContext(document);
        // XPath 1.0 knows no default namespace: a name without a prefix would match nothing here.
        // The two prefixes also tell the envelope's Body from the Body of the inner message.
        xmlXPathRegisterNs(context, BAD_CAST "g", BAD_CAST "http://www.govtalk.gov.uk/CM/envelope");
        xmlXPathRegisterNs(context, BAD_CAST "a", BAD_CAST "urn:test:cssz:answer");
        xmlXPathObjectPtr items = xmlXPathEvalExpression(
            BAD_CAST "/g:GovTalkMessage/g:Body/a:Message/a:Body/a:ProcessingResult/a:Details/a:Item", context);
        benchmark::DoNotOptimize(items->nodesetval->nodeNr);
        // The node set points into the document's tree, so the result and the context are freed
        // before the document.
        xmlXPathFreeObject(items);
        xmlXPathFreeContext(context);
        xmlFreeDoc(document);
    }
    state.SetBytesProcessed(state.iterations() * ProtocolBytes().size());
}

// About 20 MB of protocols once inflated.
const QByteArray& StatusAnswer()
{
    static const QByteArray answer = [] {
        QList<TJehlaTestStatusProtocol> protocols;
        QString errors;
        for (int index = 0; index < 20; ++index)
            errors += QStringLiteral("<chyba><castPodani>FORM</castPodani><idFormulare>%1</idFormulare><kod>%2</kod>"
                                     "<popis>(Propustnost: propustná) Chybné datum nástupu do zaměstnání</popis>"
                                     "</chyba>")
                          .arg(index, 8, 16, QLatin1Char('0'))
                          .arg(20000 + index);
        // The 7,000 protocols carry the same 20 errors each, 140,000 error entries in all, and
        // differ only in the first eight digits of their GUID.
        for (int index = 0; index < 7000; ++index)
            protocols.append({QStringLiteral("%1-d9cb-469f-a165-70867728950e").arg(index, 8, 16, QLatin1Char('0')),
                              QStringLiteral("4"), QStringLiteral("Přijato s chybami"), errors});
        return JehlaTestStatusAnswer(protocols);
    }();
    return answer;
}

const QByteArray& PackedAnswer()
{
    static const QByteArray packed = JehlaTestGzip(StatusAnswer());
    return packed;
}

void InflateThroughTheQuery(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(JehlaGunzip(PackedAnswer(), 256LL << 20).size());
    state.SetBytesProcessed(state.iterations() * StatusAnswer().size());
}

void BareInflate(benchmark::State& state)
{
    for (auto _ : state) {
        // Zeroed fields make zlib use its own allocator and start with no input.
        z_stream stream{};
        // Adding 16 to the window bits makes zlib expect a gzip header and trailer; MAX_WBITS
        // alone would expect the zlib format and refuse this stream.
        inflateInit2(&stream, 16 + MAX_WBITS);
        // The inflated size is known here, so one buffer of exactly that size lets a single call
        // with Z_FINISH reach the end of the stream.
        QByteArray result(StatusAnswer().size(), Qt::Uninitialized);
        // The cast only satisfies the pointer type of next_in; inflate reads the input and does
        // not write to it.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(PackedAnswer().constData()));
        stream.avail_in = static_cast<uInt>(PackedAnswer().size());
        stream.next_out = reinterpret_cast<Bytef*>(result.data());
        stream.avail_out = static_cast<uInt>(result.size());
        benchmark::DoNotOptimize(inflate(&stream, Z_FINISH));
        inflateEnd(&stream);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(state.iterations() * StatusAnswer().size());
}

void UnpackWholeAnswer(benchmark::State& state)
{
    TXmlDocument response = TXmlDocument::Create();
    // The response is built and loaded once before the loop, so the time starts from an XML
    // document already in memory.
    response.LoadUtf8(JehlaTestDzmhResponse(JehlaTestDzmhBody(StatusAnswer())));
    for (auto _ : state)
        benchmark::DoNotOptimize(UnpackJehlaDzmhAnswer(response, 256LL << 20).get());
    state.SetBytesProcessed(state.iterations() * StatusAnswer().size());
}

} // namespace

BENCHMARK(ReadProtocol)->Unit(benchmark::kMillisecond);
BENCHMARK(BareParseAndSelectItems)->Unit(benchmark::kMillisecond);
BENCHMARK(InflateThroughTheQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BareInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(UnpackWholeAnswer)->Unit(benchmark::kMillisecond);
