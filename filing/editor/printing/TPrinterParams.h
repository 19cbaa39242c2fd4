#pragma once

#include "filing/editor/printing/TPrinterCatalog.h"
#include "foundation/object/Exception.h"

#include <QPageLayout>

class QPrinter;

// "TPrinterParams: " and what failed.
PURE_EXCEPTION(EPrinterParamsError, Exception)

// The driver's settings of a printer that the print dialog presets and the
// print manager sets: two-sided printing, orientation and the paper by name.
// Made for one query and dropped at once.
class TPrinterParams
{
public:
    // What the catalog tells of the printer. Raises EPrinterParamsError when
    // the printer has no valid settings.
    TPrinterParams(QPrinter& printer, TPrinterCapabilities capabilities);

    bool SupportsDuplex() const;
    bool SupportsOrientation() const;
    // 1 one-sided, 2 two-sided along the long edge, 3 along the short one.
    int GetDuplex() const;
    void SetDuplex(int value);
    void SetOrientation(QPageLayout::Orientation orientation);
    // The printer's name of its current paper; empty when it is none of its papers.
    QString GetPaperName() const;
    // Raises EPrinterParamsError for a paper the printer does not know.
    void SetPaperName(const QString& name);
    // The names of the printer's papers.
    QStringList PaperNames() const;

private:
    [[noreturn]] static void Fail(const QString& message);
    const QPageSize* FindPaper(const QString& name) const;

    QPrinter& FPrinter;
    TPrinterCapabilities FCapabilities;
};
