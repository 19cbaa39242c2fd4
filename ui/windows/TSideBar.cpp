/*
 * Docks a resizable bar to one side of its parent, with a band on its free edge that carries a
 * grip, a title and an arrow. Mouse events on the band reach eventFilter, which turns them into
 * drags or clicks; these, like SetExpanded and SetExpandedSize, end in SetSize, which limits the
 * size, may shrink a parallel bar, lays out the parent and reports changes. Whether the bar is
 * expanded is read from its real size, while FLastExpanded holds the state last reported. The
 * helpers before the class draw the band's pictures and style boxes and tool panels.
 */
#include "ui/windows/TSideBar.h"

#include "foundation/events/NotifyEvent.h"
#include "foundation/object/Exception.h"
#include "foundation/object/Pure.h"
#include "foundation/text/PureFormat.h"
#include "ui/controls/TActiveImage.h"
#include "ui/controls/TAngleLabel.h"
#include "ui/controls/TBox.h"
#include "ui/theme/TAppVisage.h"
#include "ui/theme/TSystemColors.h"
#include "ui/windows/TPerfectPanel.h"
#include "ui/windows/YSideBarHost.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <array>

namespace {

const QColor TitleColor(0x90, 0x90, 0x90);
constexpr int ArrowSize = 17;
constexpr int HandleSize = 25;
constexpr int TitleLength = 137;
constexpr int TitleThickness = 25;
constexpr int TitleGap = 4;

// Eight arrows of ArrowSize, each pair plain then highlighted: right, left,
// up, down.
QPixmap ArrowStrip()
{
    // The pixmap is made in device pixels and then told the ratio, so the drawing below works in
    // logical units: at ratio 2 the strip has 272 x 34 pixels but is drawn as 136 x 17.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap strip(QSize(8 * ArrowSize, ArrowSize) * ratio);
    strip.setDevicePixelRatio(ratio);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr std::array<int, 4> Rotations = {0, 180, 270, 90};
    for (int glyph = 0; glyph < 8; ++glyph) {
        painter.save();
        // The origin goes to the middle of the glyph's cell, so the rotation keeps the arrow
        // inside it. Glyph 5 is centred at x = 5 * 17 + 8.5 = 93.5, turned by 270 degrees to point
        // up, and black because it is odd.
        painter.translate(glyph * ArrowSize + ArrowSize / 2.0, ArrowSize / 2.0);
        painter.rotate(Rotations[static_cast<std::size_t>(glyph / 2)]);
        QPen pen(glyph % 2 ? QColor(Qt::black) : TitleColor, 1.6);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        // Two chevrons side by side, from -4 to 0 and from 0 to 4, make a double arrow centred on
        // the origin.
        for (const qreal shift : {-2.5, 1.5}) {
            QPainterPath chevron;
            chevron.moveTo(shift - 1.5, -4);
            chevron.lineTo(shift + 2.5, 0);
            chevron.lineTo(shift - 1.5, 4);
            painter.drawPath(chevron);
        }
        painter.restore();
    }
    return strip;
}

// The grip of the band: dots across a vertical band, then along a
// horizontal one.
QPixmap HandleStrip()
{
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap strip(QSize(2 * HandleSize, HandleSize) * ratio);
    strip.setDevicePixelRatio(ratio);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int dot = -2; dot <= 2; ++dot) {
        // The dots start at 3, 7, 11, 15 and 19 along the band and at 11 across it. The second
        // picture is the same with the axes swapped, moved right by HandleSize.
        const int along = HandleSize / 2 + dot * 4 - 1;
        const int across = HandleSize / 2 - 1;
        painter.fillRect(QRect(across, along, 2, 2), QColor(0xA0, 0xA0, 0xA0));
        painter.fillRect(QRect(HandleSize + along, across, 2, 2), QColor(0xA0, 0xA0, 0xA0));
    }
    return strip;
}

TAlign BandAlign(TAlign barAlign)
{
    // The band lies opposite the docked side, on the edge that moves when the bar is resized.
    switch (barAlign) {
    case alLeft:
        return alRight;
    case alRight:
        return alLeft;
    case alTop:
        return alBottom;
    default:
        return alTop;
    }
}

} // namespace

