/*
 * Keeps the choices of a print in the settings and carries the print out. Print prepares the
 * printer and opens the painter, PrintJob splits the locations into groups at the empty ones, and
 * PrintGroup repeats each group for the copies. The state that must run on across groups, such as
 * the page number, lives in a TJob that FJob points to only while PrintJob runs.
 */
#include "filing/editor/printing/TPrintManager.h"

#include "filing/document/TDocument.h"
#include "filing/editor/printing/TPrinterParams.h"
#include "filing/editor/printing/TSheetPrinter.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"
#include "foundation/xml/MsXml.h"

#include <QPainter>
#include <QPrinter>

namespace {

const QString SetupElementName = QStringLiteral("PrintManagerSetup");
const QString PrinterNameAttribute = QStringLiteral("PrinterName");
const QString ColorCorrectionAttribute = QStringLiteral("ColorCorrection");
const QString PrintModeAttribute = QStringLiteral("PrintMode");

// The job's title: the kind of the first sheet's document.
QString JobTitle(YLocationList& locations)
{
    // Locations without a document or a kind are passed over, and the title stays empty when none
    // has both.
    for (int i = 0; i < locations.GetCount(); ++i)
        if (TDocument* document = locations.GetItem(i)->GetDocument())
            if (TKindFactory* kind = document->Kind())
                return kind->Title();
    return {};
}

} // namespace

// Counter counts the sheets drawn and feeds the progress. PageNumber also counts the blank pages
// put in for two-sided printing, because it tells front from back; the two may therefore differ.
struct TPrintManager::TJob
{
    QPrinter& Printer;
    YProgress& Progress;
    TSheetPrinter Sheets;
    int Maximum;
    int Counter = 0;
    bool FirstPage = true;
    int PageNumber = 0;
};

TPrintManager::TPrintManager(const TPrinterCatalog& printers) : FPrinters(printers)
{
    Reset();
}

void TPrintManager::Reset()
{
    // A new list replaces the old one instead of being emptied, so other holders of the old list
    // see no change.
    Locations = PureNew<TLocationList>();
    PrinterName.clear();
    ColorCorrection = TColorCorrection::Original;
    PrintMode = TPrintMode::Simplex;
    Copies = 1;
}

void TPrintManager::LoadSetup(const TXmlNode& parent)
{
    Reset();
    const TXmlNode setup = parent ? parent.SelectSingleNode(SetupElementName) : TXmlNode();
    if (!setup)
        return;
    PrinterName = setup.GetAttribute(PrinterNameAttribute);
    // An absent attribute keeps the default from Reset. When a name is unknown and the conversion
    // raises, the printer name read above has already been taken over.
    if (setup.GetAttributeNode(ColorCorrectionAttribute))
        ColorCorrection = ColorCorrectionFromName(setup.GetAttribute(ColorCorrectionAttribute));
    if (setup.GetAttributeNode(PrintModeAttribute))
        PrintMode = PrintModeFromName(setup.GetAttribute(PrintModeAttribute));
}

void TPrintManager::SaveSetup(const TXmlNode& parent) const
{
    TXmlNode setup = XmlElementWithAttribute(parent, SetupElementName, TXmlSelectMode::Create, QString(), QString());
    setup.SetAttribute(PrinterNameAttribute, PrinterName);
    setup.SetAttribute(ColorCorrectionAttribute, ColorCorrectionName(ColorCorrection));
    // A forced one-sided print says nothing of the user's choice.
    if (PrintMode != TPrintMode::ForcedSimplex)
        setup.SetAttribute(PrintModeAttribute, PrintModeName(PrintMode));
}

