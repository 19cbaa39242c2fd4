/*
 * Shows a markup text in a widget by handing the parsing, placing and drawing of text to a
 * THtmlDocument and keeping that document in step with the label's properties. Setters that affect
 * parsing drop the layout through InvalidateLayout, while those that affect only drawing ask for a
 * repaint. Painting and mouse handling reach the text through PlacedTextRect, which calls
 * EnsureLayout first, so work put off by a setter is done on the next use. EnsureLayout can also
 * resize the widget when automatic sizing is on. Size hints use a second document, so that
 * measuring leaves the shown layout alone.
 */
#include "ui/html/THtmlLabel.h"

#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>
#include <qdrawutil.h>

using namespace Qt::StringLiterals;

namespace {

// Automatic sizing lays out without a limit in the fitted direction.
constexpr int Unlimited = 65535;
// Pixels added to the text's size, both when the label resizes itself and when it reports a size
// hint.
constexpr int AutoSizeMargin = 6;
// Places a link's hint 10 pixels right of the mouse and 10 above it.
constexpr QPoint HintOffset(10, -10);

} // namespace

THtmlLabel::THtmlLabel(QWidget* parent)
    : QWidget(parent), FURLColor(Qt::blue), FShadowColor(Qt::gray)
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // be noticed.
    setMouseTracking(true);
}

THtmlLabel::~THtmlLabel() = default;

void THtmlLabel::SetHtmlText(const QString& text)
{
    FHtmlText = LineBreaksToMarkup(text, QString());
    HtmlChanged();
}

QString THtmlLabel::GetDisplayText() const
{
    return FHtmlText;
}

void THtmlLabel::HtmlChanged()
{
    // Laid-out pictures can be plain pointers into the cache, so clearing it must go together with
    // dropping the layout. The cache is cleared first because InvalidateLayout may parse again at
    // once.
    FPictureCache.ClearPictures();
    InvalidateLayout();
}

// Marks both documents for a new parse. The hovered link and picture are ordinals within the old
// text, so they are reset too. With automatic sizing the new layout is made here, otherwise at the
// next paint, hit test or size query.
void THtmlLabel::InvalidateLayout()
{
    FDocumentValid = false;
    FMeasureValid = false;
    FHoveredLink = -1;
    FHotPicture = 0;
    // Tells a surrounding layout that the size hints may have changed.
    updateGeometry();
    if (FAutoSizing)
        UpdateAutoSize();
    update();
}

void THtmlLabel::SetColor(const QColor& value)
{
    FColor = value;
    update();
}

void THtmlLabel::SetColorTo(const QColor& value)
{
    FColorTo = value;
    update();
}

void THtmlLabel::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

void THtmlLabel::SetGradientType(TGradientType value)
{
    FGradientType = value;
    update();
}

void THtmlLabel::SetAutoSizing(bool value)
{
    // There is no early return for an unchanged value, since SetAutoSizeType calls this with the
    // current one to refit the label. Switching off keeps the present size.
    FAutoSizing = value;
    if (FAutoSizing)
        UpdateAutoSize();
    update();
}

void THtmlLabel::SetAutoSizeType(TAutoSizeType value)
{
    FAutoSizeType = value;
    SetAutoSizing(FAutoSizing);
}

void THtmlLabel::UpdateAutoSize()
{
    EnsureLayout();
}

void THtmlLabel::SetBevelInner(TBevelCut value)
{
    // A repaint is enough for the text to follow a new frame: paintEvent lays it out for the width
    // that FrameWidth leaves. The other bevel and border setters rely on this too.
    FBevelInner = value;
    update();
}

void THtmlLabel::SetBevelOuter(TBevelCut value)
{
    FBevelOuter = value;
    update();
}

void THtmlLabel::SetBevelWidth(int value)
{
    FBevelWidth = value;
    update();
}

void THtmlLabel::SetBorderWidth(int value)
{
    FBorderWidth = value;
    update();
}

void THtmlLabel::SetBorderStyle(TBorderStyle value)
{
    FBorderStyle = value;
    update();
}

void THtmlLabel::SetEllipsis(bool value)
{
    if (value == FEllipsis)
        return;
    FEllipsis = value;
    // The ellipsis decides WordWrap, which the document receives only with its markup, so a
    // repaint alone would keep the old line breaks.
    InvalidateLayout();
}

