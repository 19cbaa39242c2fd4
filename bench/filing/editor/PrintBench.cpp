/*
 * Two benchmarks write the same count of sheets to a PDF file in a temporary folder. The first
 * fills a content model from a test document, ticks everything in it, collects the ticked
 * locations and hands them to the print manager, which gets its printers from a small catalog
 * defined here. The second draws frames and texts straight onto a PDF writer, with the rows
 * supplied by the shared print test helpers. Preparing the document and the locations stays
 * outside the timed loop, while creating the printer or the writer is inside it for both.
 */
#include "filing/editor/TContentModel.h"
#include "filing/editor/printing/SheetChoice.h"
#include "filing/editor/printing/TPrintManager.h"
#include "formengine/BlankPageClasses.h"
#include "tests/filing/PrintTestDocument.h"
#include "tests/support/formengine/TestPrintBlank.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A form of 30 sheets printed to PDF through the print manager (form pages
// built and loaded, every item drawn through the form engine's drawer)
// beside the same primitives drawn by bare QPainter calls on a QPdfWriter of
// the same resolution (aim: within 1.5x).

namespace {

// QPrinter's HighResolution mode gives PDF output 1200 dpi, so the bare writer is set to the same
// value to keep the two outputs comparable.
constexpr int Resolution = 1200;

// Offers a single printer, whose output goes to the file given at construction.
class TPdfPrinters : public TPrinterCatalog
{
public:
    explicit TPdfPrinters(QString file) : FFile(std::move(file)) {}
    QStringList PrinterNames() const override { return {QStringLiteral("PDF")}; }
    QString DefaultPrinterName() const override { return QStringLiteral("PDF"); }
    TPrinterCapabilities Capabilities(const QString&) const override { return {}; }
    // The name is ignored because the catalog has one entry. Each selection sets the same file
    // name, so a later iteration writes over the file of the one before.
    void Select(QPrinter& printer, const QString&) const override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(FFile);
    }

private:
    QString FFile;
};

// Takes the progress calls and does nothing with them, so the timing holds no cost of showing
// progress.
class TSilentProgress : public TPureObject, public virtual YProgress
{
    PURE_CLASS(TSilentProgress, TPureObject, YProgress)
public:
    void StepBegin(const QString&) override {}
    void Progress(const QString&, int, int, bool) override {}
    void StepEnd(const QString&) override {}
};

// Joins the names with single spaces into one attribute, "Sheet1 Sheet2 Sheet3" and so on,
// numbered from 1 like the loop of the bare benchmark.
QString ThirtySheets()
{
    QStringList sheets;
    for (int sheet = 1; sheet <= PrintTestSheets; ++sheet)
        sheets.append(QStringLiteral("Sheet%1").arg(sheet));
    return QStringLiteral("<F><A sheets=\"%1\"/></F>").arg(sheets.join(u' '));
}

void BM_PrintFormOf30SheetsToPdf(benchmark::State& state)
{
    // The class has to be registered first, because the document is created with the class that
    // FindBlankClass looks up by name.
    RegisterBlankClass<TPrintTestBlank>();
    const PureRef<TPrintTestDocument> document =
        TPrintTestDocument::Create(FindBlankClass(QStringLiteral("TPrintTestBlank")), ThirtySheets());
    TContentModel model;
    model.SetDocument(document.get(), lmPrinting);
    model.SetCheckBoxes(true);
    // The ticks must be set before GetCheckedLocations below, which collects only ticked
    // locations.
    model.CheckAll(true);
    QTemporaryDir folder;
    // QTemporaryDir deletes its folder when destroyed, so the folder is declared ahead of the
    // catalog and the manager and outlives both.
    const TPdfPrinters printers(folder.filePath(QStringLiteral("form.pdf")));
    TPrintManager manager(printers);
    PureRef<TLocationList> sheets = PureNew<TLocationList>();
    GetCheckedLocations(model, sheets.get());
    manager.Locations = sheets;
    const PureRef<TSilentProgress> progress = PureNew<TSilentProgress>();
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        manager.Print(printer, *progress);
    }
}
BENCHMARK(BM_PrintFormOf30SheetsToPdf)->Unit(benchmark::kMillisecond);

void DrawSheetBare(QPainter& painter, int sheet)
{
    // The page is measured in units of 1/96 inch, in which A4 is about 794 by 1123. The caller's
    // transform scales them to the writer's dots.
    painter.fillRect(QRect(0, 0, 794, 1123), Qt::white);
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(11);
    painter.setFont(title);
    painter.setPen(Qt::black);
    painter.drawText(PrintTestTitleRect(), Qt::AlignLeft | Qt::AlignTop, PrintTestTitle(sheet));
    for (const TPrintTestRow& row : PrintTestRows(sheet)) {
        painter.fillRect(row.Frame, Qt::white);
        const QRect& frame = row.Frame;
        // QRect::bottom() is top + height - 1, so this line covers the last row inside the frame:
        // top 100 and height 20 put it at 119. The right edge works the same way.
        painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), Qt::black);
        painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), Qt::black);
        painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), Qt::black);
        painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), Qt::black);
        // The caption takes the left half and the value the right, each with a margin of 4. In a
        // frame 200 wide the caption spans 4 to 96 and the value 104 to 196.
        const QRect half(frame.left() + 4, frame.top() + 4, frame.width() / 2 - 8, frame.height() - 8);
        painter.drawText(half, Qt::AlignLeft | Qt::AlignTop, row.Caption);
        painter.drawText(half.translated(frame.width() / 2, 0), Qt::AlignLeft | Qt::AlignTop, row.Value);
    }
}

void BM_BarePainterOf30SheetsToPdf(benchmark::State& state)
{
    QTemporaryDir folder;
    for (auto _ : state) {
        QPdfWriter writer(folder.filePath(QStringLiteral("bare.pdf")));
        writer.setResolution(Resolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Declared after the writer, so it is destroyed first and finishes the PDF within the
        // timed iteration.
        QPainter painter(&writer);
        // Stretches the 794 units over the writer's width, so a width of 7940 dots would give a
        // scale of 10. The resolution and page size must be set before this, as the width depends
        // on them.
        const double scale = double(writer.width()) / 794;
        for (int sheet = 1; sheet <= PrintTestSheets; ++sheet) {
            // The writer starts with a page already open, so asking for a new one before the first
            // sheet would leave a blank page in front.
            if (sheet > 1)
                writer.newPage();
            painter.setTransform(QTransform::fromScale(scale, scale));
            DrawSheetBare(painter, sheet);
        }
    }
}
BENCHMARK(BM_BarePainterOf30SheetsToPdf)->Unit(benchmark::kMillisecond);

} // namespace
