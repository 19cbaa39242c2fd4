/*
 * Shows a single line of plain text and shortens it when it is wider than the label. At each paint
 * ShownText passes the text, symbol and separators to LimitText, which cuts the end or, given
 * separators, drops parts behind the first one. Rich, Markdown and word-wrapped text and pixmaps
 * are left to QLabel. The width measure comes in as a function, so the cutting itself needs no
 * widget.
 */
#include "ui/controls/TPerfectLabel.h"

#include "ui/theme/TSystemColors.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace {

// Drops the last character, never half of a surrogate pair.
void ChopCharacter(QString& text)
{
    const bool pair = text.size() >= 2 && text.back().isLowSurrogate() && text.at(text.size() - 2).isHighSurrogate();
    text.chop(pair ? 2 : 1);
}

// Takes separators as a set of single characters, not as one string to look for.
qsizetype FirstSeparator(const QString& text, const QString& separators)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (separators.contains(text.at(i)))
            return i;
    return -1;
}

} // namespace

TPerfectLabel::TPerfectLabel(QWidget* parent) : QLabel(parent)
{
}

void TPerfectLabel::SetLimitedTextSymbol(const QString& symbol)
{
    FLimitedTextSymbol = symbol;
    update();
}

void TPerfectLabel::SetLimitedTextSeparators(const QString& separators)
{
    FLimitedTextSeparators = separators;
    update();
}

QString TPerfectLabel::LimitText(const QString& text, const QString& symbol, const QString& separators, int width,
                                 const TTextWidth& textWidth)
{
    if (textWidth(text) <= width)
        return text;
    if (separators.isEmpty())
        return TruncateEnd(text, symbol, width, textWidth);
    return TruncateMiddle(text, symbol, separators, width, textWidth);
}

QString TPerfectLabel::TruncateEnd(const QString& text, const QString& symbol, int width, const TTextWidth& textWidth)
{
    const int symbolWidth = textWidth(symbol);
    QString result = text;
    while (!result.isEmpty() && textWidth(result) + symbolWidth > width)
        ChopCharacter(result);
    // If not even the symbol fits, it is returned alone and is wider than width.
    return result + symbol;
}

QString TPerfectLabel::TruncateMiddle(const QString& text, const QString& symbol, const QString& separators,
                                      int width, const TTextWidth& textWidth)
{
    const qsizetype separator = FirstSeparator(text, separators);
    // Without a separator the head is the whole text, already too wide, so the check below turns
    // to TruncateEnd.
    const qsizetype headLength = separator < 0 ? text.size() : separator + 1;
    const QString head = text.left(headLength);
    const int fixedWidth = textWidth(head) + textWidth(symbol);
    if (width < fixedWidth)
        return TruncateEnd(text, symbol, width, textWidth);
    QString tail = text.mid(headLength);
    // At one unit a character, "a/bb/cc/d.txt" with symbol "..." and width 12 keeps head "a/". The
    // tail shrinks to "/cc/d.txt", then "/d.txt", giving "a/.../d.txt".
    while (!tail.isEmpty() && textWidth(tail) + fixedWidth > width) {
        // Without this the search would find the same separator at 0 again, remove nothing and
        // never end.
        if (separators.contains(tail.front()))
            tail.remove(0, 1);
        const qsizetype next = FirstSeparator(tail, separators);
        // With no separator left, or only one at the very end, the tail goes entirely.
        if (next >= 0 && next < tail.size() - 1)
            tail.remove(0, next);
        else
            tail.clear();
    }
    return head + symbol + tail;
}

bool TPerfectLabel::Limits() const
{
    return !wordWrap() && !Qt::mightBeRichText(text()) && textFormat() != Qt::RichText &&
           textFormat() != Qt::MarkdownText;
}

QString TPerfectLabel::ShownText() const
{
    if (!Limits())
        return text();
    const QFontMetrics metrics = fontMetrics();
    return LimitText(text(), FLimitedTextSymbol, FLimitedTextSeparators, contentsRect().width(),
                     [&metrics](const QString& part) { return metrics.horizontalAdvance(part); });
}

QSize TPerfectLabel::minimumSizeHint() const
{
    if (!Limits())
        return QLabel::minimumSizeHint();
    // The label shortens its text, so a layout may give it less than the text
    // needs.
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(FLimitedTextSymbol) + margins.left() + margins.right(),
            QLabel::minimumSizeHint().height()};
}

void TPerfectLabel::paintEvent(QPaintEvent* event)
{
    if (!Limits() || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    // Mirrors left and right alignment in a right-to-left layout.
    const int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) |
                      Qt::TextSingleLine;
    const QString shown = ShownText();
    if (isEnabled()) {
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(area, flags, shown);
        return;
    }
    // The embossed look of disabled text.
    painter.setPen(SystemColor(TSystemColor::BtnHighlight, palette()));
    // The highlight goes first, one pixel down and right, so that the shadow text over it stays
    // whole.
    painter.drawText(area.translated(1, 1), flags, shown);
    painter.setPen(SystemColor(TSystemColor::BtnShadow, palette()));
    painter.drawText(area, flags, shown);
}