void THtmlLabel::SetVAlignment(TVAlignment value)
{
    if (value == FVAlignment)
        return;
    FVAlignment = value;
    update();
}

void THtmlLabel::SetHover(bool value)
{
    // Hover, link and shadow settings travel in PaintState, built anew for each paint, so these
    // setters need no new layout.
    FHover = value;
    update();
}

void THtmlLabel::SetHoverColor(const QColor& value)
{
    FHoverColor = value;
    update();
}

void THtmlLabel::SetHoverFontColor(const QColor& value)
{
    FHoverFontColor = value;
    update();
}

void THtmlLabel::SetURLColor(const QColor& value)
{
    if (value == FURLColor)
        return;
    FURLColor = value;
    update();
}

void THtmlLabel::SetShadowColor(const QColor& value)
{
    FShadowColor = value;
    update();
}

void THtmlLabel::SetShadowOffset(int value)
{
    FShadowOffset = value;
    update();
}

void THtmlLabel::SetImages(TImageList* value)
{
    // Drops the old list's connections, which would otherwise go on invalidating this label. It
    // also keeps setting the same list twice from connecting it twice.
    if (FImages)
        disconnect(FImages, nullptr, this, nullptr);
    FImages = value;
    if (FImages) {
        connect(FImages, &TImageList::Changed, this, &THtmlLabel::InvalidateLayout);
        // Qt clears QPointers before it emits destroyed, so the layout made in response already
        // sees a null list.
        connect(FImages, &QObject::destroyed, this, &THtmlLabel::InvalidateLayout);
    }
    InvalidateLayout();
}

void THtmlLabel::SetPictureContainer(TPictureContainer* value)
{
    if (FPictureContainer)
        disconnect(FPictureContainer, nullptr, this, nullptr);
    FPictureContainer = value;
    if (FPictureContainer) {
        connect(FPictureContainer, &TPictureContainer::Changed, this, &THtmlLabel::InvalidateLayout);
        connect(FPictureContainer, &QObject::destroyed, this, &THtmlLabel::InvalidateLayout);
    }
    InvalidateLayout();
}

// Adds up the room kept free on each side. With both bevels, a bevel width of 1, a border width of
// 2 and the single style this gives 2 + 1 + 1 + 1 + 4 = 9. The single style adds nothing when the
// border width is 0, and PaintFrames then draws no line for it.
int THtmlLabel::FrameWidth() const
{
    const bool anyBevel = FBevelInner != TBevelCut::None || FBevelOuter != TBevelCut::None;
    const bool single = FBorderStyle == TBorderStyle::Single;
    int width = FBorderWidth;
    if (FBevelOuter != TBevelCut::None)
        width += FBevelWidth;
    if (FBevelInner != TBevelCut::None)
        width += FBevelWidth;
    if (anyBevel)
        width += FBevelWidth;
    if (single && FBorderWidth > 0)
        width += 2 * FBorderWidth;
    return width;
}

QRect THtmlLabel::TextRect() const
{
    const int frame = FrameWidth();
    QRect rect = this->rect().adjusted(frame, frame, -frame, -frame);
    // A fitted direction must not be limited by the present size, or the text could never make the
    // label grow. asVertical keeps the real width for wrapping and frees the height; asHorizontal
    // does the reverse.
    if (FAutoSizing) {
        if (FAutoSizeType != asVertical)
            rect.setRight(rect.right() + Unlimited);
        if (FAutoSizeType != asHorizontal)
            rect.setBottom(rect.bottom() + Unlimited);
    }
    return rect;
}

THtmlLayoutOptions THtmlLabel::LayoutOptions() const
{
    THtmlLayoutOptions options;
    options.Font = font();
    options.FontColor = palette().color(foregroundRole());
    options.Background = FColor.isValid() ? FColor : palette().color(backgroundRole());
    options.WordWrap = !FEllipsis;
    return options;
}

THtmlLayoutSources THtmlLabel::Sources()
{
    return THtmlLayoutSources{FImages, FPictureContainer, &FPictureCache};
}

