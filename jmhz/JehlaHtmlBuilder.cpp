/*
 * Builds a page by appending pieces to one string, FHtml. The Add methods that take a text first
 * bring it into the wanted mode with JehlaTextInMode, and those with a text format fill that
 * format before the escaping, so its arguments are escaped as well. Page formats themselves go in
 * as markup, through AppendSubstituted or, when that declines, through PureFormat.
 */
#include "jmhz/JehlaHtmlBuilder.h"

#include "foundation/system/VexCommon.h"

#include <QFile>

QString JehlaTextInMode(const QString& text, TJehlaTextMode mode)
{
    switch (mode) {
    case TJehlaTextMode::Raw:
        return text;
    case TJehlaTextMode::Escaped:
        return HtmlEscape(text);
    case TJehlaTextMode::Unbroken:
        // Escaping comes first, else the ampersand of the inserted entity would be escaped too. "A
        // & B" becomes "A&nbsp;&amp;&nbsp;B".
        return HtmlEscape(text).replace(u' ', QStringLiteral("&nbsp;"));
    }
    return text;
}

namespace {

// The page formats hold one "%s" and perhaps "%%": they are filled straight
// into the page without a formatting run, which a page of a large report
// would call thousands of times. False, with the page unchanged, for any
// other format.
bool AppendSubstituted(QString& html, const QString& format, const QString& text)
{
    // Remembered so that a format found unsuitable halfway can be taken back from the page.
    const qsizetype start = html.size();
    bool filled = false;
    qsizetype copied = 0;
    for (qsizetype i = format.indexOf(u'%'); i >= 0; i = format.indexOf(u'%', copied)) {
        // A percent sign at the very end gives a null character here and so ends in the refusing
        // branch.
        const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
        html += QStringView(format).mid(copied, i - copied);
        if (next == u'%') {
            html += u'%';
        } else if (next == u's' && !filled) {
            // The text is appended without being scanned, so a percent sign inside it stays as it
            // is. "<b>%s</b> 5%%" with "10%" gives "<b>10%</b> 5%".
            html += text;
            filled = true;
        } else {
            html.truncate(start);
            return false;
        }
        copied = i + 2;
    }
    html += QStringView(format).mid(copied);
    // A format without "%s" is refused as well and its copied part removed, or AddWithMode would
    // append it twice.
    if (!filled)
        html.truncate(start);
    return filled;
}

} // namespace

void TJehlaHtmlBuilder::Add(const QString& html)
{
    FHtml += html;
}

void TJehlaHtmlBuilder::AddText(const QString& format, const QString& text)
{
    AddWithMode(format, TJehlaTextMode::Escaped, text);
}

void TJehlaHtmlBuilder::AddTextFormat(const QString& format, const QString& textFormat, TJehlaFormatArgs args)
{
    AddWithMode(format, TJehlaTextMode::Escaped, PureFormat(textFormat, args));
}

void TJehlaHtmlBuilder::AddValue(TJehlaTextMode mode, const QString& text)
{
    FHtml += JehlaTextInMode(text, mode);
}

void TJehlaHtmlBuilder::AddValueFormat(TJehlaTextMode mode, const QString& textFormat, TJehlaFormatArgs args)
{
    AddValue(mode, PureFormat(textFormat, args));
}

void TJehlaHtmlBuilder::AddWithMode(const QString& format, TJehlaTextMode mode, const QString& text)
{
    const QString value = JehlaTextInMode(text, mode);
    if (!AppendSubstituted(FHtml, format, value))
        FHtml += PureFormat(format, {value});
}

void TJehlaHtmlBuilder::AddFormatWithMode(const QString& format, TJehlaTextMode mode, TJehlaFormatArgs args,
                                          const QString& textFormat)
{
    AddWithMode(format, mode, PureFormat(textFormat, args));
}

void TJehlaHtmlBuilder::AddHead(const QString& title)
{
    Add(QStringLiteral("<head>"));
    Add(QStringLiteral("<meta http-equiv=\"Content-Language\" content=\"cs\">"));
    Add(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\">"));
    if (!title.isEmpty())
        AddText(QStringLiteral("<title>%s</title>"), title);
    Add(QStringLiteral("</head>"));
    Add(QStringLiteral("<style type=\"text/css\"><!--"));
    QFile style(QStringLiteral(":/FILE/") + FStyleResource);
    if (style.open(QIODevice::ReadOnly))
        Add(QString::fromUtf8(style.readAll()));
    Add(QStringLiteral("--></style>"));
}
