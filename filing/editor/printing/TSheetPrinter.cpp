/*
 * Draws one sheet of a form for each Print call. The location's page class selects a cached form
 * page, the page is loaded with the location if it shows another instance, and the first step of
 * the page path selects the sheet. SheetGeometry then fits that sheet to the printer page and a
 * new drawer paints it.
 */
#include "filing/editor/printing/TSheetPrinter.h"

#include "formengine/BlankPageClasses.h"
#include "formengine/widgets/TBlankCanvasDrawer.h"

#include <QPainter>

TSheetGeometry SheetGeometry(TPageFormat format, QSize sheet, QSize page)
{
    TSheetGeometry geometry;
    geometry.Source.Width = sheet.width();
    geometry.Source.Height = sheet.height();
    geometry.Target.Width = page.width();
    geometry.Target.Device = TBlankDevice::Printer;
    // An A5 sheet is never turned, whatever its proportions: on a page 6800 units high it gets a
    // target height of 3400.
    if (format == TPageFormat::pfA5) {
        geometry.Target.Height = page.height() / 2;
    } else {
        geometry.Target.Height = page.height();
        // A sheet of 1000 by 700 is turned, one of 700 by 1000 is not; a square one is turned too.
        geometry.Source.Rotation = sheet.width() >= sheet.height() ? 270 : 0;
    }
    return geometry;
}

TBlankPage* FindSheet(TBlank& page, YLocation* location)
{
    // Only the part before the first slash counts: "A/B/C" gives "A".
    const QString step = location->GetPagePath().GetText().section(u'/', 0, 0);
    if (step.isEmpty())
        return nullptr;
    TBlankBox& box = page.Box();
    // Also nil when the step leads to a control that is not a paper page.
    return qobject_cast<TBlankPage*>(box.FindControlByLocationPath(&box, step));
}

TSheetPrinter::TSheetPrinter(QPainter& painter, QSize page, const TBlankLayerAdapter& layers)
    : FPainter(painter), FPage(page), FLayers(layers)
{
}

TSheetPrinter::~TSheetPrinter() = default;

TBlank& TSheetPrinter::PageOf(YLocation* location)
{
    const TPureObjectClass* pageClass = location->GetPageClass();
    if (!pageClass)
        throw EPureError(QStringLiteral("The place %1 has no form page to print.").arg(location->GetFullPath().GetText()));
    for (const TBuiltPage& built : FPages)
        if (built.PageClass == pageClass)
            return *built.Page;
    PureRef<TBlank> page = CreateBlank(pageClass);
    page->SetEditMode(false);
    FPages.push_back({pageClass, page});
    // The reference is to the page itself, not to the vector's element, so it stays good when
    // FPages grows.
    return *page;
}

void TSheetPrinter::Print(YLocation* location)
{
    TBlank& page = PageOf(location);
    // A newly built page has no location yet. Further sheets of the same instance skip the
    // loading.
    if (!page.CurrentLocation() || !page.CurrentLocation()->IsSamePage(location))
        page.ShowLocation(location);
    TBlankPage* sheet = FindSheet(page, location);
    if (!sheet)
        throw EPureError(QStringLiteral("The place %1 names no sheet of its form page.")
                             .arg(location->GetFullPath().GetText()));
    const TSheetGeometry geometry = SheetGeometry(sheet->Format(), QSize(sheet->Width(), sheet->Height()), FPage);
    // A drawer per sheet: its tools are scaled when applied, and sheets differ in size.
    TBlankCanvasDrawer drawer(FPainter);
    drawer.Source = geometry.Source;
    drawer.Target = geometry.Target;
    drawer.LayerAdapter = FLayers;
    sheet->PrintTo(drawer);
}
