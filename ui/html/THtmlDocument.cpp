/*
 * Turns a small HTML-like markup into formatted lines, paints them and finds the link under a
 * point. SetMarkup has a parser cut the text into a flat list of items, each carrying the style in
 * force at its place. Layout then breaks that list into lines of positioned runs for one width and
 * keeps them until the width, the markup or a picture with an alternative changes. Paint and
 * HitTest read those lines, so Layout must run before them. Line and run positions are relative to
 * the top left corner of the rectangle the caller passes.
 */
#include "ui/html/THtmlDocument.h"

#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"
#include "ui/html/THtmlPicture.h"
#include "ui/html/TPictureContainer.h"
#include "ui/theme/TImageList.h"
#include "ui/theme/TSystemColors.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Pixels per list level, and also the room one bullet takes.
constexpr int ListIndent = 12;
constexpr int GradientBands = 64;
constexpr int SmallIconSize = 16;
constexpr int LargeIconSize = 32;

// Numbers in markup are pixels, points or degrees; larger ones are cut to
// this, so that no sum of the layout can overflow.
constexpr int MarkupNumberLimit = 10000;

// Measuring, eliding and painting share these flags, or the boxes would not fit the text. With the
// mnemonic flag "&&" shows as one "&" and a single "&" is not shown itself.
const int TextFlags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextExpandTabs;

int LineHeightOf(const QFont& font)
{
    return QFontMetrics(font).height();
}

int TextWidthOf(const QFont& font, const QString& text)
{
    return QFontMetrics(font).size(TextFlags, text).width();
}

// 1 to 5 are steps of a scale and everything else is a point size, so "5" gives 16 points and "9"
// gives 9.
int FontSizeFromMarkup(int size)
{
    switch (size) {
    case 1: return 8;
    case 2: return 10;
    case 3: return 12;
    case 4: return 14;
    case 5: return 16;
    default: return size;
    }
}

