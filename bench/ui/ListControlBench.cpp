#include "ui/controls/TArtButtonClassicLook.h"
#include "ui/listing/TArtVirtualStringTree.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

// A tree of 100,000 rows in the list control, side by side with a bare
// QTreeView over the same model: the ratio of the two is what the control's
// in-cell buttons and mouse tracking cost.

namespace {

constexpr int GroupCount = 1000;
constexpr int ChildCount = 99;
constexpr int ColumnCount = 3;

// 1,000 year-like groups of 99 filings each: 100,000 rows. Texts are made on
// request, as a listing over the database does.
class TFilingTreeModel : public QAbstractItemModel
{
public:
    QModelIndex index(int row, int column, const QModelIndex& parent) const override
    {
        if (!hasIndex(row, column, parent))
            return {};
        return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : quintptr(0));
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        const quintptr group = child.internalId();
        return group == 0 ? QModelIndex() : createIndex(int(group - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex& parent) const override
    {
        if (!parent.isValid())
            return GroupCount;
        return parent.internalId() == 0 && parent.column() == 0 ? ChildCount : 0;
    }
    int columnCount(const QModelIndex&) const override { return ColumnCount; }
    // Filings never have children: expanding everything then remembers only
    // the groups.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags flags = QAbstractItemModel::flags(index);
        return index.internalId() == 0 ? flags : flags | Qt::ItemNeverHasChildren;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const bool group = index.internalId() == 0;
        switch (index.column()) {
        case 0:
            return group ? QStringLiteral("Skupina %1").arg(index.row())
                         : QStringLiteral("Přiznání k DPH %1/%2").arg(index.internalId()).arg(index.row());
        case 1:
            return group ? QString() : QStringLiteral("Odesláno %1. 3. 2024").arg(index.row() % 28 + 1);
        default:
            return group ? QString() : QStringLiteral("Otevřít");
        }
    }
};

TFilingTreeModel& Model()
{
    static TFilingTreeModel model;
    return model;
}

// The control as a listing uses it: a button at the right end of the last
// column of every filing, painted with the classic look without shading.
void Configure(TArtVirtualStringTree& tree)
{
    const PureRef<TArtButtonClassicLook> look = PureNew<TArtButtonClassicLook>();
    look->SetShadingAmount(0);
    look->SetFont(tree.font());
    look->SetColor(tree.palette().color(QPalette::Base));
    tree.OnButtonInfo = [](TArtVirtualStringTree*, const QModelIndex& node, int column, bool& hasButton,
                           QRect& buttonRect) {
        hasButton = column == ColumnCount - 1 && node.parent().isValid();
        buttonRect = QRect(buttonRect.right() - 64, buttonRect.top() + 1, 60, buttonRect.height() - 2);
    };
    tree.OnButtonPaint = [look](TArtVirtualStringTree*, const QModelIndex& node, int column, TButtonState state,
                                const QRect& rect, QPainter* canvas) {
        look->SetCaption(node.sibling(node.row(), column).data().toString());
        look->SetState(state);
        look->SetBounds(rect);
        look->Paint(canvas);
    };
}

// The bare view gets the row settings the control makes, which any view of
// this many rows needs.
void Configure(QTreeView& view)
{
    view.setUniformRowHeights(true);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

template <class TView>
std::unique_ptr<TView> ShowFirstScreen()
{
    auto view = std::make_unique<TView>();
    Configure(*view);
    view->setModel(&Model());
    view->expandAll();
    view->resize(800, 600);
    view->show();
    // Lays the rows out and paints the exposed window once.
    QCoreApplication::processEvents();
    return view;
}

// From nothing to the first screen of rows painted.
template <class TView>
void FirstScreen(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<TView> view = ShowFirstScreen<TView>();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_TEMPLATE(FirstScreen, TArtVirtualStringTree)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstScreen, QTreeView)->Unit(benchmark::kMillisecond);

// A jump from the first row to the last, painted.
template <class TView>
void ScrollToEnd(benchmark::State& state)
{
    const std::unique_ptr<TView> view = ShowFirstScreen<TView>();
    for (auto _ : state) {
        view->scrollToBottom();
        view->viewport()->repaint();
        benchmark::DoNotOptimize(view->verticalScrollBar()->value());
        state.PauseTiming();
        view->scrollToTop();
        view->viewport()->repaint();
        state.ResumeTiming();
    }
}
BENCHMARK_TEMPLATE(ScrollToEnd, TArtVirtualStringTree)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(ScrollToEnd, QTreeView)->Unit(benchmark::kMicrosecond);

} // namespace
