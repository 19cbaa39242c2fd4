// Opening the preview of a report of 1,500 forms until its overview page is
// painted, beside setting the same page into a bare QTextBrowser on a bare
// QTabWidget and waiting for its paint. The aim: within 1.3 times the bare
// widgets.
#include "bench/jmhz/widgets/JehlaIdleManager.h"
#include "jmhz/JehlaDocumentPresenter.h"
#include "jmhz/widgets/JehlaBrowserFrame.h"
#include "jmhz/widgets/JehlaPreviewForm.h"
#include "tests/support/JehlaReportGenerator.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <benchmark/benchmark.h>

namespace {

// Whether the watched widget has painted since it was made.
class TPaintWatch : public QObject
{
public:
    explicit TPaintWatch(QWidget* widget) { widget->installEventFilter(this); }

    bool Painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

void WaitForPaint(const TPaintWatch& watch)
{
    while (!watch.Painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

const PureRef<YJehlaDocument>& LargeReport()
{
    static const PureRef<YJehlaDocument> document = [] {
        QTemporaryDir folder;
        const QString fileName = folder.filePath(QStringLiteral("report.xml"));
        TJehlaTestReport report;
        report.Forms = 1500;
        WriteJehlaReport(fileName, report);
        return TJehlaDocument::CreateFromFile(fileName);
    }();
    return document;
}

void BM_PreviewWindowToItsFirstPaintedPage(benchmark::State& state)
{
    TJehlaPreviewSource source;
    source.Manager = PureNew<TIdleManager>();
    source.Document = LargeReport();
    for (auto _ : state) {
        const PureRef<TJehlaPreviewForm> form = PureNew<TJehlaPreviewForm>(ReferenceCountedOwner());
        TPaintWatch watch(form->DocumentSheet()->findChild<TPerfectWebBrowser*>()->viewport());
        form->SetPresenter(PureNew<TJehlaPreviewPresenter>(source));
        form->show();
        WaitForPaint(watch);
        state.PauseTiming();
        form->SetPresenter(nullptr);
        form->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewWindowToItsFirstPaintedPage)->Unit(benchmark::kMillisecond);

void BM_BareTabWidgetWithTheSamePage(benchmark::State& state)
{
    // The page as the browser gets it, its style sheet applied.
    TJehlaBrowserPage page;
    PureNew<TJehlaDocumentPresenter>(LargeReport())->GetPage(page);
    const QString html = JehlaShownHtml(page.Html);
    for (auto _ : state) {
        QTabWidget tabs;
        tabs.resize(JehlaPreviewPlacement(QGuiApplication::primaryScreen()->availableGeometry()).size());
        auto* browser = new QTextBrowser();
        tabs.addTab(browser, QStringLiteral("Podání"));
        TPaintWatch watch(browser->viewport());
        browser->setHtml(html);
        tabs.show();
        WaitForPaint(watch);
        state.PauseTiming();
        tabs.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareTabWidgetWithTheSamePage)->Unit(benchmark::kMillisecond);

} // namespace
