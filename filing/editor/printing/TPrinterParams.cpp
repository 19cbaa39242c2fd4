/*
 * Translates between a QPrinter's state and the plain numbers and paper names its callers use.
 * Setters write straight into the referenced printer, with no later step to apply them, while the
 * capabilities are a snapshot taken at construction. Paper names are looked up only in that
 * snapshot.
 */
#include "filing/editor/printing/TPrinterParams.h"

#include <QPrinter>

TPrinterParams::TPrinterParams(QPrinter& printer, TPrinterCapabilities capabilities)
    : FPrinter(printer), FCapabilities(std::move(capabilities))
{
    if (!printer.isValid())
        Fail(QStringLiteral("Can not retrieve DevModeHandle."));
}

void TPrinterParams::Fail(const QString& message)
{
    throw EPrinterParamsError(QStringLiteral("TPrinterParams: ") + message);
}

bool TPrinterParams::SupportsDuplex() const
{
    return FCapabilities.Duplex;
}

bool TPrinterParams::SupportsOrientation() const
{
    return FPrinter.isValid();
}

int TPrinterParams::GetDuplex() const
{
    switch (FPrinter.duplex()) {
    case QPrinter::DuplexLongSide:
    // Automatic duplex reads as 2, so writing the value back fixes it to the long edge.
    case QPrinter::DuplexAuto:
        return 2;
    case QPrinter::DuplexShortSide:
        return 3;
    case QPrinter::DuplexNone:
        break;
    }
    return 1;
}

void TPrinterParams::SetDuplex(int value)
{
    // Values other than 2 and 3 mean one-sided. The capabilities are not consulted, so callers ask
    // SupportsDuplex themselves.
    FPrinter.setDuplex(value == 2   ? QPrinter::DuplexLongSide
                       : value == 3 ? QPrinter::DuplexShortSide
                                    : QPrinter::DuplexNone);
}

void TPrinterParams::SetOrientation(QPageLayout::Orientation orientation)
{
    FPrinter.setPageOrientation(orientation);
}

const QPageSize* TPrinterParams::FindPaper(const QString& name) const
{
    for (const QPageSize& size : FCapabilities.PageSizes)
        if (size.name().compare(name, Qt::CaseInsensitive) == 0)
            return &size;
    return nullptr;
}

QString TPrinterParams::GetPaperName() const
{
    const QPageSize current = FPrinter.pageLayout().pageSize();
    for (const QPageSize& size : FCapabilities.PageSizes)
        if (size.isEquivalentTo(current))
            return size.name();
    return {};
}

void TPrinterParams::SetPaperName(const QString& name)
{
    const QPageSize* paper = FindPaper(name);
    // Raised before the printer is touched, so it keeps its former paper.
    if (!paper)
        Fail(QStringLiteral("Printer do not support paper format \"%1\".").arg(name));
    FPrinter.setPageSize(*paper);
}

QStringList TPrinterParams::PaperNames() const
{
    QStringList names;
    for (const QPageSize& size : FCapabilities.PageSizes)
        names.append(size.name());
    return names;
}