bool ThemesActive()
{
    // Every style other than Qt's plain "windows" style counts as themed.
    return QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) != 0;
}

void StyleBandBox(TBox* box)
{
    QPen pen = box->BorderPen();
    // The two looks exclude each other: a pen of width 1 without bevels, or a lowered and a raised
    // bevel with pen width 0.
    if (ThemesActive()) {
        box->SetBevelOuter(bkNone);
        box->SetBevelInner(bkNone);
        pen.setWidth(1);
    } else {
        box->SetBevelOuter(bkLowered);
        box->SetBevelInner(bkRaised);
        pen.setWidth(0);
    }
    box->SetBorderPen(pen);
}

void StyleToolPanel(QWidget* panel)
{
    // Both searches look at direct children, so a toolbar nested deeper is not found. The error is
    // raised before anything on the panel has been changed.
    auto* box = panel->findChild<TBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* toolBar = box ? box->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!toolBar)
        throw EPureError(PureFormat(QStringLiteral("Panel %s holds no box with a toolbar."), panel->objectName()));
    StyleBandBox(box);
    const int padding = ThemesActive() ? 1 : 0;
    box->SetPaddings(QMargins(padding, padding, padding, padding));
    TAlignLayout::Of(box)->AddWidget(toolBar, alClient);
    TAlignLayout::Of(panel)->AddWidget(box, alClient);
    const QMargins frame = box->contentsMargins();
    // Fits the height to the toolbar and keeps the width: a size hint of 30 with box margins of 2
    // above and 2 below gives 34.
    panel->resize(panel->width(), toolBar->sizeHint().height() + frame.top() + frame.bottom());
    if (QWidget* parent = panel->parentWidget())
        TAlignLayout::Of(parent)->AddWidget(panel, alTop);
}

TSideBar::TSideBar(QWidget* parent, TAlign align) : QFrame(parent), FAlign(align)
{
    if (!parent || (align != alLeft && align != alRight && align != alTop && align != alBottom))
        throw EPureError(QStringLiteral("A side bar docks to a side of a parent."));
    // The band must exist first, because the collapsed size that the following steps compare with
    // is the thickness of FBandPanel.
    CreateBand();
    TAlignLayout::Of(parent)->AddWidget(this, align);

    // Picks the second picture of HandleStrip for a horizontal band.
    FSizingHandle->SetGlyphOffset(IsHorizontal() ? 1 : 0);
    const Qt::CursorShape split = IsHorizontal() ? Qt::SplitVCursor : Qt::SplitHCursor;
    FBandPanel->setCursor(split);
    FSizingHandle->setCursor(split);
    // With the reported state already false, the collapse in the next line fires no change events.
    FLastExpanded = false;
    SetExpanded(false);
    // That collapse may have remembered the size the widget was created with. -1 drops it, so the
    // first expansion uses the default size.
    FRememberedSize = -1;
    UpdateArrow();
    UpdateHint();
    UpdateTheme();
}

TSideBar::~TSideBar()
{
    // Override cursors form a stack for the whole application, so a bar destroyed during a drag
    // must take its own off again.
    if (FCursorOverridden)
        QApplication::restoreOverrideCursor();
}

