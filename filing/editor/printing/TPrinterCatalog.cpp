#include "filing/editor/printing/TPrinterCatalog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

class TSystemPrinters : public TPrinterCatalog
{
public:
    QStringList PrinterNames() const override { return QPrinterInfo::availablePrinterNames() << PdfFilePrinterName(); }

    QString DefaultPrinterName() const override
    {
        const QString name = QPrinterInfo::defaultPrinterName();
        // Not empty even on a desktop without printers, so Resolve has a name to fall back on
        // here.
        return name.isEmpty() ? PdfFilePrinterName() : name;
    }

    TPrinterCapabilities Capabilities(const QString& printerName) const override
    {
        TPrinterCapabilities result;
        // Duplex keeps its default false here, and the papers are a fixed list because no driver
        // can be asked.
        if (printerName == PdfFilePrinterName()) {
            result.PageSizes = {QPageSize(QPageSize::A4), QPageSize(QPageSize::A3), QPageSize(QPageSize::A5),
                                QPageSize(QPageSize::Letter)};
            return result;
        }
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        const QList<QPrinter::DuplexMode> modes = info.supportedDuplexModes();
        // Either binding edge is enough. A driver that reports only DuplexAuto counts as
        // one-sided.
        result.Duplex = modes.contains(QPrinter::DuplexLongSide) || modes.contains(QPrinter::DuplexShortSide);
        result.PageSizes = info.supportedPageSizes();
        return result;
    }

    void Select(QPrinter& printer, const QString& printerName) const override
    {
        if (printerName == PdfFilePrinterName()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString());
            return;
        }
        // The same QPrinter may have been set to PDF by an earlier choice, so it returns to the
        // native format before it gets the name.
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
    }
};

TPdfFileQuery& PdfFileQuery()
{
    static TPdfFileQuery query;
    return query;
}

} // namespace

QString TPrinterCatalog::Resolve(const QString& printerName) const
{
    // With "OFFICE-2" in the catalog, "office-2" gives "OFFICE-2". The first match wins.
    if (!printerName.isEmpty())
        for (const QString& name : PrinterNames())
            if (name.compare(printerName, Qt::CaseInsensitive) == 0)
                return name;
    return DefaultPrinterName();
}

namespace {

const TPrinterCatalog* gStandIn = nullptr;

} // namespace

const TPrinterCatalog& SystemPrinters()
{
    static const TSystemPrinters printers;
    return gStandIn ? *gStandIn : printers;
}

void SetSystemPrinters(const TPrinterCatalog* printers)
{
    gStandIn = printers;
}

QString PdfFilePrinterName()
{
    // Serves as caption and as key: this file compares it exactly, so other spellings must pass
    // through Resolve first.
    return QStringLiteral("Tisk do souboru PDF");
}

QString AskPdfFileName(const QString& documentName)
{
    QString name = documentName;
    // These characters are not allowed in Windows file names: "a/b:c" is proposed as "a_b_c.pdf",
    // an empty name as "Tisk.pdf".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString proposed = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                 .filePath((name.isEmpty() ? QStringLiteral("Tisk") : name) + QStringLiteral(".pdf"));
    if (const TPdfFileQuery& query = PdfFileQuery())
        return query(proposed);
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Tisk do souboru PDF"), proposed,
                                        QStringLiteral("Dokument PDF (*.pdf)"));
}

void SetPdfFileQuery(TPdfFileQuery query)
{
    PdfFileQuery() = std::move(query);
}
