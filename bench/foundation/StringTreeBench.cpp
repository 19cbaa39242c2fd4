#include "foundation/text/StringTree.h"

#include <benchmark/benchmark.h>

namespace {

// A chain of the given depth whose every level ends in an empty node.
PureRef<TStringTreeNodeList> NestedTree(int depth)
{
    const auto tree = PureNew<TStringTreeNodeList>();
    YStringTreeNodeList* level = tree.get();
    for (int i = 0; i < depth; ++i) {
        const PureRef<YStringTreeNode> node = level->GetNode(0);
        node->SetText(QStringLiteral("level|%1").arg(i));
        level->GetNode(1);
        level = node->GetChildren().get();
    }
    return tree;
}

// Writing with trim; the first writing trims the tree, the later ones still
// walk every level to find nothing to trim. The time per level should not
// grow with the depth.
void BM_StringTreeWriteNested(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    const PureRef<TStringTreeNodeList> tree = NestedTree(depth);
    for (auto _ : state)
        benchmark::DoNotOptimize(tree->ToText(true));
    state.SetComplexityN(depth);
    state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_StringTreeWriteNested)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

} // namespace