void TSideBar::CreateBand()
{
    // Each widget made here has a Qt parent inside the bar, which deletes it; the members are
    // plain pointers. The title box and the arrow report clicks through callbacks, while dragging
    // on the band goes through the event filter installed at the end.
    auto* frameLayout = TAlignLayout::Of(this);
    FBandPanel = new TPerfectPanel(this);
    FBandPanel->setObjectName(QStringLiteral("BandPanel"));
    FBandPanel->resize(BandThickness, BandThickness);
    frameLayout->AddWidget(FBandPanel, BandAlign(FAlign));
    FMainPanel = new TPerfectPanel(this);
    FMainPanel->setObjectName(QStringLiteral("MainPanel"));
    frameLayout->AddWidget(FMainPanel, alClient);

    FBandBox = new TBox(FBandPanel);
    FBandBox->setObjectName(QStringLiteral("BandBox"));
    FBandBox->SetColor(SystemColor(TSystemColor::BtnFace));
    QPen border = FBandBox->BorderPen();
    border.setColor(QColor(0x95, 0x95, 0x95));
    FBandBox->SetBorderPen(border);
    TAlignLayout::Of(FBandPanel)->AddWidget(FBandBox, alClient);

    FSizingHandle = new TActiveImage(FBandBox);
    FSizingHandle->setObjectName(QStringLiteral("SizingHandle"));
    FSizingHandle->SetBitmap(HandleStrip());
    FSizingHandle->SetTransparent(true);
    FSizingHandle->SetCenter(true);
    FSizingHandle->resize(HandleSize, HandleSize);

    FTitleBox = new TBox(FBandBox);
    FTitleBox->setObjectName(QStringLiteral("TitleBox"));
    QPen noBorder = FTitleBox->BorderPen();
    noBorder.setWidth(0);
    FTitleBox->SetBorderPen(noBorder);
    FTitleBox->setAutoFillBackground(false);
    FTitleBox->SetColor(SystemColor(TSystemColor::BtnFace));
    FTitleBox->resize(IsHorizontal() ? QSize(TitleLength, TitleThickness) : QSize(TitleThickness, TitleLength));
    FTitleBox->OnClick = [this](QObject*) { ResizeClick(); };
    FTitleBox->OnMouseEnter = [this](QObject*) { TitleBoxMouseEnter(); };
    FTitleBox->OnMouseExit = [this](QObject*) { TitleBoxMouseExit(); };

    FTitleCaption = new TAngleLabel(FTitleBox);
    FTitleCaption->setObjectName(QStringLiteral("TitleCaption"));
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setBold(true);
    TAppVisage::SetFontHeight(titleFont, -11);
    FTitleCaption->setFont(titleFont);
    FTitleCaption->SetColor(TitleColor);
    // Clicks on the title belong to its box.
    FTitleCaption->setAttribute(Qt::WA_TransparentForMouseEvents);

    FResizeArrow = new TActiveImage(FTitleBox);
    FResizeArrow->setObjectName(QStringLiteral("ResizeArrow"));
    FResizeArrow->SetBitmap(ArrowStrip());
    FResizeArrow->SetTransparent(true);
    FResizeArrow->SetCenter(true);
    FResizeArrow->resize(ArrowSize, ArrowSize);
    FResizeArrow->OnClick = [this](QObject*) { ResizeClick(); };

    // The caption is watched for its size changes alone, since IsDragSource leaves it out.
    for (QObject* watched : {static_cast<QObject*>(FBandPanel), static_cast<QObject*>(FBandBox),
                             static_cast<QObject*>(FSizingHandle), static_cast<QObject*>(FTitleCaption)})
        watched->installEventFilter(this);
}

void TSideBar::ArrangeBand()
{
    // The title sits at the start of the band and is centred across it, with the grip in the
    // middle of the band. Along the title the arrow starts at 4 and the caption at 4 + 17 + 4 =
    // 25. FTitleShift moves the caption alone.
    const QRect inner = FBandBox->contentsRect();
    const QSize title = FTitleBox->size();
    if (IsHorizontal()) {
        FTitleBox->move(inner.left(), inner.top() + (inner.height() - title.height()) / 2);
        FResizeArrow->move(TitleGap, (title.height() - ArrowSize) / 2);
        FTitleCaption->move(QPoint(TitleGap + ArrowSize + TitleGap,
                                   (title.height() - FTitleCaption->height()) / 2) + FTitleShift);
    } else {
        FTitleBox->move(inner.left() + (inner.width() - title.width()) / 2, inner.top());
        FResizeArrow->move((title.width() - ArrowSize) / 2, TitleGap);
        FTitleCaption->move(QPoint((title.width() - FTitleCaption->width()) / 2, TitleGap + ArrowSize + TitleGap) +
                            FTitleShift);
    }
    FSizingHandle->move(inner.center() - QPoint(HandleSize / 2, HandleSize / 2));
}

bool TSideBar::IsHorizontal() const
{
    // Horizontal means docked to the top or bottom, where the bar's size is its height; the
    // constructor lets no other alignments through.
    return FAlign != alLeft && FAlign != alRight;
}

bool TSideBar::IsExpanded() const
{
    // Taken from the real size, so a resize by the layout counts as well as one by SetSize.
    return CurrentSize() > GetSize(skCollapsed);
}

int TSideBar::CurrentSize() const
{
    return IsHorizontal() ? height() : width();
}

