// Code-list lookups and the drop-down list of a key-value combo, each side by
// side with the bare standard-library or Qt work that does the same.

#include "filing/dictionaries/TXmlDictionary.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankContainer.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankComboWidget.h"
#include "formengine/widgets/TBlankKeyValueDrop.h"
#include "formengine/widgets/TBlankWidgets.h"

#include <QApplication>
#include <QTreeView>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>

namespace {

constexpr int GroupSize = 4000;
constexpr int Lookups = 10000;
constexpr int ComboSize = 300;

// Gives distinct, rising keys with gaps of 7. For the 4,000 entries they run from 100000 to
// 127993, so all have six digits and differ only in their content.
QString KeyOf(int i)
{
    return QString::number(100000 + i * 7);
}

// One group of count entries and a second, small one.
TXmlDictionary& Dictionary(int count)
{
    // Keeps one dictionary per entry count until the program ends. The references handed out stay
    // valid when another count is added, because each dictionary sits behind its own pointer.
    static std::map<int, std::unique_ptr<TXmlDictionary>> made;
    // For a new count this inserts an empty pointer, which the check below then fills.
    std::unique_ptr<TXmlDictionary>& dictionary = made[count];
    if (!dictionary) {
        QString text = QStringLiteral("<Dictionary version=\"1.0\"><Group name=\"Big\">");
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("<Entry key=\"%1\" value=\"Položka číslo %2\"/>").arg(KeyOf(i)).arg(i);
        text += QStringLiteral("</Group><Group name=\"Small\"><Entry key=\"1\" value=\"jedna\"/></Group></Dictionary>");
        dictionary = std::make_unique<TXmlDictionary>();
        dictionary->LoadFromText(text);
    }
    return *dictionary;
}

// Both ends of the range are included, so every key exists in the group and only successful
// lookups are measured. The fixed seed gives both lookup benchmarks the same keys in the same
// order, with repeats, as 10,000 draws are made from 4,000 keys.
QStringList LookedUpKeys()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, GroupSize - 1);
    QStringList keys;
    for (int i = 0; i < Lookups; ++i)
        keys.append(KeyOf(pick(random)));
    return keys;
}

// All keys belong to one group, so the cost of changing groups, measured separately below, does
// not recur within the loop.
void BM_IndexOfKeyInAGroup(benchmark::State& state)
{
    const TXmlDictionary& dictionary = Dictionary(GroupSize);
    const QStringList keys = LookedUpKeys();
    const QString group = QStringLiteral("Big");
    for (auto _ : state)
        for (const QString& key : keys)
            benchmark::DoNotOptimize(dictionary.IndexOfKey(group, key));
    state.SetItemsProcessed(state.iterations() * Lookups);
}
BENCHMARK(BM_IndexOfKeyInAGroup)->Unit(benchmark::kMillisecond);

// The baseline holds the same keys, and its map is filled before the timing starts.
void BM_UnorderedMapLookup(benchmark::State& state)
{
    std::unordered_map<QString, int> index;
    for (int i = 0; i < GroupSize; ++i)
        index.emplace(KeyOf(i), i);
    const QStringList keys = LookedUpKeys();
    for (auto _ : state)
        for (const QString& key : keys)
            benchmark::DoNotOptimize(index.find(key));
    state.SetItemsProcessed(state.iterations() * Lookups);
}
BENCHMARK(BM_UnorderedMapLookup)->Unit(benchmark::kMillisecond);

// Each switch to another group selects that group's list anew, once.
void BM_SwitchingGroups(benchmark::State& state)
{
    const TXmlDictionary& dictionary = Dictionary(GroupSize);
    const QString big = QStringLiteral("Big");
    const QString small = QStringLiteral("Small");
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary.IndexOfKey(small, QStringLiteral("1")));
        // The next iteration begins with the small group again, so each pass makes two switches.
        // Building the key text is part of the measured time.
        benchmark::DoNotOptimize(dictionary.IndexOfKey(big, KeyOf(0)));
    }
}
BENCHMARK(BM_SwitchingGroups)->Unit(benchmark::kMicrosecond);

// A page with one dictionary combo of ComboSize entries, shown.
struct TShownCombo
{
    TShownCombo()
    {
        auto* page = new TBlankPage(&Box);
        page->SetBounds(0, 0, 400, 200);
        Combo = new TBlankDictionaryCombo(page);
        Combo->SetBounds(20, 20, 200, 21);
        Combo->SetDropWidth(300);
        Combo->SetDictionaryGroup(QStringLiteral("Big"));
        // The dictionary lives in the static cache, so it outlasts this combo. Its 300 entries
        // make it a separate one from the 4,000-entry dictionary of the lookups.
        Combo->SetDictionary(&Dictionary(ComboSize));
        Widget = CreateBlankWidgets(Box, nullptr);
        Widget->resize(400, 200);
        Widget->show();
        // Handles the events that showing has queued, so they do not fall into the first timed
        // iteration.
        QApplication::processEvents();
    }
    // Runs before Box is destroyed, so the widgets go first and the box they were made from after
    // them.
    ~TShownCombo() { delete Widget; }

    TBlankBox Box;
    TBlankDictionaryCombo* Combo = nullptr;
    TBlankBoxWidget* Widget = nullptr;
};

// One iteration is a full cycle: open, handle the events, close, handle the events again. Each
// pass thus starts with a closed list, and the closing is part of the time.
void BM_OpenComboList(benchmark::State& state)
{
    TShownCombo shown;
    for (auto _ : state) {
        shown.Combo->DropDown();
        QApplication::processEvents();
        auto* field = dynamic_cast<TBlankComboWidget*>(shown.Combo->View());
        field->Drop()->Close();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenComboList)->Unit(benchmark::kMillisecond);

// Rebuilds the popup from plain Qt widgets, but with the rows and the font of the same combo, so
// that both benchmarks show the same entries.
void BM_OpenBareTreeViewPopup(benchmark::State& state)
{
    TShownCombo shown;
    auto* field = dynamic_cast<QWidget*>(shown.Combo->View());
    for (auto _ : state) {
        auto* popup = new QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint);
        popup->setAttribute(Qt::WA_DeleteOnClose);
        auto* tree = new QTreeView(popup);
        tree->setFont(field->font());
        // The tree is the model's parent and the popup is the tree's, so all of them go together
        // with the popup.
        tree->setModel(new TBlankKeyValueModel(*shown.Combo, tree));
        tree->setHeaderHidden(true);
        // Lets the view measure one row and assume that height for the rest, instead of measuring
        // all 300.
        tree->setUniformRowHeights(true);
        auto* layout = new QVBoxLayout(popup);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tree);
        // The width matches the combo's drop width, and the height is eight rows: 160 for rows 20
        // high. The font and the model must be set by now, since without a model there is no row
        // to measure.
        popup->resize(300, tree->sizeHintForRow(0) * 8);
        // Places the popup 6 to the left of the field and 4 below its lower edge, converted to
        // screen coordinates.
        popup->move(field->mapToGlobal(QPoint(-6, field->height() + 4)));
        popup->show();
        QApplication::processEvents();
        popup->close();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenBareTreeViewPopup)->Unit(benchmark::kMillisecond);

} // namespace
