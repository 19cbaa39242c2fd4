/*
 * Prints a laid-out text document page by page, with a header and a footer line around the body.
 * Print copies the document, fits the copy between two bands and draws the requested pages from
 * it. For both lines of a page, the page-setup codes are expanded into left, centre and right
 * parts and painted into the band.
 */
#include "ui/html/TBrowserPrinter.h"

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

TBrowserPrinter::TBrowserPrinter(QString header, QString footer, TPageTexts texts)
    : FHeader(std::move(header)), FFooter(std::move(footer)), FTexts(std::move(texts))
{
}

void TBrowserPrinter::Print(const QTextDocument& document, QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw EPureError(PureFormat(QStringLiteral("Na tiskárně „%s“ nelze zahájit tisk."), printer.printerName()));

    // The copy is laid out for the printer, so the screen's page keeps its layout.
    std::unique_ptr<QTextDocument> copy(document.clone());
    // Set before the page size, so that fonts are measured at the printer's resolution and the
    // page count matches what is drawn.
    copy->documentLayout()->setPaintDevice(&printer);
    const QFont font(document.defaultFont(), &printer);
    painter.setFont(font);
    // Two text lines are kept free at the top and at the bottom. With a line spacing of 100 and a
    // page height of 7000 the body is 6600 high.
    const qreal band = QFontMetricsF(font, &printer).lineSpacing() * 2;
    const QRectF body(0, band, printer.width(), printer.height() - 2 * band);
    copy->setPageSize(body.size());

    const int pageCount = copy->pageCount();
    // A from or to page of 0 means no limit. The last page is cut to the page count; a first page
    // beyond it leaves the loop without a pass.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), pageCount) : pageCount;
    for (int page = from; page <= to; ++page) {
        // Beginning to paint has already opened the first sheet, so a new one is needed only
        // between pages.
        if (page > from)
            printer.newPage();
        painter.save();
        // The document is one tall strip. With a body height of 6600, page 3 starts at 13200 and
        // is moved up by that much, to just under the header.
        painter.translate(body.left(), body.top() - (page - 1) * body.height());
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        // Set after the shift, hence in the document's coordinates. It keeps neighbouring pages
        // out of the header and footer bands.
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&painter, context);
        // The bands are placed in page coordinates, so the shift and the clip must be gone first.
        painter.restore();
        PaintLine(painter, QRectF(0, 0, body.width(), band), FHeader, page, pageCount);
        PaintLine(painter, QRectF(0, body.bottom(), body.width(), band), FFooter, page, pageCount);
    }
}

void TBrowserPrinter::PaintLine(QPainter& painter, const QRectF& band, const QString& text, int page,
                                int pageCount) const
{
    const TLineParts parts = ExpandPageSetupCodes(text, page, pageCount, FTexts);
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // The three parts share the whole band and differ in alignment only, so long ones can overlap.
    for (std::size_t i = 0; i < parts.size(); ++i)
        painter.drawText(band, int(alignments[i] | Qt::AlignVCenter), parts[i]);
}

TBrowserPrinter::TLineParts TBrowserPrinter::ExpandPageSetupCodes(const QString& text, int page, int pageCount,
                                                                  const TPageTexts& texts)
{
    const QLocale locale;
    TLineParts parts;
    std::size_t part = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone "&" at the very end has no code after it and is printed as it is.
        if (text[i] != u'&' || i + 1 == text.size()) {
            parts[part] += text[i];
            continue;
        }
        const QChar code = text[++i];
        switch (code.unicode()) {
        case u'w':
            parts[part] += texts.Title;
            break;
        case u'u':
            parts[part] += texts.Url;
            break;
        case u'd':
            parts[part] += locale.toString(texts.Time.date(), QLocale::ShortFormat);
            break;
        case u'D':
            parts[part] += locale.toString(texts.Time.date(), QLocale::LongFormat);
            break;
        case u't':
            parts[part] += locale.toString(texts.Time.time(), QLocale::ShortFormat);
            break;
        case u'T':
            parts[part] += texts.Time.time().toString(QStringLiteral("HH:mm:ss"));
            break;
        case u'p':
            parts[part] += QString::number(page);
            break;
        case u'P':
            parts[part] += QString::number(pageCount);
            break;
        case u'b':
            // Stops at the right part: a third "&b" changes nothing.
            part = std::min<std::size_t>(part + 1, parts.size() - 1);
            break;
        default:
            // "&&" and codes this printer does not know stand for themselves.
            if (code != u'&')
                parts[part] += u'&';
            parts[part] += code;
            break;
        }
    }
    return parts;
}
