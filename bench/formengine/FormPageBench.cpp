// The dense form page: 300 fields and 500 painted labels and rules on one
// paper page, built from its layout, side by side with the bare Qt and XML
// work that does the same.

#include "foundation/xml/MsXml.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/layout/TBlankLayoutBuilder.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankCanvasDrawer.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "tests/support/formengine/TestItems.h"
#include "tests/support/formengine/TestPage.h"

#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The counts add up to 800 items: 300 fields, and 250 labels with 250 rules for the painted part.
constexpr int FieldCount = 300;
constexpr int LabelCount = 250;
constexpr int RuleCount = 250;

// Cells fill row by row, with columns 260 apart and rows 30 apart. Item 7 is in column 1 of row 2,
// at (280, 80). The last one, 299, is at (540, 2990), which still fits the page of 794 by 3100.
QPoint FieldPlace(int i)
{
    return {20 + (i % 3) * 260, 20 + (i / 3) * 30};
}

// The layout: fields in three columns, each with a label and a rule.
QByteArray DenseLayout()
{
    QJsonArray children;
    for (int i = 0; i < FieldCount; ++i) {
        const QPoint at = FieldPlace(i);
        // The field starts 100 to the right of its cell's corner, which leaves room for a label 95
        // wide. Its XPath must match the attribute names that DenseData writes: field 7 reads @f7.
        children.append(QJsonObject{{"class", "TBlankCustomEdit"},
                                    {"name", QStringLiteral("Field_%1").arg(i)},
                                    {"Left", at.x() + 100},
                                    {"Top", at.y()},
                                    {"Width", 140},
                                    {"Height", 21},
                                    {"TabOrder", i},
                                    {"XPath", QStringLiteral("@f%1").arg(i)},
                                    {"FriendlyName", QStringLiteral("Pole %1").arg(i)},
                                    {"FillingMode", "fmMandatory"}});
    }
    // Labels take the first 250 cells, so the fields from 250 to 299 have neither a label nor a
    // rule.
    for (int i = 0; i < LabelCount; ++i) {
        const QPoint at = FieldPlace(i);
        children.append(QJsonObject{{"class", "TTestLabel"},
                                    {"name", QStringLiteral("Label_%1").arg(i)},
                                    {"Left", at.x()},
                                    {"Top", at.y() + 2},
                                    {"Width", 95},
                                    {"Height", 18},
                                    {"Caption", QStringLiteral("Řádek %1").arg(i)}});
    }
    for (int i = 0; i < RuleCount; ++i) {
        const QPoint at = FieldPlace(i);
        // The rule lies between rows: the field ends 21 below the cell's top, the rule covers 24
        // and 25, and the next row starts at 30.
        children.append(QJsonObject{{"class", "TTestLine"},
                                    {"name", QStringLiteral("Rule_%1").arg(i)},
                                    {"Left", at.x()},
                                    {"Top", at.y() + 24},
                                    {"Width", 245},
                                    {"Height", 2}});
    }
    const QJsonObject page{{"class", "TBlankPage"}, {"name", "Page1"}, {"Width", 794}, {"Height", 3100},
                           {"children", children}};
    // The box is only 700 high while its page is 3100, so the page is much taller than the box
    // that holds it.
    const QJsonObject box{{"class", "TBlankBox"}, {"name", "Box"}, {"Width", 860}, {"Height", 700},
                          {"children", QJsonArray{page}}};
    return QJsonDocument(QJsonObject{{"root", box}}).toJson(QJsonDocument::Compact);
}

// The JSON is generated once and kept, so the cost of writing it does not recur when the layout is
// read repeatedly.
const QByteArray& Layout()
{
    static const QByteArray layout = DenseLayout();
    return layout;
}

// Read once, as a page class reads its layout.
TBlankBox* BuildDensePage()
{
    static const TBlankHandlers none;
    // The component tree is read on the first call and shared by later ones, while every call
    // builds new items from it.
    static const TBlankLayoutComponent layout =
        ReadBlankLayout(QStringLiteral("Dense"), [](const QString&) { return Layout(); });
    // No parent is passed, so the caller must delete the result; the benchmarks do so through
    // unique_ptr.
    return BuildBlankLayout<TBlankBox>(layout, TestPageClasses(), none, nullptr);
}

// Reading the layout's text into its component tree.
void BM_ReadDenseLayout(benchmark::State& state)
{
    for (auto _ : state) {
        // The reader asks for the layout by name through the callback, which ignores the name and
        // returns the stored bytes. QByteArray shares its data, so the return does not copy the
        // text.
        const TBlankLayoutComponent layout =
            ReadBlankLayout(QStringLiteral("Dense"), [](const QString&) { return Layout(); });
        benchmark::DoNotOptimize(layout.Children.size());
    }
}
BENCHMARK(BM_ReadDenseLayout)->Unit(benchmark::kMillisecond);

// Writes one element with 300 attributes, where field i holds i * 100: f0="0", f1="100", up to
// f299="29900". No value is empty, which matters for the mandatory fields and for the count in
// BM_XmlReads.
TXmlDocument DenseData()
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    QString xml = QStringLiteral("<Veta");
    for (int i = 0; i < FieldCount; ++i)
        xml += QStringLiteral(" f%1=\"%2\"").arg(i).arg(i * 100);
    document.LoadXml(xml + QStringLiteral("/>"));
    return document;
}

