// Adding 200 steps to the progress window (each added, shown in the label
// with the busy bar, then ended with its text, and the last one scrolled into
// view), beside 200 bare QListWidget items with an icon in the same run, each
// round ended by handling the windows' posted events. Aim: within 1.5x.

#include "jmhz/widgets/TJehlaSubmissionForm.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPixmap>

namespace {

constexpr int StepCount = 200;

void BM_ProgressWindowSteps(benchmark::State& state)
{
    const PureRef<TJehlaSubmissionForm> form = PureNew<TJehlaSubmissionForm>(ReferenceCountedOwner());
    form->show();
    for (auto _ : state) {
        form->ClearSteps();
        for (int step = 0; step < StepCount; ++step) {
            form->AddStep(step % 6, QStringLiteral("Dotaz na stav zpracování %1").arg(step));
            form->EndStep(QStringLiteral("hotovo"));
        }
        QCoreApplication::processEvents();
    }
    form->close();
}
BENCHMARK(BM_ProgressWindowSteps)->Unit(benchmark::kMillisecond);

void BM_BareListWidgetItems(benchmark::State& state)
{
    QListWidget list;
    list.resize(500, 250);
    QPixmap image(17, 17);
    image.fill(Qt::blue);
    const QIcon icon(image);
    list.show();
    for (auto _ : state) {
        list.clear();
        for (int step = 0; step < StepCount; ++step)
            new QListWidgetItem(icon, QStringLiteral("Dotaz na stav zpracování %1 ... hotovo").arg(step), &list);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BareListWidgetItems)->Unit(benchmark::kMillisecond);

} // namespace
