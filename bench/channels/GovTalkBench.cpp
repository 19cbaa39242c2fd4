// Reading a GovTalk answer of 1,500 errors, as the gateway sends for a large
// report full of mistakes: the answer and its error list, beside a bare
// libxml2 parse of the same text.

#include "channels/govtalk/TGovTalkResponse.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

namespace {

const QByteArray& AnswerBytes()
{
    // The text is assembled on the first call and kept for the run. Each benchmark calls this
    // before its loop, so only reading is measured.
    static const QByteArray bytes = [] {
        QString text = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GovTalkMessage "
            "xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><EnvelopeVersion>2.0</EnvelopeVersion><Header>"
            "<MessageDetails><Class>CSSZ_PVPOJ</Class><Qualifier>error</Qualifier><Function>submit</Function>"
            "<CorrelationID>5F0A27C3E1B94D6A</CorrelationID><ResponseEndPoint PollInterval=\"10\">"
            "https://brana.example.cz/VREP/submission</ResponseEndPoint></MessageDetails><SenderDetails/></Header>"
            "<GovTalkDetails><GovTalkErrors>");
        // The row number is used twice in each error, in the text and in the location. It runs
        // from 1 to 1500, one above the loop counter.
        for (int i = 0; i < 1500; ++i)
            text += QStringLiteral("<Error><RaisedBy>Department</RaisedBy><Number>3001</Number><Type>business</Type>"
                                   "<Text>Řádek %1: údaj „Vyměřovací základ“ neodpovídá součtu položek.</Text>"
                                   "<Location>/pvpoj/pojistne/radek[%1]</Location></Error>")
                        .arg(i + 1);
        text += QStringLiteral("</GovTalkErrors></GovTalkDetails><Body/></GovTalkMessage>");
        return text.toUtf8();
    }();
    return bytes;
}

void ReadOurs(benchmark::State& state)
{
    // A copy, because `QBuffer` needs a pointer to a non-const array. The bytes stay shared with
    // the original, as the buffer is opened only for reading.
    QByteArray bytes = AnswerBytes();
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    for (auto _ : state) {
        const PureRef<TGovTalkResponse> response = PureNew<TGovTalkResponse>();
        // The stream is opened once and not rewound here, so every iteration depends on
        // `LoadFromStream` reading from the start by itself. If it did not, the count below would
        // fail from the second iteration on.
        response->LoadFromStream(stream);
        // A new list for each answer, so the count cannot include errors from an earlier
        // iteration.
        TGovTalkErrorList errors;
        errors.ReadFromXml(response->GovTalkErrors());
        if (errors.GetCount() != 1500)
            state.SkipWithError("not every error was read");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The lower bound for `ReadOurs`: the same bytes become a libxml2 tree, but no error is looked up
// or copied out of it.
void ParseBare(benchmark::State& state)
{
    const QByteArray& bytes = AnswerBytes();
    for (auto _ : state) {
        xmlDocPtr document =
            xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
        // Nothing else looks at the tree, so this keeps the parse from counting as unused work.
        benchmark::DoNotOptimize(document);
        // Freed inside the loop, so the time includes tearing the tree down and memory does not
        // grow with the iterations.
        xmlFreeDoc(document);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(ReadOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseBare)->Unit(benchmark::kMillisecond);
