/*
 * Turns colours into text and back, with the two special values written by name and tested first.
 */
#include "formengine/drawing/BlankDrawingMisc.h"

#include <cctype>

QString ColorToText(TColor color)
{
    if (color == clNone)
        return QStringLiteral("clNone");
    if (color == clDefault)
        return QStringLiteral("clDefault");
    // Masking keeps 24 bits, which would turn clNone into #FFFFFF. RgbColor(13, 121, 241) gives
    // "#0D79F1".
    return u'#' + QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

bool ColorFromText(const QString& text, TColor& color)
{
    if (text == u"clNone") {
        color = clNone;
        return true;
    }
    if (text == u"clDefault") {
        color = clDefault;
        return true;
    }
    // On a false return color keeps its old value.
    if (text.size() != 7 || text[0] != u'#')
        return false;
    for (qsizetype i = 1; i < text.size(); ++i)
        if (!isxdigit(text[i].toLatin1()))
            return false;
    color = text.mid(1).toUInt(nullptr, 16);
    return true;
}
