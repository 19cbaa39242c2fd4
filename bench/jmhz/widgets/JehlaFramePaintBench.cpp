// The receipt of a report of 1,500 forms from the presenter to its first
// painted screen in the browser frame, beside the same page given to a bare
// QTextBrowser and painted at the same size. Both get the style sheet
// unwrapped, so both lay out the page as it looks.

#include "bench/jmhz/JehlaReceiptFixture.h"
#include "jmhz/widgets/JehlaBrowserFrame.h"

#include <QTextBrowser>
#include <benchmark/benchmark.h>

namespace {

const QSize PageSize(1000, 760);

void ReceiptFirstPaintInFrame(benchmark::State& state)
{
    const TJehlaBenchReceipt& receipt = JehlaBenchReceipt();
    for (auto _ : state) {
        const PureRef<TJehlaBrowserFrame> frame = PureNew<TJehlaBrowserFrame>(ReferenceCountedOwner());
        frame->resize(PageSize);
        frame->SetPresenter(PureNew<TJehlaSubmissionReportPresenter>(receipt.Report, receipt.Document));
        benchmark::DoNotOptimize(frame->grab());
    }
}

void ReceiptFirstPaintInBareBrowser(benchmark::State& state)
{
    const TJehlaBenchReceipt& receipt = JehlaBenchReceipt();
    for (auto _ : state) {
        TJehlaBrowserPage page;
        PureNew<TJehlaSubmissionReportPresenter>(receipt.Report, receipt.Document)->GetPage(page);
        QTextBrowser browser;
        browser.resize(PageSize);
        browser.setHtml(JehlaShownHtml(page.Html));
        benchmark::DoNotOptimize(browser.grab());
    }
}

} // namespace

BENCHMARK(ReceiptFirstPaintInFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceiptFirstPaintInBareBrowser)->Unit(benchmark::kMillisecond);
