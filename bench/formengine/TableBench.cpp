// The record lists of the paper forms: a dynamic table of 10 columns and 45
// body rows growing and shrinking, its grid painted, and a line found again
// among 10,000 by its "meta_guid", each side by side with the bare Qt or XML
// work that does the same.

#include "foundation/xml/MsXml.h"
#include "formengine/tables/TTableManager.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankCanvasDrawer.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "store/MetaNodes.h"
#include "tests/support/formengine/TestLineTable.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int LineControls = TTestLineTable::Columns * TTestLineTable::BodyRows;

// SetLineCount from 0 to 45 and back on a shown page, the 450 controls and
// their widgets made, hidden and, with the page, deleted.
void BM_DynamicTableLines(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<TTestLineTable>();
        std::unique_ptr<QWidget> widget(CreateBlankWidgets(page->Box(), nullptr));
        state.ResumeTiming();
        page->Table().SetLineCount(TTestLineTable::BodyRows);
        page->Table().SetLineCount(0);
        widget.reset();
        page.reset();
    }
}
BENCHMARK(BM_DynamicTableLines)->Unit(benchmark::kMillisecond);

// Creating, placing and deleting the same number of bare line edits.
void BM_BareLineEditsOfATable(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<QWidget>();
        window->resize(860, 1123);
        state.ResumeTiming();
        std::vector<QLineEdit*> edits;
        edits.reserve(LineControls);
        for (int i = 0; i < LineControls; ++i) {
            auto* edit = new QLineEdit(window.get());
            edit->setGeometry(32 + (i % TTestLineTable::Columns) * 81, 186 + (i / TTestLineTable::Columns) * 20, 78,
                              17);
            edits.push_back(edit);
        }
        for (QLineEdit* edit : edits)
            edit->hide();
        window.reset();
    }
}
BENCHMARK(BM_BareLineEditsOfATable)->Unit(benchmark::kMillisecond);

// A table's own size, for an image it fits.
QImage TableImage(const TBlankDynamicTable& table)
{
    QImage image(table.Width(), table.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The 46 × 10 grid of the full table through the drawer.
void BM_PaintTable(benchmark::State& state)
{
    TTestLineTable page;
    page.Table().SetLineCount(TTestLineTable::BodyRows);
    QImage image = TableImage(page.Table());
    for (auto _ : state) {
        QPainter painter(&image);
        TBlankCanvasDrawer drawer(painter);
        page.Table().PrintTo(drawer);
    }
}
BENCHMARK(BM_PaintTable)->Unit(benchmark::kMillisecond);

// The same fills and lines as bare QPainter calls: each cell filled, a grid
// line below and right of it, the boundary around.
void BM_PaintBareGrid(benchmark::State& state)
{
    TTestLineTable page;
    const TBlankDynamicTable& table = page.Table();
    page.Table().SetLineCount(TTestLineTable::BodyRows);
    std::vector<QRect> cells;
    for (int row = 0; row < table.GetRowCount(); ++row)
        for (int cell = 0; cell < table.GetCellCount(row); ++cell)
            cells.push_back(table.CellRect(row, cell));
    QImage image = TableImage(table);
    const QRect bounds(0, 0, table.Width(), table.Height());
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 0));
        for (const QRect& cell : cells)
            painter.fillRect(cell, Qt::white);
        for (const QRect& cell : cells) {
            painter.drawLine(cell.left(), cell.bottom() + 1, cell.right(), cell.bottom() + 1);
            painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
        }
        painter.drawRect(bounds.adjusted(0, 0, -1, -1));
    }
}
BENCHMARK(BM_PaintBareGrid)->Unit(benchmark::kMillisecond);

constexpr int ManyLines = 10000;

const TPureObjectClass& LinesPageClass()
{
    static const TPureObjectClass pageClass(QStringLiteral("TLinesPage"), nullptr);
    return pageClass;
}

// 10,000 lines with their GUIDs; the line that was 21st is now the last, so
// its location names page 0 and the search walks the whole list.
struct TManyLines
{
    TManyLines()
    {
        Xml = GlobalMsXml().CreateDocument();
        Xml.LoadXml(QStringLiteral("<Pisemnost><Seznam/></Pisemnost>"));
        Holder = Xml.DocumentElement().SelectSingleNode(QStringLiteral("Seznam"));
        for (int i = 0; i < ManyLines; ++i)
            GetMetaGuid(XmlCreateElement(Holder, QStringLiteral("VetaA1"), true));
        Manager = PureNew<TTableManager>(nullptr, Xml.DocumentElement(), QStringLiteral("Seznam"),
                                         QStringLiteral("VetaA1"), QStringLiteral("Oddíl A1"),
                                         QStringLiteral("Root"), &LinesPageClass(), 45, 1);
        Stale = Manager->GetLineLocation(20, QString());
        const TXmlNode moved = Manager->GetLine(20);
        Guid = GetMetaGuid(moved);
        Holder.AppendChild(Holder.RemoveChild(moved));
        Manager->Reset();
    }

    TXmlDocument Xml;
    TXmlNode Holder;
    PureRef<TTableManager> Manager;
    PureRef<YLocation> Stale;
    QString Guid;
};

void BM_RelocateLocation(benchmark::State& state)
{
    TManyLines lines;
    PureRef<YLocation> location = lines.Stale->CopyLocation();
    for (auto _ : state) {
        location->Assign(lines.Stale.get());
        lines.Manager->RelocateLocation(location.get());
        benchmark::DoNotOptimize(location->IsEmpty());
    }
    if (lines.Manager->IndexOfLocation(location.get()) != ManyLines - 1)
        state.SkipWithError("the moved line was not found");
}
BENCHMARK(BM_RelocateLocation)->Unit(benchmark::kMicrosecond);

// The same search as a linear scan of the lines' "meta_guid" attributes.
void BM_LinearGuidScan(benchmark::State& state)
{
    TManyLines lines;
    const QList<TXmlNode> nodes = lines.Holder.SelectNodes(QStringLiteral("VetaA1"));
    const QString attribute = QStringLiteral("meta_guid");
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < nodes.size() && found < 0; ++i)
            if (nodes[i].GetAttribute(attribute) == lines.Guid)
                found = i;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LinearGuidScan)->Unit(benchmark::kMicrosecond);

} // namespace