void TPrintManager::InitPrinter(QPrinter& printer, const QString& printerName, YProgress& progress)
{
    // Reported outside the try block, so an abort raised here leaves the method instead of being
    // logged as a printer failure.
    progress.Progress(QStringLiteral("Inicializace tiskárny"), 0, 0, true);
    try {
        FPrinters.Select(printer, printerName);
        printer.setDocName(JobTitle(*Locations));
        TPrinterParams params(printer, FPrinters.Capabilities(printerName));
        // Both one-sided modes ask for 1 side and Duplex for 2. A printer without duplex support
        // is not asked at all.
        if (params.SupportsDuplex())
            params.SetDuplex(PrintMode == TPrintMode::Duplex ? 2 : 1);
    } catch (const std::exception& e) {
        // The printer then prints with its own settings.
        AppLog()->WarningFmt(QStringLiteral("TPrintManager.Print.InitPrinter \"%s\" %s: %s"), printerName,
                             ExceptionClassName(e), ExceptionMessage(e));
    }
}

void TPrintManager::Print(QPrinter& printer, YProgress& progress)
{
    progress.StepBegin(QStringLiteral("Tisk"));
    const QString printerName = FPrinters.Resolve(PrinterName);
    InitPrinter(printer, printerName, progress);
    // A print into a PDF file of the user's choosing: no choice, no print.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        // InitPrinter has set the document name by now. Giving up here needs no abort, since the
        // painter has not begun a job.
        const QString fileName = AskPdfFileName(printer.docName());
        if (fileName.isEmpty()) {
            progress.StepEnd(QStringLiteral("zrušen"));
            return;
        }
        printer.setOutputFileName(fileName);
    }
    QPainter painter;
    // Beginning the painter opens the print job. A failure is raised before the try block because
    // there is no job to abort yet.
    if (!painter.begin(&printer))
        throw EPureError(QStringLiteral("Na tiskárně „%1“ nelze zahájit tisk.").arg(printerName));
    try {
        PrintJob(printer, painter, progress);
        painter.end();
    } catch (...) {
        // The abort has to come before the painter ends, as ending it first would complete the job
        // with the pages drawn so far.
        printer.abort();
        painter.end();
        throw;
    }
    progress.StepEnd(QStringLiteral("dokončen"));
}

void TPrintManager::PrintJob(QPrinter& printer, QPainter& painter, YProgress& progress)
{
    // The page size is read only after InitPrinter has set up the printer. The maximum counts
    // sheets over all copies: 3 valid locations in 2 copies make 6 steps.
    TJob job{printer, progress, TSheetPrinter(painter, QSize(printer.width(), printer.height()), LayerOverrides(ColorCorrection)),
             Locations->CountValid() * Copies};
    FJob = &job;
    // FJob points to a local variable, so this guard clears it on every way out, exceptions
    // included.
    struct TJobEnd
    {
        TJob*& Job;
        ~TJobEnd() { Job = nullptr; }
    } jobEnd{FJob};
    std::vector<PureRef<YLocation>> group;
    for (int i = 0; i < Locations->GetCount(); ++i) {
        PureRef<YLocation> location = Locations->GetItem(i);
        if (!location->IsEmpty()) {
            group.push_back(location);
            continue;
        }
        PrintGroup(group);
        group.clear();
    }
    // The last group has no empty location after it and is printed here. If the list does end with
    // one, the group is empty and PrintGroup returns at once.
    PrintGroup(group);
}

void TPrintManager::PrintGroup(const std::vector<PureRef<YLocation>>& group)
{
    if (group.empty())
        return;
    TJob& job = *FJob;
    // Copies are collated by group: A1, A2, empty, B1 in two copies prints A1, A2, A1, A2, B1, B1.
    for (int copy = 0; copy < Copies; ++copy) {
        // Every copy of every form starts on the front of a sheet of paper.
        if (PrintMode == TPrintMode::Duplex && !job.FirstPage && job.PageNumber % 2 == 1) {
            job.Printer.newPage();
            ++job.PageNumber;
        }
        for (const PureRef<YLocation>& location : group) {
            // Beginning the painter has already opened the first page; a new page here would put a
            // blank one in front of the job.
            if (!job.FirstPage)
                job.Printer.newPage();
            job.FirstPage = false;
            ++job.PageNumber;
            ++job.Counter;
            // Reported before the sheet is drawn, so an abort raised here stops the job without
            // drawing it.
            job.Progress.Progress(QStringLiteral("Tisk stránky %1").arg(job.Counter), job.Maximum, job.Counter, true);
            job.Sheets.Print(location.get());
        }
    }
}