// The entities that become characters before the text is cut into runs; "&amp;"
// becomes the doubled prefix character, which shows one "&".
QString ReplaceEntities(QString text)
{
    static const std::pair<QString, QString> Entities[] = {
        {QStringLiteral("&amp;"), QStringLiteral("&&")},     {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&sect;"), QStringLiteral("\u00A7")}, {QStringLiteral("&permil;"), QStringLiteral("\u2030")},
        {QStringLiteral("&reg;"), QStringLiteral("\u00AE")},  {QStringLiteral("&copy;"), QStringLiteral("\u00A9")},
        {QStringLiteral("&para;"), QStringLiteral("\u00B6")}, {QStringLiteral("&trade;"), QStringLiteral("\u2122")},
        {QStringLiteral("&euro;"), QStringLiteral("\u20AC")},
    };
    if (!text.contains(u'&'))
        return text;
    // A pass replaces the first occurrence of each entity, so passes repeat until one finds
    // nothing. Every replacement is shorter than its entity, which guarantees an end.
    bool replaced = true;
    while (replaced) {
        replaced = false;
        for (const auto& [entity, character] : Entities) {
            const qsizetype at = text.indexOf(entity, 0, Qt::CaseInsensitive);
            if (at >= 0) {
                text.replace(at, entity.size(), character);
                replaced = true;
            }
        }
    }
    return text;
}

// Entities that must not start a tag are replaced only after the run was cut.
QString ReplaceRunEntities(QString run)
{
    // This becomes a space only after the text was cut at its spaces, so "10&nbsp;km" stays one
    // run and is not broken across lines.
    run.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    run.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    run.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    return run;
}

// Upper case character by character: positions in it are positions in the
// text, which the upper case of "ß" as "SS" would shift.
QString UpperCaseOfEachCharacter(QString text)
{
    for (QChar& c : text)
        c = c.toUpper();
    return text;
}

enum class TTagName : std::uint8_t {
    Unknown, Link, Bold, Break, Body, Blink, ErrorMark, Font, Rule, Highlight, Italic, Image, Indent,
    ListItem, Paragraph, Rotation, Strike, Subscript, Superscript, Shadow, Underline, List, Hidden
};

// Tags are told apart by their first letter and, where several share it, the
// second (the third for "SUB" and "SUP"), so "<BR/>" breaks like "<BR>".
TTagName TagNameOf(const QString& upper)
{
    // Reading past the end gives 0, so a one-letter tag such as "<B>" falls to the default of its
    // group, and an empty tag is unknown.
    const auto at = [&upper](qsizetype i) { return i < upper.size() ? upper.at(i).unicode() : char16_t(0); };
    switch (at(0)) {
    case u'A': return TTagName::Link;
    case u'B':
        switch (at(1)) {
        case u'R': return TTagName::Break;
        case u'O': return TTagName::Body;
        case u'L': return TTagName::Blink;
        default: return TTagName::Bold;
        }
    // The first letter decides alone, so "<EM>" draws the error zigzag too.
    case u'E': return TTagName::ErrorMark;
    case u'F': return TTagName::Font;
    case u'H':
        switch (at(1)) {
        case u'R': return TTagName::Rule;
        case u'I': return TTagName::Highlight;
        default: return TTagName::Unknown;
        }
    case u'I':
        switch (at(1)) {
        case u'M': return TTagName::Image;
        case u'N': return TTagName::Indent;
        default: return TTagName::Italic;
        }
    case u'L': return TTagName::ListItem;
    case u'P': return TTagName::Paragraph;
    case u'R': return TTagName::Rotation;
    case u'S':
        switch (at(1)) {
        case u'U':
            switch (at(2)) {
            case u'B': return TTagName::Subscript;
            case u'P': return TTagName::Superscript;
            default: return TTagName::Unknown;
            }
        case u'H': return TTagName::Shadow;
        default: return TTagName::Strike;
        }
    case u'U': return at(1) == u'L' ? TTagName::List : TTagName::Underline;
    case u'Z': return TTagName::Hidden;
    default: return TTagName::Unknown;
    }
}

// A tag's text between "<" and ">" with its attribute look-up: names are
// found in the upper-cased text, values are the first quoted text after them.
class TTag
{
public:
    explicit TTag(const QString& text)
        : FText(text), FUpper(UpperCaseOfEachCharacter(text)), FName(TagNameOf(FUpper))
    {
    }

    TTagName Name() const { return FName; }
    bool Has(QLatin1StringView name) const { return FUpper.contains(name); }
    QString Value(QLatin1StringView name) const
    {
        // The first occurrence counts, wherever it stands in the tag. Where one name begins
        // another, as "BGCOLOR" does "BGCOLORTO", the shorter one has to be written first.
        const qsizetype at = FUpper.indexOf(name);
        return at < 0 ? QString() : QuotedAfter(at + name.size());
    }
    QString FirstValue() const { return QuotedAfter(0); }
    int Number(QLatin1StringView name) const
    {
        // Text that is not a whole number counts as 0.
        return std::clamp(Value(name).toInt(), -MarkupNumberLimit, MarkupNumberLimit);
    }
    // The digits after "=" and an opening quote.
    int LeadingNumber(QLatin1StringView name) const
    {
        const qsizetype at = FUpper.indexOf(name);
        if (at < 0)
            return 0;
        qsizetype p = FUpper.indexOf(u'"', FUpper.indexOf(u'=', at));
        if (p < 0)
            return 0;
        int number = 0;
        // Stops at the first character that is no digit, so "12pt" gives 12. The limit is applied
        // after each digit, which keeps the number from overflowing however long the digits run.
        for (++p; p < FUpper.size() && FUpper.at(p).isDigit(); ++p)
            number = std::min(number * 10 + FUpper.at(p).digitValue(), MarkupNumberLimit);
        return number;
    }
    const QString& Upper() const { return FUpper; }

private:
    QString QuotedAfter(qsizetype from) const
    {
        const qsizetype open = FText.indexOf(u'"', from);
        if (open < 0)
            return QString();
        const qsizetype close = FText.indexOf(u'"', open + 1);
        // A quote that is never closed gives no value.
        return close < 0 ? QString() : FText.mid(open + 1, close - open - 1);
    }

    QString FText;
    QString FUpper;
    TTagName FName;
};

QColor ColorValue(const QString& value)
{
    if (value.startsWith(u'#'))
        return HtmlColorFromHex(value.toUpper());
    return HtmlColorFromName(value.toLower());
}

QColor Interpolate(const QColor& from, const QColor& to, int k, int bands)
{
    // Band 0 has the first colour, and the last band stops one step short of the second: from 0 to
    // 255 in 64 bands, band 32 gets 128 and band 63 gets 251.
    auto channel = [&](int a, int b) { return a + static_cast<int>(std::lround(double(k) * (b - a) / bands)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

QString BulletOf(int level)
{
    // Odd levels get a dot, even ones an "o". A list item outside any list has level 0 and so an
    // "o".
    return level % 2 == 1 ? QStringLiteral("\u2022") : QStringLiteral("o");
}

} // namespace

QColor HtmlColorFromHex(const QString& text)
{
    const QString digits = text.startsWith(u'#') ? text.mid(1) : text;
    // Two digits per channel: "FF8000" gives 255, 128 and 0. Missing or unreadable digits count as
    // 0.
    auto channel = [&](int index) { return digits.mid(index * 2, 2).toInt(nullptr, 16); };
    return QColor(channel(0), channel(1), channel(2));
}

QColor HtmlColorFromName(const QString& name)
{
    static const QHash<QString, QRgb> Named = {
        {QStringLiteral("clblack"), 0x000000},  {QStringLiteral("clmaroon"), 0x800000},
        {QStringLiteral("clgreen"), 0x008000},  {QStringLiteral("clolive"), 0x808000},
        {QStringLiteral("clnavy"), 0x000080},   {QStringLiteral("clpurple"), 0x800080},
        {QStringLiteral("clteal"), 0x008080},   {QStringLiteral("clgray"), 0x808080},
        {QStringLiteral("clsilver"), 0xC0C0C0}, {QStringLiteral("clred"), 0xFF0000},
        {QStringLiteral("cllime"), 0x00FF00},   {QStringLiteral("clyellow"), 0xFFFF00},
        {QStringLiteral("clblue"), 0x0000FF},   {QStringLiteral("clfuchsia"), 0xFF00FF},
        {QStringLiteral("claqua"), 0x00FFFF},   {QStringLiteral("clwhite"), 0xFFFFFF},
    };
    const QString key = name.toLower();
    const auto named = Named.constFind(key);
    if (named != Named.constEnd())
        return QColor(*named);
    TSystemColor system;
    if (SystemColorFromName(key, system))
        return SystemColor(system);
    // An unknown name gives black rather than an invalid colour, because callers take an invalid
    // colour to mean that none was set.
    return QColor(Qt::black);
}

// The carriage return stands for the line end and the line feed is dropped, so "\r\n" gives one
// break and a lone "\n" gives none.
QString LineBreaksToMarkup(const QString& text, const QString& markup)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\r')
            result += markup;
        else if (c != u'\n')
            result += c;
    }
    return result;
}

// Takes the brackets off the first "<#...>" so that it is read as text, not as a tag: "a<#b>c"
// becomes "a#bc". Later ones are left alone.
QString UnwrapHashTag(const QString& text)
{
    const qsizetype at = text.indexOf(QStringLiteral("<#"));
    if (at < 0)
        return text;
    QString result = text;
    result.remove(at, 1);
    const qsizetype close = result.indexOf(u'>', at);
    if (close >= 0)
        result.remove(close, 1);
    return result;
}

QString StripHtmlTags(const QString& markup)
{
    // Breaks are turned into line ends before the tags go, or the lines would run together.
    // "a<BR>b<z>c</z><b>d</b>" becomes "a", a line end and "bd". Entities stay as written.
    QString text = markup;
    text.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("<HR>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    for (const auto& [open, close] : {std::pair{QStringLiteral("<z>"), QStringLiteral("</z>")},
                                      std::pair{QStringLiteral("<Z>"), QStringLiteral("</Z>")}}) {
        qsizetype from;
        while ((from = text.indexOf(open)) >= 0) {
            // Hidden blocks go together with their text; one that is never closed takes the rest
            // of the text with it.
            const qsizetype to = text.indexOf(close, from);
            text.remove(from, to < 0 ? text.size() - from : to + close.size() - from);
        }
    }
    QString result;
    result.reserve(text.size());
    bool inTag = false;
    for (const QChar c : text) {
        if (c == u'<')
            inTag = true;
        else if (c == u'>' && inTag)
            inTag = false;
        else if (!inTag)
            result += c;
    }
    return result;
}

void FillGradient(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to, int bands,
                  Qt::Orientation orientation)
{
    bands = std::max(bands, 1);
    const bool horizontal = orientation == Qt::Horizontal;
    const int size = horizontal ? rect.width() : rect.height();
    const int start = horizontal ? rect.left() : rect.top();
    const int end = start + size;
    for (int k = 0; k < bands; ++k) {
        const int bandStart = start + static_cast<int>(std::lround(double(k) * size / bands));
        // One pixel more than the rounded-down share, so neighbouring bands overlap instead of
        // leaving gaps: 100 pixels in 64 bands give bands 2 wide starting at 0, 2, 3, 5.
        const int bandEnd = std::min(bandStart + size / bands + 1, end);
        // With fewer pixels than bands, the last ones can start at the end: for 10 pixels band 63
        // starts at 10 and has nothing to fill.
        if (bandEnd <= bandStart)
            continue;
        const QColor color = Interpolate(from, to, k, bands);
        if (horizontal)
            painter.fillRect(QRect(bandStart, rect.top(), bandEnd - bandStart, rect.height()), color);
        else
            painter.fillRect(QRect(rect.left(), bandStart, rect.width(), bandEnd - bandStart), color);
    }
}

