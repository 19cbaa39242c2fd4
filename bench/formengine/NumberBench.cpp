// A page whose handler totals 100 number fields, recomputed after each
// change: the chain of calculated numbers with derivations side by side with
// the same chain on doubles without any, in the same run.

#include "foundation/system/VexCommon.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/layout/TBlankLayoutBuilder.h"
#include "formengine/numbers/TBlankExpression.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Times one change of a field in two settings, each with calculated numbers and with doubles. In
// the first, TChainPage builds a page from JSON, Change writes a row and fires its OnCompute, and
// the handler calls the function the benchmark passed in, which writes the new sum to Total. The
// second has no page, text or event, only the additions and the rounding, so the gap between the
// settings is what the fields cost. RowCount governs the layout, the lookup by name and the loops
// alike.
constexpr int RowCount = 100;

// Nests a box, one page and its fields as compact JSON. TChainPage finds the fields by the names
// Row_0 to Row_99 and Total, so a name changed here must change there too.
QByteArray ChainLayout()
{
    QJsonArray children;
    // Row i sits at 20 + i * 25, which puts the total at 2520 with its lower edge at 2541, inside
    // the page's height of 2600. A larger RowCount needs a taller page.
    for (int i = 0; i < RowCount; ++i)
        children.append(QJsonObject{{"class", "TBlankNumberEdit"},
                                    {"name", QStringLiteral("Row_%1").arg(i)},
                                    {"Top", 20 + i * 25},
                                    {"Width", 140},
                                    {"Height", 21},
                                    {"TabOrder", i},
                                    {"XPath", QStringLiteral("@r%1").arg(i)},
                                    {"FriendlyName", QStringLiteral("Řádek %1").arg(i + 1)},
                                    {"RealEnabled", true},
                                    {"DataFormat", "0.00"},
                                    {"OnCompute", "Recompute"}});
    children.append(QJsonObject{{"class", "TBlankNumberEdit"},
                                {"name", "Total"},
                                {"Top", 20 + RowCount * 25},
                                {"Width", 140},
                                {"Height", 21},
                                {"TabOrder", RowCount},
                                {"XPath", "@celkem"},
                                {"FriendlyName", "Celkem"},
                                {"RealEnabled", true},
                                {"DataFormat", "0.00"},
                                {"Locking", true}});
    const QJsonObject page{{"class", "TBlankPage"}, {"name", "Page1"}, {"Width", 794}, {"Height", 2600},
                           {"children", children}};
    const QJsonObject box{{"class", "TBlankBox"}, {"name", "Box"}, {"children", QJsonArray{page}}};
    return QJsonDocument(QJsonObject{{"root", box}}).toJson(QJsonDocument::Compact);
}

// The page and its handler: the total of the rows, to whole crowns.
class TChainPage
{
public:
    // The handler keeps a bare this, so the object has to stay where it was constructed. Total is
    // null until the last line and both recompute functions write through it unchecked, so neither
    // may run before the constructor is done.
    explicit TChainPage(std::function<void(TChainPage&)> recompute) : FRecompute(std::move(recompute))
    {
        TBlankHandlers handlers;
        handlers.Add("Recompute", TNotifyEvent([this](QObject*) { FRecompute(*this); }));
        static const QByteArray layout = ChainLayout();
        FBox.reset(BuildBlankLayout<TBlankBox>(QStringLiteral("Chain"), BlankClasses(), handlers, nullptr,
                                               [](const QString&) { return layout; }));
        for (int i = 0; i < RowCount; ++i) {
            Rows.push_back(FBox->findChild<TBlankNumberEdit*>(QStringLiteral("Row_%1").arg(i)));
            Rows.back()->SetText(QStringLiteral("%1,25").arg(1000 + i * 37));
        }
        Total = FBox->findChild<TBlankNumberEdit*>(QStringLiteral("Total"));
    }

    // A user's change of one row, as the field reports it when left.
    void Change(int step)
    {
        TBlankNumberEdit& row = *Rows[step % RowCount];
        // Row_5 gets "1005,5" at step 5 and "1105,5" at step 105: the part after the comma stays
        // and the whole part moves, so a row's new text differs from its last.
        row.SetText(QStringLiteral("%1,%2").arg(1000 + step % 977).arg(step % 100));
        FireNotifyEvent(&row, row.OnCompute);
    }

    std::vector<TBlankNumberEdit*> Rows;
    TBlankNumberEdit* Total = nullptr;

private:
    std::function<void(TChainPage&)> FRecompute;
    std::unique_ptr<TBlankBox> FBox;
};

void RecomputeWithNumbers(TChainPage& page)
{
    // Starts from the first row's own number instead of a zero, hence the loop from 1 and the need
    // for at least one row.
    TBlankNumberRef sum = BlankNumberOfEdit(*page.Rows.front(), QString());
    for (std::size_t i = 1; i < page.Rows.size(); ++i)
        sum = sum->Plus(*page.Rows[i]);
    page.Total->SetComputed(sum->Round(drHalfUp, 0));
}

// What a page without calculated numbers did: doubles read from the texts,
// no derivation, no missing values.
void RecomputeWithDoubles(TChainPage& page)
{
    double sum = 0;
    for (TBlankNumberEdit* row : page.Rows) {
        // Spaces count as group separators and are taken out before parsing; an empty row adds 0.
        const QString text = row->Text().remove(u' ');
        sum += text.isEmpty() ? 0 : TextToFloat(text, QStringLiteral(","));
    }
    // std::round takes halves away from zero, which for these positive sums equals rounding half
    // up.
    page.Total->SetText(FloatToText(QString(), u',', u' ', std::round(sum)));
}

void BM_ChangeWithCalculatedNumbers(benchmark::State& state)
{
    TChainPage page(RecomputeWithNumbers);
    int step = 0;
    for (auto _ : state)
        page.Change(step++);
    benchmark::DoNotOptimize(page.Total->Text());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChangeWithCalculatedNumbers)->Unit(benchmark::kMicrosecond);

void BM_ChangeWithDoubles(benchmark::State& state)
{
    TChainPage page(RecomputeWithDoubles);
    int step = 0;
    for (auto _ : state)
        page.Change(step++);
    benchmark::DoNotOptimize(page.Total->Text());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChangeWithDoubles)->Unit(benchmark::kMicrosecond);

// The chains alone, on values already read: what the derivations cost.
void BM_ChainOfCalculatedNumbers(benchmark::State& state)
{
    for (auto _ : state) {
        // The values are scaled hundredths: 100025 is 1000.25 and each further row is 37.00 more,
        // as in the double chain, so both reach 283175.
        TBlankNumberRef sum = MakeBlankNumber(QStringLiteral("Řádek 1"), false, TDecimal::FromScaled(100025, 2));
        for (int i = 1; i < RowCount; ++i)
            sum = sum->Plus(TDecimal::FromScaled(100025 + i * 3700, 2), false, QStringLiteral("Řádek"));
        benchmark::DoNotOptimize(sum->Round(drHalfUp, 0)->GetValue());
    }
}
BENCHMARK(BM_ChainOfCalculatedNumbers)->Unit(benchmark::kMicrosecond);

void BM_ChainOfDoubles(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 1000.25;
        for (int i = 1; i < RowCount; ++i) {
            double row = 1000.25 + i * 37;
            // Hides the value from the optimiser, which could otherwise work out the whole sum at
            // build time.
            benchmark::DoNotOptimize(row);
            sum += row;
        }
        benchmark::DoNotOptimize(std::round(sum));
    }
}
BENCHMARK(BM_ChainOfDoubles)->Unit(benchmark::kMicrosecond);

} // namespace
