#pragma once

#include "filing/document/TLocation.h"
#include "formengine/TBlank.h"
#include "formengine/TBlankContainer.h"
#include "formengine/drawing/TBlankDrawer.h"

#include <QSize>
#include <vector>

class QPainter;

// The drawer's geometry of a sheet on a printer page: the sheet scaled to
// the page's width, an A5 sheet onto the upper half of the page, a sheet at
// least as wide as high turned by 270 degrees onto the whole page.
struct TSheetGeometry
{
    TBlankDrawerSource Source;
    TBlankDrawerTarget Target;
};
TSheetGeometry SheetGeometry(TPageFormat format, QSize sheet, QSize page);

// Prints the sheets of form pages onto the pages of a print job. A form page
// is built once per page class and loaded again only for a location on
// another of its instances; the pages live as long as the printer.
class TSheetPrinter
{
public:
    // The painter is not owned; page is its printable area in device units.
    TSheetPrinter(QPainter& painter, QSize page, const TBlankLayerAdapter& layers);
    ~TSheetPrinter();
    TSheetPrinter(const TSheetPrinter&) = delete;
    TSheetPrinter& operator=(const TSheetPrinter&) = delete;

    // Draws the location's sheet onto the current page. Raises EPureError
    // when the location names no sheet of its page.
    void Print(YLocation* location);

private:
    TBlank& PageOf(YLocation* location);

    QPainter& FPainter;
    QSize FPage;
    TBlankLayerAdapter FLayers;
    struct TBuiltPage
    {
        const TPureObjectClass* PageClass;
        PureRef<TBlank> Page;
    };
    std::vector<TBuiltPage> FPages;
};

// The paper page of a form page that the first step of the location's page
// path names; nil when there is none.
TBlankPage* FindSheet(TBlank& page, YLocation* location);