// ---------------------------------------------------------------------------

THtmlPictureSource THtmlPictureSource::FromImageList(TImageList* images, int index)
{
    THtmlPictureSource source;
    // A missing list or an index outside it gives an empty source, which the parser treats as no
    // picture.
    if (images && index >= 0 && index < images->Count()) {
        source.FImages = images;
        source.FIndex = index;
        source.FSize = images->GetImageSize();
    }
    return source;
}

THtmlPictureSource THtmlPictureSource::FromPicture(const THtmlPicture* picture)
{
    THtmlPictureSource source;
    if (picture && !picture->GetEmpty()) {
        source.FPicture = picture;
        source.FSize = picture->IsGifFile() && picture->GetMaxWidth() > 0
                           ? QSize(picture->GetMaxWidth(), picture->GetMaxHeight())
                           : QSize(picture->GetWidth(), picture->GetHeight());
    }
    return source;
}

THtmlPictureSource THtmlPictureSource::FromPixmap(const QPixmap& pixmap)
{
    THtmlPictureSource source;
    if (!pixmap.isNull()) {
        source.FPixmap = pixmap;
        // The size is in layout pixels: a pixmap of 32 by 32 with a device ratio of 2 takes 16 by
        // 16.
        source.FSize = pixmap.deviceIndependentSize().toSize();
    }
    return source;
}

bool THtmlPictureSource::IsEmpty() const
{
    return FSize.isEmpty();
}

void THtmlPictureSource::Draw(QPainter& painter, const QRect& rect) const
{
    // The index is checked again because the list may have become shorter since the source was
    // made. An image of a list is given only its corner, while pictures and pixmaps are stretched
    // to the rectangle.
    if (FImages && FIndex < FImages->Count())
        FImages->Draw(painter, rect.topLeft(), FIndex, true);
    else if (FPicture)
        painter.drawImage(rect, FPicture->GetImage());
    else if (!FPixmap.isNull())
        painter.drawPixmap(rect, FPixmap);
}

// Gives the text as the mnemonic flag paints it: "A&&B" reads "A&B", and "&File" reads "File".
QString THtmlRun::ShownText() const
{
    QString shown;
    shown.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text.at(i) == u'&') {
            if (i + 1 < Text.size() && Text.at(i + 1) == u'&')
                shown += Text.at(++i);
            continue;
        }
        shown += Text.at(i);
    }
    return shown;
}

QString THtmlLine::ShownText() const
{
    QString text;
    for (const THtmlRun& run : Runs)
        if (run.Kind == THtmlRunKind::Text)
            text += run.ShownText();
    return text;
}

// ---------------------------------------------------------------------------

struct THtmlDocument::TItem
{
    enum class TKind : std::uint8_t { Text, Picture, Break, Rule, ListItem, Indent, Paragraph };

    TKind Kind = TKind::Text;
    THtmlStyle Style;
    QString Text;
    // Break: also ends the paragraph's background.
    bool EndsParagraph = false;
    // Picture
    THtmlPictureSource Source;
    // Drawn instead of Source while this is the hot picture.
    THtmlPictureSource Alt;
    // The picture's number in the markup, counted from 1; it stays 0 for items of other kinds.
    int Picture = 0;
    // Valid only when the tag gives both a width and a height above 0; otherwise the source's own
    // size is used.
    QSize Size;
    bool AlignTop = false;
    bool AlignMiddle = false;
    // ListItem: its level; Indent: the pen's distance from the left edge.
    int Value = 0;
    // Paragraph
    Qt::Alignment Alignment = Qt::AlignLeft;
    QColor Background;
    QColor BackgroundTo;
};

struct THtmlDocument::TBody
{
    QColor Color;
    QColor ColorTo;
    // Matters only when both colours are set and a gradient is drawn.
    bool Vertical = false;
    THtmlPictureSource Background;
};

namespace {

// Turns markup into items, keeping the state of the font between tags.
class THtmlParser
{
public:
    using TItem = THtmlDocument::TItem;
    using TBody = THtmlDocument::TBody;

    // Keeps references to all four arguments, so the parser must not outlive them. It appends to
    // the items and fills in the body.
    THtmlParser(const THtmlLayoutOptions& options, const THtmlLayoutSources& sources, QList<TItem>& items,
                TBody& body)
        : FOptions(options), FSources(sources), FItems(items), FBody(body)
    {
        FStyle.Font = options.Font;
    }

    void Parse(const QString& markup)
    {
        // Entities are replaced first, so their characters are part of the text that gets cut.
        // Line ends become "<BR>" tags and then take the same path as written ones. "&lt;" and
        // "&gt;" are still untouched here and cannot be mistaken for tags.
        const QString text = LineBreaksToMarkup(UnwrapHashTag(ReplaceEntities(markup)), QStringLiteral("<BR>"));
        qsizetype pos = 0;
        while (pos < text.size()) {
            if (text.at(pos) == u'<') {
                const qsizetype close = text.indexOf(u'>', pos + 1);
                // A "<" without a ">" ends the parsing; what follows reaches neither the items nor
                // the plain text.
                if (close < 0)
                    break;
                Tag(text.mid(pos + 1, close - pos - 1));
                pos = close + 1;
                continue;
            }
            qsizetype end = text.indexOf(u'<', pos);
            if (end < 0)
                end = text.size();
            // Each run ends after its first space, so that the line builder can break between
            // items: "Hello big world" becomes "Hello ", "big " and "world". Without wrapping, a
            // run reaches to the next tag.
            if (FOptions.WordWrap) {
                const qsizetype space = text.indexOf(u' ', pos);
                if (space >= 0 && space < end)
                    end = space + 1;
            }
            AddText(ReplaceRunEntities(text.mid(pos, end - pos)));
            pos = end;
        }
    }

    QString PlainText() const { return FPlainText; }
    int LinkCount() const { return FLinkCount; }

private:
    // Hidden text still counts in the plain text but makes no item, so it takes no room and is not
    // painted.
    void AddText(const QString& text)
    {
        FPlainText += text;
        if (FStyle.Hidden)
            return;
        TItem item;
        item.Kind = TItem::TKind::Text;
        // The style is copied, so tags that follow do not change items already made.
        item.Style = FStyle;
        item.Text = text;
        FItems.append(item);
    }

    void Add(TItem::TKind kind)
    {
        TItem item;
        item.Kind = kind;
        item.Style = FStyle;
        FItems.append(item);
    }

