/*
 * Sorts the same 100,000 boxed integers with the list's own Sort and with std::sort, through
 * comparators made alike, and separately times adding strings to a list. Both sorts refill their
 * container from ShuffledBoxes while the timer is paused, because a sort leaves it in order and
 * the next round would otherwise measure sorted input. ItemCount is the work of one iteration,
 * from which the items per second are reported.
 */
#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureIntegerList.h"
#include "foundation/collections/TPureStringList.h"

#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int ItemCount = 100000;

int CompareIntegers(YPureObject* a, YPureObject* b)
{
    const int x = a->As<YPureInteger>()->GetValue();
    const int y = b->As<YPureInteger>()->GetValue();
    // Compares instead of subtracting, so no pair of values can overflow the result.
    return x < y ? -1 : x > y ? 1 : 0;
}

// The same shuffled integer boxes for every run.
const std::vector<PureRef<YPureObject>>& ShuffledBoxes()
{
    static const std::vector<PureRef<YPureObject>> boxes = [] {
        // The fixed seed repeats the same sequence in each run; drawing 100,000 values from 0 to
        // 99999 also brings duplicates, so ties get compared.
        QRandomGenerator random(20240501);
        std::vector<PureRef<YPureObject>> made;
        made.reserve(ItemCount);
        for (int i = 0; i < ItemCount; ++i)
            made.push_back(PureNew<TPureInteger>(static_cast<int>(random.bounded(ItemCount))));
        return made;
    }();
    return boxes;
}

void BM_PureListSort(benchmark::State& state)
{
    const auto list = PureNew<TPureIntegerList>(ItemCount);
    const PureRef<YPureComparator> comparator =
        TPureFunctionComparator::CreateForFunction(CompareIntegers, soAscending);
    for (auto _ : state) {
        state.PauseTiming();
        list->Clear();
        for (const PureRef<YPureObject>& box : ShuffledBoxes())
            list->Add(box.get());
        state.ResumeTiming();
        list->Sort(comparator.get());
        benchmark::DoNotOptimize(list->GetItem(0));
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
}
BENCHMARK(BM_PureListSort)->Unit(benchmark::kMillisecond);

// std::sort over the same boxes through the same comparator object.
void BM_StdSortSameComparison(benchmark::State& state)
{
    const PureRef<YPureComparator> comparator =
        TPureFunctionComparator::CreateForFunction(CompareIntegers, soAscending);
    std::vector<PureRef<YPureObject>> items;
    for (auto _ : state) {
        state.PauseTiming();
        // Copies the references and not the boxes, so the shared vector keeps its shuffled order.
        items = ShuffledBoxes();
        state.ResumeTiming();
        std::sort(items.begin(), items.end(),
                  [&comparator](const PureRef<YPureObject>& a, const PureRef<YPureObject>& b) {
                      // std::sort needs a strict "less than": equal boxes must give false both
                      // ways, which <= 0 would break.
                      return comparator->Compare(a.get(), b.get()) < 0;
                  });
        benchmark::DoNotOptimize(items.front());
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
}
BENCHMARK(BM_StdSortSameComparison)->Unit(benchmark::kMillisecond);

void BM_PureListAddString(benchmark::State& state)
{
    const QString text = QStringLiteral("Přiznání k dani z příjmů");
    for (auto _ : state) {
        // A new list each round puts its growth from empty and its release into the measured time.
        const auto list = PureNew<TPureStringList>();
        for (int i = 0; i < ItemCount; ++i)
            list->AddString(text);
        benchmark::DoNotOptimize(list->GetCount());
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
}
BENCHMARK(BM_PureListAddString)->Unit(benchmark::kMillisecond);

} // namespace
