#include "filing/editor/printing/TPrinterCatalog.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

class TSystemPrinters : public TPrinterCatalog
{
public:
    QStringList PrinterNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QString DefaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }

    TPrinterCapabilities Capabilities(const QString& printerName) const override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        TPrinterCapabilities result;
        const QList<QPrinter::DuplexMode> modes = info.supportedDuplexModes();
        result.Duplex = modes.contains(QPrinter::DuplexLongSide) || modes.contains(QPrinter::DuplexShortSide);
        result.PageSizes = info.supportedPageSizes();
        return result;
    }

    void Select(QPrinter& printer, const QString& printerName) const override
    {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
    }
};

} // namespace

QString TPrinterCatalog::Resolve(const QString& printerName) const
{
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