// Brings the document up to date in two stages: the markup is parsed only after an invalidation,
// while the hot picture and the width are passed on every call. The text size must be stored
// before ApplyAutoSize, which reads it.
void THtmlLabel::EnsureLayout()
{
    if (!FDocumentValid) {
        FDocument.SetMarkup(GetDisplayText(), LayoutOptions(), Sources());
        FDocumentValid = true;
    }
    FDocument.SetHotPicture(FHotPicture);
    FDocument.Layout(TextRect().width());
    FTextWidth = FDocument.TextWidth();
    FTextHeight = FDocument.TextHeight();
    ApplyAutoSize();
}

// Fits the widget to the stored text size. With asVertical, a text height of 40 gives a height of
// 46 and leaves the width as it is.
void THtmlLabel::ApplyAutoSize()
{
    if (!FAutoSizing || FApplyingAutoSize)
        return;
    QSize size = this->size();
    if (FAutoSizeType != asHorizontal)
        size.setHeight(FTextHeight + AutoSizeMargin);
    if (FAutoSizeType != asVertical)
        size.setWidth(FTextWidth + AutoSizeMargin);
    if (size == this->size())
        return;
    // resize can call resizeEvent before it returns; the flag keeps that from starting another
    // layout and fit.
    FApplyingAutoSize = true;
    resize(size);
    FApplyingAutoSize = false;
}

// The layout comes first because it sets FTextHeight and may resize the widget. In a frameless
// label 100 high without automatic sizing, a text of 40 starts at 30 when centred and at 60 when
// aligned to the bottom. Text at least as high as the label stays at the top, so its beginning
// shows.
QRect THtmlLabel::PlacedTextRect()
{
    EnsureLayout();
    QRect rect = TextRect();
    if (FVAlignment != tvaTop && FTextHeight < height()) {
        if (FVAlignment == tvaCenter)
            rect.moveTop(rect.top() + (height() - FTextHeight) / 2);
        else
            rect.moveTop(rect.bottom() + 1 - FTextHeight);
    }
    return rect;
}

THtmlPaintState THtmlLabel::PaintState() const
{
    THtmlPaintState state;
    state.HoveredLink = FHoveredLink;
    state.HoverStyle = FHover;
    state.LinkColor = FURLColor;
    state.HoverColor = FHoverColor;
    state.HoverFontColor = FHoverFontColor;
    state.ShadowColor = FShadowColor;
    state.ShadowOffset = FShadowOffset;
    return state;
}

const THtmlDocument& THtmlLabel::GetDocument()
{
    EnsureLayout();
    return FDocument;
}

QString THtmlLabel::AnchorAt(const QPoint& point, QRect* hoverRect)
{
    // The argument is evaluated before HitTest runs, so the hit test sees a current layout.
    const THtmlHit hit = FDocument.HitTest(point, PlacedTextRect());
    FHoveredLink = hit.Link;
    if (hoverRect)
        *hoverRect = hit.HoverRect;
    return hit.OnLink() ? hit.Anchor : QString();
}

// Sorts a target by its scheme, ignoring outer blanks and case. "file:" is checked first because
// it can come without "://" and would then pass as the program's own. "closedlg:7" has neither
// "://" nor "mailto:" and goes to the program. "view:mailto:x" contains "mailto:" but has another
// scheme, so it is refused.
THtmlLabel::TLinkRoute THtmlLabel::RouteOf(const QString& target)
{
    const QString trimmed = target.trimmed();
    const QString scheme = QUrl(trimmed).scheme().toLower();
    if (scheme == "file"_L1)
        return TLinkRoute::Refused;
    const bool hasProtocol = trimmed.contains("://"_L1);
    if (!hasProtocol && !trimmed.contains("mailto:"_L1, Qt::CaseInsensitive))
        return TLinkRoute::Program;
    if ((hasProtocol && (scheme == "http"_L1 || scheme == "https"_L1)) || scheme == "mailto"_L1)
        return TLinkRoute::Desktop;
    return TLinkRoute::Refused;
}

void THtmlLabel::OpenLink(const QString& target)
{
    switch (RouteOf(target)) {
    case TLinkRoute::Desktop:
        // Trimmed here because RouteOf judged the trimmed text; AnchorClick receives the target as
        // written.
        QDesktopServices::openUrl(QUrl(target.trimmed()));
        break;
    case TLinkRoute::Program:
        Q_EMIT AnchorClick(target);
        break;
    case TLinkRoute::Refused:
        AppLog()->WarningFmt(QStringLiteral("The link \"%s\" is not opened: labels open only web and mail addresses."),
                             target);
        break;
    }
}