int TSideBar::GetSize(TSideBarSizeKind kind) const
{
    switch (kind) {
    case skCollapsed:
        return IsHorizontal() ? FBandPanel->height() : FBandPanel->width();
    case skMinExpanded:
        return FMinExpandedSize;
    case skDefaultExpanded:
        return FDefaultExpandedSize;
    case skMinimum:
        // The least size this bar can be pushed to in its present state: a collapsed bar needs its
        // band, an expanded one its minimum.
        return IsExpanded() ? GetSize(skMinExpanded) : GetSize(skCollapsed);
    case skMaxAvailable:
        return MaxAvailable(true);
    }
    return 0;
}

YSideBarHost* TSideBar::Host() const
{
    // The nearest ancestor that implements the interface, starting with the direct parent. Without
    // one, MaxAvailable reserves nothing.
    for (QWidget* owner = parentWidget(); owner; owner = owner->parentWidget())
        if (auto* host = dynamic_cast<YSideBarHost*>(owner))
            return host;
    return nullptr;
}

int TSideBar::MaxAvailable(bool countBarsAtMinimum) const
{
    const QWidget* parent = parentWidget();
    const bool horizontal = IsHorizontal();
    // Starts from the parent's inner extent and subtracts what its other children need. With true,
    // parallel bars count at their minimum, which tells how far this bar could push them; with
    // false, at their present size, which tells what is free now. In a parent 800 wide with a
    // partner of 300 and minimum 120, and nothing else, that is 680 or 500.
    int result = horizontal ? parent->contentsRect().height() : parent->contentsRect().width();
    for (QObject* child : parent->children()) {
        auto* neighbour = qobject_cast<QWidget*>(child);
        // isHidden is false for a child that merely waits for its parent to be shown, so such
        // neighbours still count.
        if (!neighbour || neighbour == this || neighbour->isWindow() || neighbour->isHidden())
            continue;
        auto* bar = qobject_cast<TSideBar*>(neighbour);
        if (countBarsAtMinimum && bar && bar->IsHorizontal() == horizontal) {
            result -= bar->GetSize(skMinimum);
            continue;
        }
        const TAlign align = TAlignLayout::AlignOf(neighbour);
        if (horizontal && (align == alTop || align == alBottom))
            result -= neighbour->height();
        else if (!horizontal && (align == alLeft || align == alRight))
            result -= neighbour->width();
    }
    // The host may claim part of the same direction for its own content.
    if (YSideBarHost* host = Host())
        result -= host->GetReservedSize(horizontal);
    return result;
}

TSideBar* TSideBar::FindPartnerBar() const
{
    // Takes the first other child bar of the same direction, docked to either side.
    for (QObject* child : parentWidget()->children()) {
        auto* bar = qobject_cast<TSideBar*>(child);
        if (bar && bar != this && bar->IsHorizontal() == IsHorizontal())
            return bar;
    }
    return nullptr;
}

void TSideBar::SetSize(int value)
{
    // In the example at MaxAvailable, a request for 600 passes the limit of 680 but exceeds the
    // free 500 by 100, so the partner goes from 300 to 200. The partner is shrunk before this bar
    // grows, so the two fit when the parent is laid out.
    const int collapsed = GetSize(skCollapsed);
    // Never thinner than the band, even when the parent has no room left.
    value = std::max(std::min(value, MaxAvailable(true)), collapsed);
    // Only a growing bar takes room from its partner, and the partner only
    // shrinks: a shrinking bar never asks back, however little room the
    // parent has, so two bars cannot keep asking each other.
    if (value > CurrentSize())
        if (const int excess = value - MaxAvailable(false); excess > 0)
            if (TSideBar* partner = FindPartnerBar(); partner && partner->IsExpanded())
                partner->SetSize(partner->CurrentSize() - excess);
    // Judged from the wanted value, because the widget still has its old size here.
    const bool newState = value != collapsed;
    const bool changed = newState != FLastExpanded;
    if (changed) {
        // Stored before the handlers run, so a nested SetSize to the same state does not announce
        // the change again. IsExpanded still gives the old answer in the changing handlers.
        FLastExpanded = newState;
        ExpandedChanging(newState);
        FireNotifyEvent(this, OnExpandedChanging);
    }
    if (IsHorizontal())
        resize(width(), value);
    else
        resize(value, height());
    // A hidden bar gets its resize event only when shown.
    UpdateHint();
    UpdateArrow();
    RelayoutParent();
    // The closing events come after the layout, so their handlers find the new geometry.
    if (changed) {
        ExpandedChanged();
        FireNotifyEvent(this, OnExpandedChanged);
    }
}

