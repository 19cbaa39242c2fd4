/*
 * Splits a raw message into code, field paths and remaining text, and renders the result as HTML.
 * Parsing works from the front and each step cuts off what it took, so the order matters: the
 * digits are found only once the prefix is gone. ToHtml reads the parsed members and escapes them
 * itself, so they must hold plain text, not HTML.
 */
#include "channels/cssz/TCsszErrorMessage.h"

#include "foundation/system/VexCommon.h"

namespace {

bool IsQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// The first group that opens a field path, and the offset of its "/" from it.
qsizetype FindFieldGroup(const QString& text, qsizetype& pathOffset)
{
    // Brackets that open no path, such as "(viz)", are passed over and stay in the text.
    for (qsizetype open = text.indexOf(u'('); open >= 0; open = text.indexOf(u'(', open + 1)) {
        if (text.mid(open + 1, 1) == u"/") {
            pathOffset = 1;
            return open;
        }
        if (text.mid(open + 1, 2) == u"'/") {
            pathOffset = 2;
            return open;
        }
    }
    return -1;
}

} // namespace

int CsszErrorNumber(const QString& text)
{
    bool ok = false;
    // A number too large for an int also ends as NullInteger.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : NullInteger;
}

TCsszErrorMessage ParseCsszErrorMessage(const QString& text, const QStringList& prefixes)
{
    TCsszErrorMessage message;
    QString rest = text.trimmed();
    // The first match ends the search, so a longer prefix must stand before a shorter one that it
    // begins with.
    for (const QString& prefix : prefixes)
        if (rest.startsWith(prefix, Qt::CaseInsensitive)) {
            rest = rest.mid(prefix.size()).trimmed();
            break;
        }
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits] >= u'0' && rest[digits] <= u'9')
        ++digits;
    // "12 - Text" gives the code 12 and leaves "Text"; without leading digits the code stays
    // NullInteger.
    if (digits > 0) {
        message.Code = CsszErrorNumber(rest.left(digits));
        qsizetype next = digits;
        while (next < rest.size() && (rest[next] == u' ' || rest[next] == u'-'))
            ++next;
        rest = rest.mid(next);
    }
    qsizetype pathOffset = 0;
    // In "Chybí (/a/b) zde" the group opens at 6 and closes at 11: the path is "/a/b", and 7
    // characters go, the space after the bracket included, leaving "Chybí zde". A group never
    // closed runs to the end of the text. Each round removes at least its own bracket, so the loop
    // ends.
    for (qsizetype open = FindFieldGroup(rest, pathOffset); open >= 0; open = FindFieldGroup(rest, pathOffset)) {
        const qsizetype close = rest.indexOf(u')', open);
        const qsizetype end = close < 0 ? rest.size() : close;
        QString path = rest.mid(open + pathOffset, end - open - pathOffset);
        if (pathOffset == 2 && path.endsWith(u'\''))
            path.chop(1);
        AppendDelimited(message.FieldName, QStringLiteral(", "), path.trimmed());
        rest.remove(open, end + 2 - open);
    }
    message.Text = rest;
    return message;
}

QString TCsszErrorMessage::ToHtml(const QString& messageClass, const QString& detailsClass) const
{
    const QString open = QStringLiteral("<span class=\"%1\">").arg(messageClass.toHtmlEscaped());
    QString html;
    QChar quote;
    qsizetype closing = -1;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (i == closing) {
            html += QStringLiteral("</span>");
            quote = QChar();
            closing = -1;
        } else if (IsQuote(c) && c != quote) {
            const qsizetype match = Text.indexOf(c, i + 1);
            // At least two characters must lie between the quotes: "ab" has its match at i + 3 and
            // becomes a span without its quotes, while for "a" or a lone apostrophe the quote is
            // printed as it stands.
            if (match >= i + 3) {
                // A pair of the other quote kind starting inside an open span ends that span
                // first, so spans never nest.
                if (closing >= 0)
                    html += QStringLiteral("</span>");
                html += open;
                quote = c;
                closing = match;
            } else {
                html += QString(c).toHtmlEscaped();
            }
        } else {
            html += QString(c).toHtmlEscaped();
        }
    }
    if (closing >= 0)
        html += QStringLiteral("</span>");
    QString details;
    if (Code != NullInteger)
        details = QStringLiteral("kód: %1").arg(Code);
    if (!FieldName.isEmpty())
        AppendDelimited(details, QStringLiteral(", "), QStringLiteral("údaj: ") + FieldName.toHtmlEscaped());
    // Both values go in with one arg call, so a "%1" inside the field name is not taken for a
    // placeholder.
    if (!details.isEmpty())
        html += QStringLiteral(" <span class=\"%1\">(%2)</span>").arg(detailsClass.toHtmlEscaped(), details);
    return html;
}
