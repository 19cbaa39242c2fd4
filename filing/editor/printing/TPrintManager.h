#pragma once

#include "filing/document/TLocationList.h"
#include "filing/editor/printing/PrintChoices.h"
#include "filing/editor/printing/TPrinterCatalog.h"
#include "filing/offices/YProgress.h"
#include "foundation/xml/TXmlDocument.h"

class QPainter;
class QPrinter;
class TSheetPrinter;

// The choices of one print of a form: the sheets, the printer, colours,
// sides and copies. It keeps the printer, colours and sides in the settings
// ("PrintManagerSetup") and prints the sheets, each form as a group whose
// copies follow one another.
class TPrintManager
{
public:
    explicit TPrintManager(const TPrinterCatalog& printers = SystemPrinters());

    // The sheets in order; an empty location ends the sheets of one form.
    PureRef<YLocationList> Locations;
    // Empty: the desktop's default printer.
    QString PrinterName;
    TColorCorrection ColorCorrection = TColorCorrection::Original;
    TPrintMode PrintMode = TPrintMode::Simplex;
    int Copies = 1;

    const TPrinterCatalog& Printers() const { return FPrinters; }

    void Reset();
    // Reset, then the element "PrintManagerSetup" below the parent when there
    // is one; a value of an unknown name raises EConvertError.
    void LoadSetup(const TXmlNode& parent);
    void SaveSetup(const TXmlNode& parent) const;
    // Points the printer at the chosen printer (the default one when that is
    // gone) and prints. An error aborts the print job and is raised again; so
    // is an abort of the progress (EAbort).
    void Print(QPrinter& printer, YProgress& progress);

private:
    void InitPrinter(QPrinter& printer, const QString& printerName, YProgress& progress);
    void PrintJob(QPrinter& printer, QPainter& painter, YProgress& progress);
    void PrintGroup(const std::vector<PureRef<YLocation>>& group);

    const TPrinterCatalog& FPrinters;
    // The job's state while it prints.
    struct TJob;
    TJob* FJob = nullptr;
};