    void Tag(const QString& text)
    {
        if (text.startsWith(u'/')) {
            // "</>" holds no name and is ignored.
            if (text.size() >= 2)
                ClosingTag(TTag(text.mid(1)));
            return;
        }
        const TTag tag(text);
        switch (tag.Name()) {
        case TTagName::Link: BeginLink(tag); break;
        case TTagName::Bold: FStyle.Font.setBold(true); break;
        case TTagName::Break:
            // A "<BR>" is the only tag that leaves a trace in the plain text, as a carriage
            // return.
            FPlainText += u'\r';
            Add(TItem::TKind::Break);
            break;
        case TTagName::Body: Body(tag); break;
        case TTagName::Blink: FStyle.Blink = true; break;
        case TTagName::ErrorMark: FStyle.ErrorMark = true; break;
        case TTagName::Font: Font(tag); break;
        case TTagName::Rule: Add(TItem::TKind::Rule); break;
        case TTagName::Highlight: FStyle.Highlight = true; break;
        case TTagName::Italic: FStyle.Font.setItalic(true); break;
        case TTagName::Image: Image(tag); break;
        case TTagName::Indent:
            Add(TItem::TKind::Indent);
            FItems.last().Value = tag.Number("X"_L1);
            break;
        case TTagName::ListItem:
            Add(TItem::TKind::ListItem);
            FItems.last().Value = FListLevel;
            break;
        case TTagName::Paragraph: Paragraph(tag); break;
        case TTagName::Rotation:
            // One earlier angle is kept, not a stack of them: the closing tag returns to the angle
            // in force before the latest opening one.
            FRotationSaved = FStyle.Rotation;
            FStyle.Rotation = tag.Number("A"_L1);
            break;
        case TTagName::Strike: FStyle.Font.setStrikeOut(true); break;
        case TTagName::Subscript: FStyle.Script = THtmlScript::Subscript; break;
        case TTagName::Superscript: FStyle.Script = THtmlScript::Superscript; break;
        case TTagName::Shadow: FStyle.Shadow = true; break;
        case TTagName::Underline: FStyle.Font.setUnderline(true); break;
        case TTagName::List:
            // The level is raised for the items to come, and the break puts the first of them on a
            // line of its own.
            ++FListLevel;
            Add(TItem::TKind::Break);
            break;
        case TTagName::Hidden: FStyle.Hidden = true; break;
        case TTagName::Unknown: break;
        }
    }

    void ClosingTag(const TTag& tag)
    {
        const QString& name = tag.Upper();
        // "</S..." ends strike-out unless it closes a sub-, superscript or shadow.
        if (name.startsWith(u'S') && !name.startsWith("SU"_L1) && !name.startsWith("SH"_L1))
            FStyle.Font.setStrikeOut(false);
        // "</SU..." ends either script, whatever follows.
        if (name.startsWith("SU"_L1))
            FStyle.Script = THtmlScript::Normal;
        switch (tag.Name()) {
        case TTagName::Link:
            // Closing a link also drops any text colour and underlining, including those that were
            // set before the link began.
            FStyle.Link = 0;
            FStyle.Anchor.clear();
            FStyle.UseLinkColor = false;
            FStyle.Color = QColor();
            FStyle.Font.setUnderline(false);
            break;
        case TTagName::Bold:
            // Tells "</B>" from longer names such as "</BLINK>", which must leave bold as it is.
            if (IsBareName(name, 1)) {
                FStyle.Font.setBold(false);
                break;
            }
            [[fallthrough]];
        case TTagName::Break:
        case TTagName::Body:
        case TTagName::Blink:
            // Every other "</B..." ends blinking.
            FStyle.Blink = false;
            FStyle.Color = QColor();
            break;
        case TTagName::ErrorMark: FStyle.ErrorMark = false; break;
        case TTagName::Font:
            // Family and size return to those of the options rather than to the enclosing font
            // tag's. Bold, italic and underline have their own tags and are not touched.
            FStyle.Font.setFamilies(FOptions.Font.families());
            SetFontSize(FOptions.Font);
            FStyle.Color = QColor();
            FStyle.Background = FBackgroundSaved;
            break;
        case TTagName::Highlight: FStyle.Highlight = false; break;
        case TTagName::Italic: FStyle.Font.setItalic(false); break;
        case TTagName::ListItem: Add(TItem::TKind::Break); break;
        case TTagName::Paragraph:
            Add(TItem::TKind::Break);
            FItems.last().EndsParagraph = true;
            break;
        case TTagName::Rotation: FStyle.Rotation = FRotationSaved; break;
        case TTagName::Shadow: FStyle.Shadow = false; break;
        case TTagName::Underline: FStyle.Font.setUnderline(false); break;
        case TTagName::List:
            // At level 0 the tag reads as "</U" and ends underlining.
            if (FListLevel > 0)
                --FListLevel;
            else
                FStyle.Font.setUnderline(false);
            break;
        case TTagName::Hidden: FStyle.Hidden = false; break;
        default: break;
        }
    }

    // Whether the tag is only its name of that length, or the name and attributes.
    static bool IsBareName(const QString& upper, qsizetype length)
    {
        // Callers pass a length the name is known to have, so a longer text has a character at
        // that position.
        return upper.size() == length || upper.at(length).isSpace();
    }

    void SetFontSize(const QFont& from)
    {
        // A QFont has its size in pixels or in points, and the unit not in use reads as -1.
        // Copying whichever is set avoids giving the font an invalid size.
        if (from.pixelSize() > 0)
            FStyle.Font.setPixelSize(from.pixelSize());
        else
            FStyle.Font.setPointSizeF(from.pointSizeF());
    }

    void BeginLink(const TTag& tag)
    {
        // Links are numbered from 1, since 0 in a style means no link. The runs of one link share
        // its number, and painting and hit testing tell by it what belongs together.
        FStyle.Link = ++FLinkCount;
        // The first quoted text is the target, whatever its attribute is called.
        FStyle.Anchor = tag.FirstValue();
        FStyle.UseLinkColor = true;
    }

    void Font(const TTag& tag)
    {
        // Remembered for the closing tag, which restores this one background.
        FBackgroundSaved = FStyle.Background;
        if (tag.Has("FACE"_L1)) {
            const QString face = tag.Value("FACE"_L1).toUpper();
            if (!face.isEmpty())
                FStyle.Font.setFamilies({face});
        }
        // The leading space keeps "BGCOLOR" from matching as well.
        if (tag.Has(" COLOR"_L1)) {
            const QString value = tag.Value(" COLOR"_L1);
            if (!value.isEmpty()) {
                FStyle.Color = ColorValue(value);
                // A colour given inside a link wins over the link colour.
                FStyle.UseLinkColor = false;
            }
        }
        if (tag.Has("BGCOLOR"_L1)) {
            const QString value = tag.Value("BGCOLOR"_L1);
            if (!value.isEmpty())
                FStyle.Background = ColorValue(value);
        }
        if (tag.Has("SIZE"_L1)) {
            const int size = FontSizeFromMarkup(tag.LeadingNumber("SIZE"_L1));
            // A missing or unreadable size counts as 0 and leaves the current one.
            if (size > 0)
                FStyle.Font.setPointSize(size);
        }
    }