// Building the shown page from its layout and loading its data.
void BM_ShownDensePage(benchmark::State& state)
{
    const TXmlDocument data = DenseData();
    for (auto _ : state) {
        // The widgets are declared after the box and so are destroyed before it. Both destructions
        // happen inside the iteration and count towards its time.
        std::unique_ptr<TBlankBox> box(BuildDensePage());
        std::unique_ptr<QWidget> widget(CreateBlankWidgets(*box, nullptr));
        // Loading follows the creation of the widgets, so any work they do in response to the data
        // is measured too.
        box->LoadData(data.DocumentElement(), false);
        benchmark::DoNotOptimize(widget.get());
    }
}
BENCHMARK(BM_ShownDensePage)->Unit(benchmark::kMillisecond);

// The same number of bare line edits given their texts.
void BM_BareLineEdits(benchmark::State& state)
{
    // The window is never shown, so the time covers creating, placing, filling and deleting the
    // edits, but no painting. Places, sizes and texts match those of the dense page.
    for (auto _ : state) {
        QWidget window;
        for (int i = 0; i < FieldCount; ++i) {
            auto* edit = new QLineEdit(&window);
            edit->setGeometry(QRect(FieldPlace(i), QSize(140, 21)));
            edit->setText(QString::number(i * 100));
        }
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_BareLineEdits)->Unit(benchmark::kMillisecond);

// Building the page without widgets, loading and checking it.
void BM_HeadlessDensePageVerify(benchmark::State& state)
{
    const TXmlDocument data = DenseData();
    for (auto _ : state) {
        std::unique_ptr<TBlankBox> box(BuildDensePage());
        box->LoadData(data.DocumentElement(), false);
        // A new list for each pass keeps reports from piling up over the iterations.
        TBlankReportList reports;
        box->VerifyData(reports);
        benchmark::DoNotOptimize(reports.GetCount());
    }
}
BENCHMARK(BM_HeadlessDensePageVerify)->Unit(benchmark::kMillisecond);

// The same 300 reads through the XML helpers.
void BM_XmlReads(benchmark::State& state)
{
    const TXmlDocument data = DenseData();
    // The paths are prepared before the loop, so that building their texts is not counted as
    // reading.
    QStringList paths;
    for (int i = 0; i < FieldCount; ++i)
        paths.append(QStringLiteral("@f%1").arg(i));
    for (auto _ : state) {
        int filled = 0;
        // Counting the non-empty texts makes use of every read, so none can be dropped by the
        // compiler. With this data the count comes to 300.
        for (const QString& path : paths)
            filled += XmlGetText(data.DocumentElement(), path).isEmpty() ? 0 : 1;
        benchmark::DoNotOptimize(filled);
    }
}
BENCHMARK(BM_XmlReads)->Unit(benchmark::kMillisecond);

// Painting the page's brush, labels, rules and field texts through the drawer.
void BM_PaintDensePage(benchmark::State& state)
{
    // The page is built and loaded once, outside the loop, which leaves only the painting to be
    // timed.
    std::unique_ptr<TBlankBox> box(BuildDensePage());
    box->LoadData(DenseData().DocumentElement(), false);
    // The layout contains a single page, so the first match is the right one.
    auto* page = box->findChild<TBlankPage*>();
    // The image is as large as the page and is reused by all iterations. QImage does not clear its
    // pixels on creation.
    QImage image(794, 3100, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        TBlankCanvasDrawer drawer(painter);
        page->PrintTo(drawer);
    }
}
BENCHMARK(BM_PaintDensePage)->Unit(benchmark::kMillisecond);

// The same primitives as bare QPainter calls.
void BM_PaintBarePrimitives(benchmark::State& state)
{
    QImage image(794, 3100, QImage::Format_RGB32);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    // Texts are formatted ahead of the loop, so the baseline times only the drawing calls.
    QStringList captions;
    QStringList values;
    for (int i = 0; i < FieldCount; ++i) {
        captions.append(QStringLiteral("Řádek %1").arg(i));
        values.append(QString::number(i * 100));
    }
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        // Covers the whole image, so nothing from the previous iteration shows through.
        painter.fillRect(QRect(0, 0, 794, 3100), Qt::white);
        for (int i = 0; i < LabelCount; ++i) {
            const QPoint at = FieldPlace(i);
            painter.drawText(QRect(at.x(), at.y() + 2, 95, 18), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             captions[i]);
        }
        for (int i = 0; i < RuleCount; ++i) {
            const QPoint at = FieldPlace(i);
            // The layout's rule is 2 high and starts at 24. Here a single line is filled at 25,
            // its lower row.
            painter.fillRect(QRect(at.x(), at.y() + 25, 245, 1), Qt::black);
        }
        for (int i = 0; i < FieldCount; ++i) {
            const QPoint at = FieldPlace(i);
            // The text is set 4 below the top of the field and gets 13 of its 21 in height, which
            // leaves 4 below it as well.
            painter.drawText(QRect(at.x() + 100, at.y() + 4, 140, 13), Qt::AlignLeft | Qt::AlignTop, values[i]);
        }
    }
}
BENCHMARK(BM_PaintBarePrimitives)->Unit(benchmark::kMillisecond);

} // namespace