// Lays the text out for a width inside the frames and returns the outer size. A text of 120 by 16
// with frames of 2 gives 120 + 4 + 6 = 130 by 16 + 4 + 6 = 26. The parse is kept until
// InvalidateLayout clears FMeasureValid.
QSize THtmlLabel::MeasuredSize(int width) const
{
    if (!FMeasureValid) {
        // Size hints are const, but looking up pictures may fill the cache, which is shared with
        // the shown document.
        THtmlLayoutSources sources{FImages, FPictureContainer, const_cast<THtmlPictureCache*>(&FPictureCache)};
        FMeasure.SetMarkup(GetDisplayText(), LayoutOptions(), sources);
        FMeasureValid = true;
    }
    FMeasure.Layout(width);
    const int frame = 2 * FrameWidth();
    return QSize(FMeasure.TextWidth() + frame + AutoSizeMargin, FMeasure.TextHeight() + frame + AutoSizeMargin);
}

QSize THtmlLabel::sizeHint() const
{
    // With practically no width limit, lines end where the markup breaks them, so this is the
    // unwrapped size.
    return MeasuredSize(Unlimited);
}

QSize THtmlLabel::minimumSizeHint() const
{
    return QSize(0, 0);
}

bool THtmlLabel::hasHeightForWidth() const
{
    // Without word wrap the height does not depend on the width.
    return !FEllipsis;
}

int THtmlLabel::heightForWidth(int width) const
{
    // Takes the frames off before wrapping, and MeasuredSize adds them back. A width of 100 with
    // frames of 3 wraps at 94; a label narrower than its frames wraps at 1.
    return MeasuredSize(std::max(width - 2 * FrameWidth(), 1)).height();
}

bool THtmlLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && ShowHint(static_cast<QHelpEvent*>(event)))
        return true;
    return QWidget::event(event);
}

// A link's target takes precedence over the full text. Returning false leaves the event to
// QWidget, which can show the ordinary tooltip.
bool THtmlLabel::ShowHint(QHelpEvent* event)
{
    if (FAnchorHint) {
        QString anchor = AnchorAt(event->pos());
        if (!anchor.isEmpty()) {
            if (OnAnchorHint)
                OnAnchorHint(this, anchor);
            QToolTip::showText(event->globalPos() + HintOffset, anchor, this, QRect(), toolTipDuration());
            return true;
        }
    }
    if (!FHintShowFull)
        return false;
    // Tooltips detect rich text by themselves, so the stripped text is escaped to keep a remaining
    // "<" from being read as a tag.
    const QString hint = FHtmlHint ? FHtmlText : Qt::convertFromPlainText(StripHtmlTags(FHtmlText));
    QToolTip::showText(event->globalPos(), hint, this, QRect(), toolTipDuration());
    return true;
}

void THtmlLabel::changeEvent(QEvent* event)
{
    // The font and the palette colours are part of the layout options, so a change needs a new
    // parse.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        InvalidateLayout();
    QWidget::changeEvent(event);
}

void THtmlLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With automatic sizing, a resize from outside is fitted to the text again. Without it, the
    // next paint lays the text out for the new width.
    if (!FApplyingAutoSize && FAutoSizing)
        EnsureLayout();
}

void THtmlLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect rect = this->rect();
    PaintBackground(painter, rect);
    PaintFrames(painter, rect);
    FDocument.Paint(painter, PlacedTextRect(), PaintState());
}

void THtmlLabel::PaintBackground(QPainter& painter, const QRect& rect) const
{
    const QColor color = FColor.isValid() ? FColor : palette().color(backgroundRole());
    // Relies on the order of TGradientType: gtBottomLine and the values after it are the line
    // styles.
    const bool lineGradient = FGradientType >= gtBottomLine;
    if (!FTransparent) {
        if (!FColorTo.isValid() || lineGradient)
            painter.fillRect(rect, color);
        else
            FillGradient(painter, rect, color, FColorTo, rect.width() / 4,
                         FGradientType == gtFullVertical ? Qt::Vertical : Qt::Horizontal);
    }
    if (!lineGradient || !FColorTo.isValid())
        return;
    // The line styles draw a strip two pixels high, even on a transparent label. In a label 20
    // high the bottom strip starts at 19 + 1 - 2 = 18.
    constexpr int LineHeight = 2;
    int top = rect.top();
    if (FGradientType == gtBottomLine)
        top = rect.bottom() + 1 - LineHeight;
    else if (FGradientType == gtCenterLine)
        top = rect.center().y();
    FillGradient(painter, QRect(rect.left(), top, rect.width(), LineHeight), color, FColorTo, rect.width() / 4,
                 Qt::Horizontal);
}