    void Body(const TTag& tag)
    {
        const QString color = tag.Value("BGCOLOR"_L1);
        const QString colorTo = tag.Value("BGCOLORTO"_L1);
        if (!color.isEmpty())
            FBody.Color = ColorValue(color);
        if (!colorTo.isEmpty())
            FBody.ColorTo = ColorValue(colorTo);
        // A gradient runs from left to right unless the tag has a direction other than "H".
        FBody.Vertical = tag.Has("DIR"_L1) && tag.Value("DIR"_L1).toUpper() != "H"_L1;
        if (tag.Has("BACKGROUND"_L1))
            FBody.Background = PictureSource(tag.Value("BACKGROUND"_L1));
    }

    void Paragraph(const TTag& tag)
    {
        Add(TItem::TKind::Paragraph);
        TItem& item = FItems.last();
        // A missing or unknown alignment leaves the new item's default, which is left.
        const QString align = tag.Value("ALIGN"_L1).toUpper();
        if (align.contains("RIGHT"_L1))
            item.Alignment = Qt::AlignRight;
        if (align.contains("LEFT"_L1))
            item.Alignment = Qt::AlignLeft;
        if (align.contains("CENTER"_L1))
            item.Alignment = Qt::AlignHCenter;
        // For a paragraph the value is its indent in pixels, added to the position of its lines.
        item.Value = tag.Number("INDENT"_L1);
        const QString color = tag.Value("BGCOLOR"_L1);
        const QString colorTo = tag.Value("BGCOLORTO"_L1);
        if (!color.isEmpty())
            item.Background = ColorValue(color);
        if (!colorTo.isEmpty())
            item.BackgroundTo = ColorValue(colorTo);
    }

    void Image(const TTag& tag)
    {
        // Counted before the source is looked up, so a picture that cannot be found does not
        // change the numbers of those after it.
        ++FPictureCount;
        THtmlPictureSource source = PictureSource(tag.Value("SRC"_L1));
        if (source.IsEmpty())
            return;
        Add(TItem::TKind::Picture);
        TItem& item = FItems.last();
        item.Picture = FPictureCount;
        item.Source = source;
        if (tag.Has("ALT"_L1))
            item.Alt = PictureSource(tag.Value("ALT"_L1));
        const int width = tag.Number("WIDTH"_L1);
        const int height = tag.Number("HEIGHT"_L1);
        item.Size = width > 0 && height > 0 ? QSize(width, height) : QSize();
        if (tag.Has("ALIGN"_L1)) {
            // The quote belongs to the search, so the word is found only at the start of a quoted
            // value.
            item.AlignTop = tag.Has("\"TOP"_L1);
            item.AlignMiddle = tag.Has("\"MIDDLE"_L1);
        }
    }

    // The form of the name decides where the picture comes from: "IDX:" an image list, "SSYS:" and
    // "LSYS:" a small or large file icon, "://" the cache of loaded pictures, and a name without a
    // colon the container. Anything else gives an empty source.
    THtmlPictureSource PictureSource(const QString& name)
    {
        if (name.startsWith("IDX:"_L1, Qt::CaseInsensitive)) {
            bool ok = false;
            const int index = name.mid(4).toInt(&ok);
            return ok ? THtmlPictureSource::FromImageList(FSources.Images, index) : THtmlPictureSource();
        }
        if (name.startsWith("SSYS:"_L1, Qt::CaseInsensitive))
            return SystemIcon(name.mid(5), SmallIconSize);
        if (name.startsWith("LSYS:"_L1, Qt::CaseInsensitive))
            return SystemIcon(name.mid(5), LargeIconSize);
        if (name.contains("://"_L1))
            return CachedPicture(name);
        if (!name.contains(u':') && FSources.Container)
            return THtmlPictureSource::FromPicture(FSources.Container->FindPicture(name));
        return THtmlPictureSource();
    }

    // The icon of a file or folder, or of a file type when the path does not
    // exist (a bare extension). The platform has no numbered system icons.
    static THtmlPictureSource SystemIcon(const QString& path, int size)
    {
        bool isNumber = false;
        path.toInt(&isNumber);
        // No file name holds a NUL, and Qt's MIME database reads outside its
        // cache when asked about one that does.
        if (isNumber || path.isEmpty() || path.contains(QChar(0)))
            return THtmlPictureSource();
        const QFileIconProvider provider;
        const QFileInfo info(path);
        QIcon icon;
        if (info.exists())
            icon = provider.icon(info);
        else {
            const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
            // A theme need not have an icon for the file type, so the general file icon stands in.
            icon = QIcon::fromTheme(type.iconName(), provider.icon(QAbstractFileIconProvider::File));
        }
        return THtmlPictureSource::FromPixmap(icon.pixmap(size, size));
    }

    THtmlPictureSource CachedPicture(const QString& url)
    {
        if (!FSources.Cache)
            return THtmlPictureSource();
        THtmlPicture* picture = FSources.Cache->FindPicture(url);
        // A picture the cache does not know yet is loaded right here, while the markup is being
        // parsed.
        if (!picture) {
            picture = FSources.Cache->AddPicture();
            try {
                picture->LoadFromURL(url);
            } catch (const std::exception& e) {
                // A broken picture is left out rather than breaking every paint
                // of the text that names it.
                AppLog()->WarningFmt(QStringLiteral("The picture \"%s\" of a label cannot be shown: %s"), url,
                                     ExceptionMessage(e));
                picture->Assign(nullptr);
            }
        }
        return THtmlPictureSource::FromPicture(picture);
    }

    const THtmlLayoutOptions& FOptions;
    const THtmlLayoutSources& FSources;
    QList<TItem>& FItems;
    TBody& FBody;
    // The style in force at the current place; opening tags change it, closing tags undo it, and
    // every item takes a copy.
    THtmlStyle FStyle;
    QColor FBackgroundSaved;
    int FRotationSaved = 0;
    // How many lists are open. It never falls below 0, so an extra closing tag does no harm to the
    // lists that follow.
    int FListLevel = 0;
    int FLinkCount = 0;
    int FPictureCount = 0;
    QString FPlainText;
};

// Lays out one line from an item on, in a rectangle from 0 to the width.
class THtmlLineBuilder
{
public:
    using TItem = THtmlDocument::TItem;

    // What a paragraph tag set. The caller keeps it from line to line, because a paragraph usually
    // spans several of them.
    struct TParagraph
    {
        Qt::Alignment Alignment = Qt::AlignLeft;
        int Indent = 0;
        QColor Background;
        QColor BackgroundTo;
    };

    THtmlLineBuilder(const QList<TItem>& items, int width, bool wordWrap, int hotPicture)
        : FItems(items), FWidth(width), FWordWrap(wordWrap), FHotPicture(hotPicture)
    {
    }

