#pragma once

#include "filing/editor/printing/TPrinterCatalog.h"
#include "filing/offices/YProgress.h"

#include <QImage>
#include <QPrinter>
#include <QStringList>

// Two printers of which the first is the default and prints on both sides;
// every print goes into one PDF file, and the catalog keeps the names of the
// printers it was asked to select.
class TTestPrinters : public TPrinterCatalog
{
public:
    explicit TTestPrinters(QString pdfFile) : FPdfFile(std::move(pdfFile)) {}

    QStringList Names{QStringLiteral("Kancelář"), QStringLiteral("Sklad")};
    QString Default = QStringLiteral("Kancelář");
    QStringList DuplexPrinters{QStringLiteral("Kancelář")};
    mutable QStringList Selected;

    QStringList PrinterNames() const override { return Names; }
    QString DefaultPrinterName() const override { return Default; }
    TPrinterCapabilities Capabilities(const QString& printerName) const override
    {
        return {DuplexPrinters.contains(printerName), {QPageSize(QPageSize::A4), QPageSize(QPageSize::A5)}};
    }
    void Select(QPrinter& printer, const QString& printerName) const override
    {
        Selected.append(printerName);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(FPdfFile);
    }

private:
    QString FPdfFile;
};

// Keeps the steps and the progress it is told; raises EAbort at a position
// when asked to.
class TRecordingProgress : public TPureObject, public virtual YProgress
{
    PURE_CLASS(TRecordingProgress, TPureObject, YProgress)
public:
    QStringList Texts;
    int Maximum = 0;
    int AbortAt = -1;

    void StepBegin(const QString& text) override { Texts.append(QStringLiteral("begin ") + text); }
    void Progress(const QString& text, int maximum, int position, bool mayAbort) override
    {
        Texts.append(text);
        Maximum = maximum;
        if (mayAbort && position == AbortAt)
            throw EAbort(QStringLiteral("Aborted"));
    }
    void StepEnd(const QString& text) override { Texts.append(QStringLiteral("end ") + text); }
};