void THtmlLabel::PaintFrames(QPainter& painter, QRect& rect) const
{
    // Works on the caller's rectangle, so each frame is drawn inside the one before it. Space
    // narrows the rectangle without drawing anything.
    auto bevel = [&](TBevelCut cut) {
        if (cut == TBevelCut::None)
            return;
        if (cut != TBevelCut::Space)
            qDrawShadeRect(&painter, rect, palette(), cut == TBevelCut::Lowered, FBevelWidth, 0);
        rect.adjust(FBevelWidth, FBevelWidth, -FBevelWidth, -FBevelWidth);
    };
    bevel(FBevelOuter);
    if (FBorderWidth > 0) {
        const QColor color = FColor.isValid() ? FColor : palette().color(backgroundRole());
        qDrawPlainRect(&painter, rect, color, FBorderWidth);
        rect.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
    }
    bevel(FBevelInner);
    if (FBorderStyle == TBorderStyle::Single && FBorderWidth > 0)
        qDrawPlainRect(&painter, rect, Qt::black, FBorderWidth);
}

void THtmlLabel::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    const THtmlHit hit = FDocument.HitTest(point, PlacedTextRect());
    FHoveredLink = hit.Link;
    // Another picture link under the mouse changes which picture shows, so the whole label is
    // repainted and EnsureLayout passes the new number on.
    if (hit.Picture != FHotPicture) {
        FHotPicture = hit.Picture;
        update();
    }
    // The label's own hand cursor doubles as the record that the mouse was on a link at the last
    // move. WA_SetCursor rules out a hand inherited from the parent.
    const bool handCursor = testAttribute(Qt::WA_SetCursor) && cursor().shape() == Qt::PointingHandCursor;
    if (hit.OnLink()) {
        // The number is compared as well, since two links may share a target.
        const bool changed = hit.Anchor != FLastAnchor || hit.Link != FLastLink;
        // Repaints the old link's area before it is overwritten below, or its emphasis would stay
        // visible.
        if (FHover && (changed || hit.HoverRect != FLastHoverRect))
            update(FLastHoverRect.isEmpty() ? rect() : FLastHoverRect);
        // Moving straight from one link to another emits AnchorEnter again, with no AnchorExit
        // between them.
        if (!handCursor || changed) {
            if (FAnchorHint)
                QToolTip::hideText();
            setCursor(Qt::PointingHandCursor);
            Q_EMIT AnchorEnter(hit.Anchor);
        }
        FLastAnchor = hit.Anchor;
        FLastLink = hit.Link;
        FLastHoverRect = hit.HoverRect;
        if (FHover)
            update(FLastHoverRect);
        return;
    }
    if (handCursor) {
        // Unsetting the cursor also makes further moves outside links skip this block, so
        // AnchorExit comes once.
        unsetCursor();
        Q_EMIT AnchorExit(QString());
        if (FHover)
            update(FLastHoverRect.isEmpty() ? rect() : FLastHoverRect);
        FLastHoverRect = QRect();
        FLastAnchor.clear();
        FLastLink = -1;
    }
}

// Links open on the press, whichever button it is. QWidget's handler ignores the event, so it is
// accepted again to keep it from reaching the parent.
void THtmlLabel::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    const QString anchor = AnchorAt(event->position().toPoint());
    if (!anchor.isEmpty()) {
        event->accept();
        OpenLink(anchor);
    }
}

void THtmlLabel::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    Q_EMIT MouseEnter();
}

void THtmlLabel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Needs the last link number and area, so it comes before the resets below. Unsetting the
    // cursor there makes the next move onto a link count as a new entry.
    if (FHover && FHoveredLink > 0)
        update(FLastHoverRect.isEmpty() ? rect() : FLastHoverRect);
    if (FHotPicture != 0) {
        FHotPicture = 0;
        update();
    }
    FHoveredLink = -1;
    FLastLink = -1;
    FLastAnchor.clear();
    FLastHoverRect = QRect();
    unsetCursor();
    Q_EMIT MouseLeave();
}
