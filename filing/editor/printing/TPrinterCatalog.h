#pragma once

#include <QList>
#include <QPageSize>
#include <QStringList>
#include <functional>

class QPrinter;

// What the desktop tells of one printer.
struct TPrinterCapabilities
{
    bool Duplex = false;
    QList<QPageSize> PageSizes;
};

// The printers of the desktop. Printing reaches them only through a catalog,
// so that tests stand in printers of their own.
class TPrinterCatalog
{
public:
    virtual ~TPrinterCatalog() = default;

    virtual QStringList PrinterNames() const = 0;
    // Empty when the desktop has no printer.
    virtual QString DefaultPrinterName() const = 0;
    virtual TPrinterCapabilities Capabilities(const QString& printerName) const = 0;
    // Points the printer at a printer of the catalog.
    virtual void Select(QPrinter& printer, const QString& printerName) const = 0;

    // The catalog's spelling of the name (letter case ignored), or the
    // default printer when it has no such printer or the name is empty.
    QString Resolve(const QString& printerName) const;
};

// The desktop's printers as the print system lists them, and a PDF file as
// one printer more, which every desktop has (a desktop without printers is
// common); or the catalog stood in for them.
const TPrinterCatalog& SystemPrinters();
// The name of the printer that writes a PDF file.
QString PdfFilePrinterName();
// Asks where a print into a PDF file goes: the proposed file in, the chosen
// one out (empty when the user cancels).
using TPdfFileQuery = std::function<QString(const QString& proposed)>;
QString AskPdfFileName(const QString& documentName);
// Replaces the save dialog (tests); an empty query brings it back.
void SetPdfFileQuery(TPdfFileQuery query);
// Stands a catalog in for the desktop's printers, for the whole program (tests
// print into PDF files); nil puts the desktop's back. Not owned.
void SetSystemPrinters(const TPrinterCatalog* printers);
