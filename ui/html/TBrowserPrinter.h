#pragma once

#include <QDateTime>
#include <QString>
#include <array>

class QPainter;
class QPrinter;
class QRectF;
class QTextDocument;

// Prints a page of the browser with a header and a footer written in the
// browser's page-setup codes: "&w" the title, "&u" the address, "&d" and "&D"
// the short and long date, "&t" and "&T" the time, "&p" the page number, "&P"
// the page count, "&&" an ampersand; "&b" moves what follows to the centre,
// a second "&b" to the right edge. An empty header or footer prints nothing.
class TBrowserPrinter
{
public:
    struct TPageTexts
    {
        QString Title;
        QString Url;
        QDateTime Time;
    };
    // The left, centre and right parts of a header or footer.
    using TLineParts = std::array<QString, 3>;

    TBrowserPrinter(QString header, QString footer, TPageTexts texts);

    // Raises EPureError when the printer cannot be opened.
    void Print(const QTextDocument& document, QPrinter& printer) const;

    static TLineParts ExpandPageSetupCodes(const QString& text, int page, int pageCount, const TPageTexts& texts);

private:
    void PaintLine(QPainter& painter, const QRectF& band, const QString& text, int page, int pageCount) const;

    QString FHeader;
    QString FFooter;
    TPageTexts FTexts;
};
