#include "ui/html/THtmlLabel.h"

#include "ui/theme/TAppVisage.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

const QString LightMarkup(QStringLiteral(
    "<b>Podání se nepodařilo odeslat</b>|Datová schránka <distinct>Firma s.r.o.</distinct> odmítla zprávu, protože "
    "přesáhla povolenou velikost.|<ul><li>Zmenšete přílohy</li><li>nebo je rozdělte do více zpráv.</li></ul>"
    "<note>Podrobnosti najdete v <a href=\"closedlg:mrHelp\">nápovědě</a> nebo na "
    "<a href=\"https://example.cz/podpora\">webu podpory</a>.</note>"));

QString App()
{
    return TAppVisage::ExpandMarkup(LightMarkup);
}

// Parsing and laying out a typical message, as on every change of its text.
void LayoutMessage(benchmark::State& state)
{
    const QString message = App();
    THtmlLayoutOptions options;
    options.Font = PureNew<TAppVisage>()->GetFont();
    THtmlDocument document;
    for (auto _ : state) {
        document.SetMarkup(message, options, THtmlLayoutSources());
        document.Layout(400);
        benchmark::DoNotOptimize(document.TextHeight());
    }
}
BENCHMARK(LayoutMessage);

// Painting the laid-out message, as on every repaint and hover change.
void PaintMessage(benchmark::State& state)
{
    const QString message = App();
    THtmlLabel label;
    label.setFont(PureNew<TAppVisage>()->GetFont());
    label.resize(400, 200);
    label.SetHtmlText(message);
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        label.render(&image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PaintMessage);

// A mouse move over the text: a hit test against the layout.
void HitTestMessage(benchmark::State& state)
{
    const QString message = App();
    THtmlLabel label;
    label.resize(400, 200);
    label.SetHtmlText(message);
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(label.AnchorAt(QPoint(x, 60)));
        x = (x + 7) % 400;
    }
}
BENCHMARK(HitTestMessage);

} // namespace

