// Reading a ČSSZ answer of 1,500 result items, as the gateway sends for a
// report of 1,500 forms each with an error: the stored answer read into its
// messages (prefixes, codes, field paths), beside a bare libxml2 parse of the
// same text and one XPath evaluation of the items with a form.

#include "channels/cssz/TCsszResponse.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

namespace {

// The answer is built from this number and both benchmarks check against it, so changing it here
// keeps the input and the checks in step.
constexpr int ItemCount = 1500;

const QByteArray& AnswerBytes()
{
    // Built by the first caller and then shared. Both benchmarks fetch it before their loops, so
    // the building is not timed.
    static const QByteArray bytes = [] {
        QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Body>"
                                      "<Message><Header/><Body><ProcessingResult><Details>");
        // Counting starts at 1 because the XPath selection drops items whose `sqnr` is "0".
        // Starting at 0 would leave one item short of the expected count.
        for (int i = 1; i <= ItemCount; ++i)
            text += QStringLiteral("<Item sqnr=\"%1\" result=\"ERROR\" errNum=\"123\" errMsg=\"PVPOJ25: 123 - Chybný "
                                   "údaj „Vyměřovací základ“ (/PVPOJ/pojistenec[%1]/zaklad) v souboru\"/>")
                        .arg(i);
        text += QStringLiteral("</Details></ProcessingResult></Body></Message></Body></Response>");
        return text.toUtf8();
    }();
    return bytes;
}

// An item needs a real form number, a listed severity and a code or a text. The item with `sqnr`
// "1", result "ERROR" and `errNum` "123" passes; the same item with `sqnr` "0" would not.
const char* const ItemSelection =
    "/Response/Body/Message/Body/ProcessingResult/Details/Item[@sqnr and @sqnr!=\"\" and @sqnr!=\"0\" and "
    "(@result=\"ERROR\" or @result=\"WARNING\" or @result=\"FATAL\") and (@errNum!=\"\" or @errMsg!=\"\")]";

void ReadCsszAnswer(benchmark::State& state)
{
    const QByteArray& bytes = AnswerBytes();
    for (auto _ : state) {
        TXmlDocument document = TXmlDocument::Create();
        document.LoadBytes(bytes);
        // The argument lists message prefixes separated by a bar. The items' texts begin with the
        // second one, "PVPOJ25:".
        const PureRef<TCsszResponse2009> response = PureNew<TCsszResponse2009>(QStringLiteral("PVPOJ:|PVPOJ25:"));
        response->LoadFromElement(document.DocumentElement());
        // The count is compared first, so `back()` is not reached on an empty list. The last item
        // stands in for all the others when the code is checked.
        if (response->FormErrors().size() != ItemCount || response->FormErrors().back().Messages[0].Code != 123)
            state.SkipWithError("not every item was read");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void ParseAndSelectCsszAnswerBare(benchmark::State& state)
{
    const QByteArray& bytes = AnswerBytes();
    for (auto _ : state) {
        // `XML_PARSE_NONET` keeps the parser off the network, and the length is cast because
        // `xmlReadMemory` takes an `int`.
        xmlDocPtr document =
            xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
        xmlXPathContextPtr context = xmlXPathNewContext(document);
        xmlXPathObjectPtr items = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(ItemSelection), context);
        // libxml2 may give a result with a null node set when nothing matches, so the pointer is
        // tested before the count.
        if (!items || !items->nodesetval || items->nodesetval->nodeNr != ItemCount)
            state.SkipWithError("the selection missed items");
        // The node set points into the document's tree, so the result and the context are freed
        // before the document.
        xmlXPathFreeObject(items);
        xmlXPathFreeContext(context);
        xmlFreeDoc(document);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(ReadCsszAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAndSelectCsszAnswerBare)->Unit(benchmark::kMillisecond);