void TSideBar::RelayoutParent()
{
    // Invalidating drops the layout's cached sizes, and activating applies the new ones at once
    // instead of at a later event. A parent without a layout is left as it is.
    if (QLayout* layout = parentWidget()->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void TSideBar::SetExpanded(bool state)
{
    if (state == IsExpanded())
        return;
    if (state) {
        // The upper limit is applied last and wins. With a minimum of 120 and 680 available, a
        // remembered 200 stays 200 and 90 becomes 120; with just 100 available the bar asks for
        // 100.
        const int wanted = FRememberedSize == -1 ? GetSize(skDefaultExpanded) : FRememberedSize;
        SetSize(std::min(std::max(wanted, GetSize(skMinExpanded)), GetSize(skMaxAvailable)));
    } else {
        // Must come before the collapse, which overwrites the size to return to.
        FRememberedSize = CurrentSize();
        SetSize(GetSize(skCollapsed));
    }
}

void TSideBar::ToggleExpanded()
{
    SetExpanded(!IsExpanded());
}

void TSideBar::SetExpandedSize(int size)
{
    // A collapsed bar stays collapsed and keeps the size for its next expansion, where -1 stands
    // for the default. An expanded bar takes it at once, within the same limits as in SetExpanded.
    if (!IsExpanded()) {
        FRememberedSize = size;
        return;
    }
    const int wanted = size == -1 ? GetSize(skDefaultExpanded) : size;
    SetSize(std::min(std::max(wanted, GetSize(skMinExpanded)), GetSize(skMaxAvailable)));
}

void TSideBar::SetCollapsedHint(const QString& text)
{
    FCollapsedHint = text;
    UpdateHint();
}

void TSideBar::ResizeMouseDown(QPoint globalPos)
{
    // FDragState is 0 at rest, 1 after the press and 2 once the mouse has moved. An expanded bar
    // notes its size here, so one dragged shut reopens at the size it had before the drag.
    FDragStartSize = CurrentSize();
    FDragStartPos = globalPos;
    FDragState = 1;
    if (IsExpanded())
        FRememberedSize = CurrentSize();
}

void TSideBar::ResizeMouseMove(QPoint globalPos)
{
    if (FDragState == 0)
        return;
    FDragState = 2;
    // Set once for each drag, as every further call would push another cursor that ResizeMouseUp
    // does not take off.
    if (!FCursorOverridden) {
        QApplication::setOverrideCursor(IsHorizontal() ? Qt::SplitVCursor : Qt::SplitHCursor);
        FCursorOverridden = true;
    }
    // Measured from the press and not from the last move, so size lost to the limits or to
    // snapping does not add up over a drag.
    const QPoint moved = globalPos - FDragStartPos;
    int size = FDragStartSize;
    // Bars docked right or bottom grow against the axis: a right bar of 200 dragged by x = -30
    // becomes 230.
    switch (FAlign) {
    case alTop:
        size += moved.y();
        break;
    case alBottom:
        size -= moved.y();
        break;
    case alLeft:
        size += moved.x();
        break;
    case alRight:
        size -= moved.x();
        break;
    default:
        break;
    }
    // Sizes close to the band snap shut: with a collapsed size of 30 and a SnapDistance of 20, 50
    // collapses and 51 does not. Unlike SetExpanded, a drag may leave the bar below skMinExpanded.
    const int collapsed = GetSize(skCollapsed);
    if (size <= collapsed + SnapDistance)
        size = collapsed;
    SetSize(std::max(std::min(size, GetSize(skMaxAvailable)), collapsed));
    // Paints at once, so the parent's content keeps up with the mouse.
    parentWidget()->repaint();
}

void TSideBar::ResizeMouseUp()
{
    if (FCursorOverridden) {
        QApplication::restoreOverrideCursor();
        FCursorOverridden = false;
    }
    FDragState = 0;
}

void TSideBar::ResizeClick()
{
    // After a real drag the state is still 2, so the release does not toggle the bar as well.
    if (FDragState != 2)
        ToggleExpanded();
}

void TSideBar::UpdateArrow()
{
    const bool expanded = IsExpanded();
    // The segment is the plain arrow of a pair in ArrowStrip, and the title box's mouse handlers
    // switch the offset within the pair. The arrow points where the band would go: a left bar
    // shows 2 (left) when expanded and 0 (right) when collapsed.
    int segment = 0;
    switch (FAlign) {
    case alTop:
        segment = expanded ? 4 : 6;
        break;
    case alBottom:
        segment = expanded ? 6 : 4;
        break;
    case alLeft:
        segment = expanded ? 2 : 0;
        break;
    default:
        segment = expanded ? 0 : 2;
        break;
    }
    FResizeArrow->SetGlyphSegment(segment);
}

void TSideBar::UpdateHint()
{
    FTitleBox->setToolTip(IsExpanded() ? QStringLiteral("Minimalizovat") : FCollapsedHint);
}

void TSideBar::TitleBoxMouseEnter()
{
    FTitleCaption->SetColor(Qt::black);
    FResizeArrow->SetGlyphOffset(1);
}

void TSideBar::TitleBoxMouseExit()
{
    FTitleCaption->SetColor(TitleColor);
    FResizeArrow->SetGlyphOffset(0);
}

void TSideBar::UpdateTheme()
{
    StyleBandBox(FBandBox);
    const bool themed = ThemesActive();
    QFont titleFont = FTitleCaption->font();
    titleFont.setFamily(themed ? QStringLiteral("Verdana") : QStringLiteral("Tahoma"));
    FTitleCaption->setFont(titleFont);
    // Without themes the caption moves by one pixel across the band, up or to the left.
    // ArrangeBand has to follow, since it is what applies the shift.
    FTitleShift = themed ? QPoint() : (IsHorizontal() ? QPoint(0, -1) : QPoint(-1, 0));
    ArrangeBand();
}

// SetSize calls this with the coming state while the bar still has its old size, just before
// OnExpandedChanging.
void TSideBar::ExpandedChanging(bool)
{
}

// SetSize calls this after the parent's layout has run, just before OnExpandedChanged.
void TSideBar::ExpandedChanged()
{
}

void TSideBar::resizeEvent(QResizeEvent* event)
{
    // The layout can resize the bar without SetSize, so the hint and the arrow are renewed here
    // too.
    QFrame::resizeEvent(event);
    UpdateHint();
    UpdateArrow();
}

bool TSideBar::IsDragSource(QObject* object) const
{
    return object == FBandPanel || object == FBandBox || object == FSizingHandle;
}

bool TSideBar::eventFilter(QObject* watched, QEvent* event)
{
    // Exceptions must not travel through Qt's event delivery, so errors, including those of
    // handlers run by a drag or click, end at HandleException.
    try {
        switch (event->type()) {
        case QEvent::Resize:
            // The caption's size depends on its text and font, so it is centred again when that
            // size changes.
            if (watched == FBandBox || watched == FTitleCaption)
                ArrangeBand();
            break;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (IsDragSource(watched) && mouse->button() == Qt::LeftButton)
                ResizeMouseDown(mouse->globalPosition().toPoint());
            break;
        }
        case QEvent::MouseMove:
            // Moves without a preceding left press are ignored.
            if (IsDragSource(watched) && FDragState != 0)
                ResizeMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!IsDragSource(watched) || mouse->button() != Qt::LeftButton)
                break;
            // The click comes before the button goes up, so a click that ends
            // a drag sees the drag and leaves the bar as it is.
            const bool boxClick = watched == FBandBox && FBandBox->rect().contains(mouse->position().toPoint());
            if (boxClick)
                ResizeClick();
            // Resets the drag state that ResizeClick has just read, so it must stay after it.
            ResizeMouseUp();
            // True keeps the release from the box, as the click has been dealt with here. Releases
            // on the grip or the band panel end the drag and pass on.
            return boxClick;
        }
        default:
            break;
        }
    } catch (...) {
        HandleException(objectName(), std::current_exception());
    }
    return QFrame::eventFilter(watched, event);
}
