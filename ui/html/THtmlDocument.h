#pragma once

#include "ui/theme/TImageList.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>

class QPainter;
class THtmlPicture;
class THtmlPictureCache;
class TPictureContainer;

// Colours of the markup: "#RRGGBB", or a name such as "clNavy" or a system
// colour ("clBtnFace"). An unknown name gives black.
QColor HtmlColorFromHex(const QString& text);
QColor HtmlColorFromName(const QString& name);
// Each CR becomes the markup (e.g. "<BR>"), each LF is dropped.
QString LineBreaksToMarkup(const QString& text, const QString& markup);
// "<#name>" shows as "#name": the first "<#" loses its "<" and the ">" after it.
QString UnwrapHashTag(const QString& text);
// The plain text of markup: "<BR>" and "<HR>" become CR LF, hidden sections
// ("<Z>" to "</Z>") go, every other tag goes.
QString StripHtmlTags(const QString& markup);
// A gradient in bands: band k gets start + round(k * (end - start) / bands)
// per channel.
void FillGradient(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to, int bands,
                  Qt::Orientation orientation);

// Where the pictures of the markup come from; none is owned.
struct THtmlLayoutSources
{
    TImageList* Images = nullptr;
    TPictureContainer* Container = nullptr;
    THtmlPictureCache* Cache = nullptr;
};

// What the engine needs to lay out a markup text.
struct THtmlLayoutOptions
{
    QFont Font;
    QColor FontColor = Qt::black;
    QColor Background;
    bool WordWrap = true;
    // Pixels added to every line's height.
    int LineSpacing = 0;
};

// What painting depends on beyond the layout. Invalid colours are "not set".
struct THtmlPaintState
{
    int HoveredLink = -1;
    // Emphasise only the hovered link (else every link).
    bool HoverStyle = false;
    QColor LinkColor = Qt::blue;
    QColor HoverColor;
    QColor HoverFontColor;
    QColor ShadowColor = Qt::gray;
    int ShadowOffset = 2;
    // Keep the starting font colour: colour tags and link colours are not applied.
    bool Selected = false;
    // Off: text inside <BLINK> takes the background colour.
    bool Blink = true;
};

// What lies under a point.
struct THtmlHit
{
    QString Anchor;
    // 1 for the first link of the text; -1 when no link is under the point.
    int Link = -1;
    // The area of that link, to be repainted when its emphasis changes.
    QRect HoverRect;
    // The ordinal (from 1) of the picture link under the point, 0 when none.
    int Picture = 0;

    bool OnLink() const { return Link > 0; }
};

enum class THtmlScript : std::uint8_t { Normal, Subscript, Superscript };

// The state of the text at one point of the markup.
struct THtmlStyle
{
    QFont Font;
    // Invalid: the starting font colour.
    QColor Color;
    QColor Background;
    // The link the text belongs to (from 1), 0 outside links.
    int Link = 0;
    QString Anchor;
    // Inside a link and no colour set since it began: the link colour.
    bool UseLinkColor = false;
    THtmlScript Script = THtmlScript::Normal;
    int Rotation = 0;
    bool Shadow = false;
    bool Highlight = false;
    bool ErrorMark = false;
    bool Blink = false;
    bool Hidden = false;
};

// A picture as the markup names it: an image of a list, a picture of the
// container or the cache, or an icon of a file type.
class THtmlPictureSource
{
public:
    THtmlPictureSource() = default;
    static THtmlPictureSource FromImageList(TImageList* images, int index);
    static THtmlPictureSource FromPicture(const THtmlPicture* picture);
    static THtmlPictureSource FromPixmap(const QPixmap& pixmap);

    bool IsEmpty() const;
    QSize Size() const { return FSize; }
    void Draw(QPainter& painter, const QRect& rect) const;

private:
    QPointer<TImageList> FImages;
    int FIndex = -1;
    const THtmlPicture* FPicture = nullptr;
    QPixmap FPixmap;
    QSize FSize;
};

enum class THtmlRunKind : std::uint8_t { Text, Picture, Bullet };

// One placed piece of a line: a text run (with "&" prefixes as written),
// a picture or a list bullet.
struct THtmlRun
{
    THtmlRunKind Kind = THtmlRunKind::Text;
    QString Text;
    THtmlStyle Style;
    QRect Box;
    // Pictures: the ordinal of the picture in the text (from 1).
    int Picture = 0;
    THtmlPictureSource Source;
    // The run was cut to the line's end ("…").
    bool Elided = false;

    // The text as it shows: "&&" as "&", a lone "&" dropped.
    QString ShownText() const;
};

// One laid-out line.
struct THtmlLine
{
    QRect Rect;
    // The height of "gh" in the line's starting font.
    int MinHeight = 0;
    // Text runs are raised by this much beside a picture aligned top or middle.
    int TextOffset = 0;
    int SubscriptAmount = 0;
    int SuperscriptAmount = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
    int Indent = 0;
    QColor Background;
    QColor BackgroundTo;
    // A horizontal rule under the line.
    bool Rule = false;
    QList<THtmlRun> Runs;

    // The line's text as it shows, runs joined.
    QString ShownText() const;
};

// A markup text laid out for a width. Parsing happens when the markup or the
// options change, layout when the width (or the picture shown for a hovered
// picture link) changes; painting and hit testing only read the lines.
class THtmlDocument
{
public:
    THtmlDocument();
    ~THtmlDocument();
    THtmlDocument(const THtmlDocument&) = delete;
    THtmlDocument& operator=(const THtmlDocument&) = delete;

    // Parses the markup; pictures are looked up now. A picture that cannot be
    // loaded is logged and left out.
    void SetMarkup(const QString& markup, const THtmlLayoutOptions& options, const THtmlLayoutSources& sources);
    // The picture link whose ALT picture shows instead of its SRC (0 none).
    void SetHotPicture(int picture);
    // Lays the text out in a rectangle of the width with its left edge at 0.
    void Layout(int width);

    const QList<THtmlLine>& Lines() const { return FLines; }
    int TextWidth() const { return FTextWidth; }
    int TextHeight() const { return FTextHeight; }
    int LinkCount() const { return FLinkCount; }
    // The text runs met, without tags; "<BR>" gives CR.
    QString PlainText() const { return FPlainText; }

    // Draws the layout with its origin at the rectangle's top left; lines
    // that would run below the rectangle are left out.
    void Paint(QPainter& painter, const QRect& rect, const THtmlPaintState& state) const;
    // The link under a point, with the layout placed as for Paint.
    THtmlHit HitTest(const QPoint& point, const QRect& rect) const;

    struct TItem;
    struct TBody;

private:
    int VisibleLineCount(const QRect& rect) const;
    void PaintBody(QPainter& painter, const QRect& rect) const;
    void PaintLine(QPainter& painter, const THtmlLine& line, const QRect& rect, const THtmlPaintState& state) const;
    void PaintRun(QPainter& painter, const THtmlRun& run, const THtmlPaintState& state) const;

    QList<TItem> FItems;
    std::unique_ptr<TBody> FBody;
    THtmlLayoutOptions FOptions;
    QList<THtmlLine> FLines;
    QString FPlainText;
    int FLinkCount = 0;
    int FHotPicture = 0;
    int FLayoutWidth = -1;
    int FTextWidth = 0;
    int FTextHeight = 0;
};
