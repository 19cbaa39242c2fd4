/*
 * Times two ways of opening the same PDF up to an image of its first page, through the viewer
 * frame and through QPdfDocument directly. The bytes are generated once, in memory, and shared;
 * both sides render at the same size, so the rendering weighs equally on each.
 */
#include "foundation/data/TPureData.h"
#include "store/TPdfDocument.h"
#include "store/widgets/DocumentViewers.h"
#include "store/widgets/TPdfDocumentFrame.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Opening a 300-page stored PDF in its tab up to the first rendered page, next
// to QPdfDocument alone opening the same bytes from a file: the difference is
// what the frame adds (the temporary copy, the view, the commands).

namespace {

constexpr int PageCount = 300;
// A4 in points of 1/72 inch, which makes one pixel per point.
const QSize FirstPageSize(595, 842);

const QByteArray& ThreeHundredPages()
{
    static const QByteArray bytes = [] {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (int page = 0; page < PageCount; ++page) {
            // The writer starts with its first page open, so a new one is begun only from the
            // second on.
            if (page > 0)
                writer.newPage();
            painter.drawText(QRectF(200, 200, 8000, 8000),
                             QStringLiteral("Strana %1 přílohy podání\nřádek textu ").arg(page + 1).repeated(40));
        }
        // Ending the painter completes the PDF, so it must come before the bytes are returned.
        painter.end();
        return pdf;
    }();
    return bytes;
}

void OpenStoredPdfInFrame(benchmark::State& state)
{
    // Registered before the loop, since CreateDocumentViewer is expected to return the PDF frame
    // that the cast below relies on.
    RegisterPdfDocumentViewer();
    const PureRef<YPdfDocument> document =
        PureNew<TPdfDocument>(QStringLiteral("příloha.pdf"), DataOfByteArray(ThreeHundredPages()));
    QWidget tab;
    for (auto _ : state) {
        auto* frame = static_cast<TPdfDocumentFrame*>(CreateDocumentViewer(document.get(), &tab));
        frame->Activate();
        if (!frame->GetPdf())
            state.SkipWithError("the PDF did not open");
        else
            benchmark::DoNotOptimize(frame->GetPdf()->render(0, FirstPageSize));
        // Deleted in each iteration, or the frames would gather under the tab until the end.
        // Closing is thus part of the time, as it is for the local QPdfDocument in the other
        // benchmark.
        delete frame;
    }
}
BENCHMARK(OpenStoredPdfInFrame)->Unit(benchmark::kMillisecond);

void OpenPdfWithQPdfDocument(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("příloha.pdf"));
    // Written once before the loop, so this side measures loading and rendering without the cost
    // of making the file.
    DataOfByteArray(ThreeHundredPages())->WriteToFile(fileName, {});
    for (auto _ : state) {
        QPdfDocument pdf;
        if (pdf.load(fileName) != QPdfDocument::Error::None)
            state.SkipWithError("the PDF did not open");
        else
            benchmark::DoNotOptimize(pdf.render(0, FirstPageSize));
    }
}
BENCHMARK(OpenPdfWithQPdfDocument)->Unit(benchmark::kMillisecond);

} // namespace