    // The width of the last line built, without a trailing space.
    int LineWidth() const { return FLineWidth; }

    // Builds the line that starts at the item; answers the first item of the
    // next line (the item count when the text ends).
    qsizetype Build(qsizetype index, TParagraph& paragraph, THtmlLine& line)
    {
        // Taken from the first item even when that is a break, so an empty line still has the
        // height of its font.
        line.MinHeight = LineHeightOf(FItems.at(index).Style.Font);
        line.Background = paragraph.Background;
        line.BackgroundTo = paragraph.BackgroundTo;
        // Text starts one pixel from the left edge.
        FPen = 1;
        FHeight = 0;
        FLineText.clear();
        bool hasListItem = false;
        bool hasRuns = false;
        while (index < FItems.size()) {
            const TItem& item = FItems.at(index);
            switch (item.Kind) {
            case TItem::TKind::Text: {
                const int width = TextWidthOf(item.Style.Font, item.Text);
                const bool fitsInside = FPen + width <= FWidth;
                if (FWordWrap) {
                    // A word continued after a tag is never split.
                    const bool continuesWord = !FLineText.isEmpty() && !FLineText.endsWith(u' ');
                    // The item is not consumed and starts the next line. This requires a run on
                    // the current line: the first one is placed even when it is too wide,
                    // otherwise the same item would come back for ever.
                    if (!fitsInside && hasRuns && !continuesWord)
                        return Finish(index, line, paragraph);
                    AddText(item, width, line);
                    hasRuns = true;
                    break;
                }
                if (fitsInside) {
                    AddText(item, width, line);
                    hasRuns = true;
                    break;
                }
                AddElidedText(item, line);
                // A later run that does not fit ends the whole text.
                return Finish(hasRuns ? FItems.size() : index + 1, line, paragraph);
            }
            case TItem::TKind::Picture: {
                // The alternative takes part in the layout as well, so its size may differ from
                // the normal picture's.
                const THtmlPictureSource& source = item.Picture == FHotPicture && !item.Alt.IsEmpty() ? item.Alt
                                                                                                     : item.Source;
                const QSize size = item.Size.isValid() ? item.Size : source.Size();
                // A picture moves to the next line only if it can fit there. At width 200 with the
                // pen at 150, one 80 wide moves, while one 250 wide stays and is cut off.
                if (hasRuns && FPen + size.width() > FWidth && size.width() <= FWidth)
                    return Finish(index, line, paragraph);
                AddPicture(item, source, size, line);
                hasRuns = true;
                break;
            }
            case TItem::TKind::Break:
                if (item.EndsParagraph) {
                    // Only the backgrounds end here; alignment and indent hold until the next
                    // paragraph tag. The current line took its background earlier and keeps it.
                    paragraph.Background = QColor();
                    paragraph.BackgroundTo = QColor();
                }
                return Finish(index + 1, line, paragraph);
            case TItem::TKind::Rule:
                line.Rule = true;
                return Finish(index + 1, line, paragraph);
            case TItem::TKind::ListItem:
                // A second list item always starts a new line, even if the first was not closed.
                if (hasListItem)
                    return Finish(index, line, paragraph);
                hasListItem = true;
                AddBullet(item, line);
                break;
            case TItem::TKind::Indent:
                // Moves the pen forward only: an indent of 30 has no effect once the pen is at 40.
                FPen = std::max(FPen, item.Value);
                break;
            case TItem::TKind::Paragraph:
                paragraph.Alignment = item.Alignment;
                paragraph.Indent = item.Value;
                paragraph.Background = item.Background;
                paragraph.BackgroundTo = item.BackgroundTo;
                // The line took the old background when it began, so a paragraph starting here has
                // to replace it.
                line.Background = item.Background;
                line.BackgroundTo = item.BackgroundTo;
                break;
            }
            ++index;
        }
        return Finish(index, line, paragraph);
    }

private:
    void AddText(const TItem& item, int width, THtmlLine& line)
    {
        THtmlRun run;
        run.Kind = THtmlRunKind::Text;
        run.Text = item.Text;
        run.Style = item.Style;
        // The top is provisional; Finish sets the height position once the line's tallest run is
        // known.
        run.Box = QRect(FPen, 0, width, LineHeightOf(item.Style.Font));
        AddScript(run, line);
        line.Runs.append(run);
        FPen += width;
        FLineText += item.Text;
    }

    void AddElidedText(const TItem& item, THtmlLine& line)
    {
        // The pen may already be past the edge, and a negative width must not reach the eliding.
        const int available = std::max(FWidth - FPen, 0);
        THtmlRun run;
        run.Kind = THtmlRunKind::Text;
        run.Text = QFontMetrics(item.Style.Font).elidedText(item.Text, Qt::ElideRight, available, TextFlags);
        run.Style = item.Style;
        run.Elided = true;
        run.Box = QRect(FPen, 0, available, LineHeightOf(item.Style.Font));
        AddScript(run, line);
        line.Runs.append(run);
        FPen += available;
        FLineText += run.Text;
    }

    void AddScript(const THtmlRun& run, THtmlLine& line)
    {
        FHeight = std::max(FHeight, run.Box.height());
        // Scripts move by a quarter of their own height, 4 pixels for a box of 16. The line
        // reserves the largest amount in either direction.
        const int amount = run.Box.height() / 4;
        if (run.Style.Script == THtmlScript::Subscript)
            line.SubscriptAmount = std::max(line.SubscriptAmount, amount);
        else if (run.Style.Script == THtmlScript::Superscript)
            line.SuperscriptAmount = std::max(line.SuperscriptAmount, amount);
    }

    void AddPicture(const TItem& item, const THtmlPictureSource& source, QSize size, THtmlLine& line)
    {
        THtmlRun run;
        run.Kind = THtmlRunKind::Picture;
        run.Style = item.Style;
        run.Picture = item.Picture;
        run.Source = source;
        run.Box = QRect(QPoint(FPen, 0), size);
        line.Runs.append(run);
        FPen += size.width();
        FHeight = std::max(FHeight, size.height());
        // The last picture with an alignment decides for the whole line.
        if (item.AlignTop)
            FAlign = Qt::AlignTop;
        else if (item.AlignMiddle)
            FAlign = Qt::AlignVCenter;
    }

    void AddBullet(const TItem& item, THtmlLine& line)
    {
        // A level 2 bullet starts at 24 or later, and its text 12 pixels further on. Bullets are
        // not added to the line's text, so the word after one does not count as continued.
        FPen = std::max(FPen, item.Value * ListIndent);
        THtmlRun run;
        run.Kind = THtmlRunKind::Bullet;
        run.Text = BulletOf(item.Value);
        run.Style = item.Style;
        run.Style.Font.setUnderline(false);
        run.Style.Font.setStrikeOut(false);
        run.Box = QRect(FPen, 0, ListIndent, LineHeightOf(item.Style.Font));
        line.Runs.append(run);
        FPen += ListIndent;
    }

