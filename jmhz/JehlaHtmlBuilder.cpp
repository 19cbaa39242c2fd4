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
        return HtmlEscape(text).replace(u' ', QStringLiteral("&nbsp;"));
    }
    return text;
}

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
    FHtml += PureFormat(format, {JehlaTextInMode(text, mode)});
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