    // Completes the line: works out its width and height, moves the runs to their final places and
    // passes the next index through to the caller.
    qsizetype Finish(qsizetype next, THtmlLine& line, const TParagraph& paragraph)
    {
        int width = FPen;
        if (!line.Runs.isEmpty()) {
            const THtmlRun& last = line.Runs.last();
            // A space at the end is not seen, so it must not push right-aligned or centred text
            // away from its place.
            if (last.Kind == THtmlRunKind::Text && last.Text.endsWith(u' '))
                width -= TextWidthOf(last.Style.Font, QStringLiteral(" "));
        }
        const int height = std::max(FHeight, line.MinHeight);
        // The offset raises the text beside a taller picture. With a picture of 40 and a text
        // height of 16, top alignment lifts it by 24 and middle alignment by 12; at the bottom it
        // stays 0.
        if (FAlign == Qt::AlignTop)
            line.TextOffset = height - line.MinHeight;
        else if (FAlign == Qt::AlignVCenter)
            line.TextOffset = (height - line.MinHeight) / 2;
        line.Alignment = paragraph.Alignment;
        line.Indent = paragraph.Indent;

        int shift = 0;
        if (paragraph.Alignment == Qt::AlignRight)
            shift = std::max(FWidth - width, 0);
        else if (paragraph.Alignment == Qt::AlignHCenter)
            shift = std::max(FWidth - width, 0) / 2;
        shift += paragraph.Indent;

        // The lower edge of normal text. With a superscript amount of 4 and a height of 16 it lies
        // at 20, a subscript ends at 24, and with both scripts the line is 24 high.
        const int baseline = line.SuperscriptAmount + height;
        for (THtmlRun& run : line.Runs) {
            int bottom = baseline;
            if (run.Kind != THtmlRunKind::Picture) {
                bottom -= line.TextOffset;
                const int amount = run.Box.height() / 4;
                if (run.Style.Script == THtmlScript::Subscript)
                    bottom += amount;
                else if (run.Style.Script == THtmlScript::Superscript)
                    bottom -= amount;
            }
            // The edge lies one row below the last row, which is what QRect means by bottom.
            run.Box.moveBottom(bottom - 1);
            run.Box.translate(shift, 0);
        }
        line.Rect = QRect(shift, 0, std::max(width, 0), height + line.SubscriptAmount + line.SuperscriptAmount);
        FLineWidth = width;
        return next;
    }

    const QList<TItem>& FItems;
    const int FWidth;
    const bool FWordWrap;
    const int FHotPicture;
    // Where the next run starts.
    int FPen = 1;
    int FHeight = 0;
    int FLineWidth = 0;
    // Build does not reset this, so a builder serves for one line only.
    Qt::Alignment FAlign = Qt::AlignBottom;
    // The text placed so far, read only to see whether the next run continues a word.
    QString FLineText;
};

// A text link reacts only in the band of "gh" at the bottom of its line, not
// over the room a taller picture or the line spacing adds.
bool InTextBand(const THtmlLine& line, int y)
{
    // For a line at top 0 with a height of 40, a text height of 16 and no offset, rows 25 to 39
    // react.
    const int bottom = line.Rect.top() + line.Rect.height() - line.TextOffset;
    return y > bottom - line.MinHeight && y < bottom;
}

} // namespace

// The constructor and destructor stand here because the body's type is complete only in this file.
THtmlDocument::THtmlDocument() : FBody(std::make_unique<TBody>()) {}

THtmlDocument::~THtmlDocument() = default;

// Replaces the items, body and plain text and forgets the hot picture. The lines of the previous
// markup remain until Layout is called again.
void THtmlDocument::SetMarkup(const QString& markup, const THtmlLayoutOptions& options,
                              const THtmlLayoutSources& sources)
{
    FItems.clear();
    *FBody = TBody();
    FOptions = options;
    THtmlParser parser(options, sources, FItems, *FBody);
    parser.Parse(markup);
    FPlainText = parser.PlainText();
    FLinkCount = parser.LinkCount();
    FHotPicture = 0;
    // No real width equals -1, so the next Layout works even when the width has not changed.
    FLayoutWidth = -1;
}

void THtmlDocument::SetHotPicture(int picture)
{
    if (picture == FHotPicture)
        return;
    // Lines need a new layout only if the picture that gains or loses the heat has an alternative,
    // whose size may differ. In that case Layout must be called again before painting.
    const bool hasAlt = std::any_of(FItems.cbegin(), FItems.cend(), [&](const TItem& item) {
        return (item.Picture == picture || item.Picture == FHotPicture) && !item.Alt.IsEmpty();
    });
    FHotPicture = picture;
    if (hasAlt)
        FLayoutWidth = -1;
}

void THtmlDocument::Layout(int width)
{
    // Cheap to call before every paint: the same width keeps the lines as they are.
    if (width == FLayoutWidth)
        return;
    FLayoutWidth = width;
    FLines.clear();
    FTextWidth = 0;
    FTextHeight = 0;
    THtmlLineBuilder::TParagraph paragraph;
    qsizetype index = 0;
    int top = 0;
    while (index < FItems.size()) {
        THtmlLineBuilder builder(FItems, width, FOptions.WordWrap, FHotPicture);
        THtmlLine line;
        index = builder.Build(index, paragraph, line);
        // The spacing is added below the line, and the runs keep their places in it. Two lines of
        // 16 with a spacing of 2 start at 0 and 18 and make a text height of 36.
        line.Rect.setHeight(line.Rect.height() + FOptions.LineSpacing);
        line.Rect.moveTop(top);
        for (THtmlRun& run : line.Runs)
            run.Box.translate(0, top);
        top += line.Rect.height();
        FTextWidth = std::max(FTextWidth, builder.LineWidth());
        FLines.append(line);
    }
    // An empty text still has the height of one line.
    FTextHeight = FLines.isEmpty() ? LineHeightOf(FOptions.Font) : top;
}

// Counts the lines whose text height still fits, and the first one in any case. In a height of 40,
// lines of 16 starting at 0, 16 and 32 give 2, as the third would end at 48. Paint and HitTest
// both use it, so links on lines that are not painted do not react.
int THtmlDocument::VisibleLineCount(const QRect& rect) const
{
    int count = 0;
    for (const THtmlLine& line : FLines) {
        if (count > 0 && rect.top() + line.Rect.top() + line.MinHeight > rect.bottom() + 1)
            break;
        ++count;
    }
    return count;
}

void THtmlDocument::Paint(QPainter& painter, const QRect& rect, const THtmlPaintState& state) const
{
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    // A selected text leaves the body's background out, so what the caller painted beneath stays
    // visible.
    if (!state.Selected)
        PaintBody(painter, rect);
    // From here on the lines' own coordinates apply.
    painter.translate(rect.topLeft());
    const int visible = VisibleLineCount(rect);
    for (int i = 0; i < visible; ++i)
        PaintLine(painter, FLines.at(i), rect, state);
    painter.restore();
}

void THtmlDocument::PaintBody(QPainter& painter, const QRect& rect) const
{
    if (FBody->Color.isValid()) {
        // Starts two pixels further left; the clip hides them, but a horizontal gradient already
        // begins there.
        const QRect area = rect.adjusted(-2, 0, 0, 0);
        if (FBody->ColorTo.isValid())
            FillGradient(painter, area, FBody->Color, FBody->ColorTo, GradientBands,
                         FBody->Vertical ? Qt::Vertical : Qt::Horizontal);
        else
            painter.fillRect(area, FBody->Color);
    }
    const QSize tile = FBody->Background.Size();
    // The loops step by the tile's size and would never end with a size of 0.
    if (tile.isEmpty())
        return;
    for (int y = rect.top(); y <= rect.bottom(); y += tile.height())
        for (int x = rect.left(); x <= rect.right(); x += tile.width())
            FBody->Background.Draw(painter, QRect(QPoint(x, y), tile));
}

void THtmlDocument::PaintLine(QPainter& painter, const THtmlLine& line, const QRect& rect,
                              const THtmlPaintState& state) const
{
    // A paragraph's background covers the full width, not just the text, and includes the line
    // spacing.
    const QRect across(0, line.Rect.top(), rect.width(), line.Rect.height());
    if (line.Background.isValid()) {
        if (line.BackgroundTo.isValid())
            FillGradient(painter, across, line.Background, line.BackgroundTo, GradientBands, Qt::Horizontal);
        else
            painter.fillRect(across, line.Background);
    }
    for (const THtmlRun& run : line.Runs)
        PaintRun(painter, run, state);
    if (line.Rule)
        painter.fillRect(QRect(0, line.Rect.bottom() + 2, rect.width(), 1), Qt::black);
}

// Later rules override earlier ones: first the default colour, then the link or font colour, then
// hovering, highlighting and at last the hidden phase of blinking.
void THtmlDocument::PaintRun(QPainter& painter, const THtmlRun& run, const THtmlPaintState& state) const
{
    if (run.Kind == THtmlRunKind::Picture) {
        run.Source.Draw(painter, run.Box);
        return;
    }
    const THtmlStyle& style = run.Style;
    const QPalette palette = QApplication::palette();
    QFont font = style.Font;
    QColor color = FOptions.FontColor;
    QColor background = style.Background;
    // On a selection, the colours of links and font tags are ignored in favour of the default font
    // colour.
    if (!state.Selected) {
        if (style.UseLinkColor)
            color = state.LinkColor;
        else if (style.Color.isValid())
            color = style.Color;
    }
    const bool hovered = style.Link > 0 && style.Link == state.HoveredLink;
    // Without the hover style all links are underlined and get the hover background; with it, only
    // the link under the mouse is.
    if (style.Link > 0 && (!state.HoverStyle || hovered)) {
        // Bullets inside a link are not underlined.
        font.setUnderline(run.Kind == THtmlRunKind::Text || font.underline());
        if (state.HoverColor.isValid())
            background = state.HoverColor;
        if (state.HoverStyle && state.HoverFontColor.isValid())
            color = state.HoverFontColor;
    }
    if (style.Highlight) {
        background = palette.color(QPalette::Highlight);
        color = palette.color(QPalette::HighlightedText);
    }
    // In the off phase the text is painted in the background's colour, which hides it while its
    // room stays the same.
    if (style.Blink && !state.Blink)
        color = FOptions.Background.isValid() ? FOptions.Background : palette.color(QPalette::Window);
    if (background.isValid())
        painter.fillRect(run.Box, background);

    painter.save();
    painter.setFont(font);
    QRect box = run.Box;
    // Qt turns clockwise for positive angles, so the minus makes angles in the markup turn
    // anticlockwise. The text turns about the top left corner of its box; the layout does not
    // account for the turn.
    if (style.Rotation != 0) {
        painter.translate(box.topLeft());
        painter.rotate(-style.Rotation);
        box.moveTopLeft(QPoint(0, 0));
    }
    // Painted before the text, so that the text lies on top of its shadow.
    if (style.Shadow) {
        painter.setPen(state.ShadowColor);
        painter.drawText(box.translated(state.ShadowOffset, state.ShadowOffset), TextFlags, run.Text);
    }
    painter.setPen(color);
    painter.drawText(box, TextFlags, run.Text);
    if (style.ErrorMark) {
        painter.setPen(Qt::red);
        QPolygon zigzag;
        // A point every two pixels, alternately on the last row and two rows above it: for a
        // bottom of 15 the line runs through (0,15), (2,13) and (4,15).
        for (int x = box.left(), k = 0; x <= box.right(); x += 2, ++k)
            zigzag << QPoint(x, box.bottom() - (k % 2 == 0 ? 0 : 2));
        painter.drawPolyline(zigzag);
    }
    painter.restore();
}

// Finds the link under the point. The rectangle must be the one used for painting, as positions
// are taken relative to it; without a link the hit stays empty.
THtmlHit THtmlDocument::HitTest(const QPoint& point, const QRect& rect) const
{
    THtmlHit hit;
    const QPoint local = point - rect.topLeft();
    const int visible = VisibleLineCount(rect);
    for (int i = 0; i < visible && !hit.OnLink(); ++i) {
        const THtmlLine& line = FLines.at(i);
        if (local.y() < line.Rect.top() || local.y() > line.Rect.bottom())
            continue;
        for (const THtmlRun& run : line.Runs) {
            if (run.Style.Link <= 0)
                continue;
            const QRect& box = run.Box;
            // A picture reacts over its box except for the first row and column, while text and
            // bullets react across their width but only within the text band.
            const bool inside = run.Kind == THtmlRunKind::Picture
                                    ? local.x() > box.left() && local.x() < box.left() + box.width() &&
                                          local.y() > box.top() && local.y() < box.top() + box.height()
                                    : local.x() >= box.left() && local.x() <= box.right() && InTextBand(line, local.y());
            if (!inside)
                continue;
            hit.Link = run.Style.Link;
            hit.Anchor = run.Style.Anchor;
            // Set only when the point is on the picture itself, not on text of the same link.
            hit.Picture = run.Kind == THtmlRunKind::Picture ? run.Picture : 0;
            break;
        }
    }
    if (!hit.OnLink())
        return hit;
    // Unites the boxes of the link's runs on all visible lines, so a link broken over two lines
    // gives one rectangle around both parts. It is in the caller's coordinates.
    for (int i = 0; i < visible; ++i)
        for (const THtmlRun& run : FLines.at(i).Runs)
            if (run.Style.Link == hit.Link)
                hit.HoverRect |= run.Box.translated(rect.topLeft());
    return hit;
}
