/*
 * Shows a waiting panel with an animated indicator and, on request, a drop shadow made of two
 * translucent windows. Start and Stop count the nesting and change the visibility, and the show
 * and hide events then load, resume or pause the animation. Show, hide, move and resize events, as
 * well as moves of the top-level window, lead to UpdateShadow, which creates, places or frees the
 * strips from the current state. The caller blocks the GUI thread, so it must call ProcessMessages
 * now and then to keep the indicator turning.
 */
#include "ui/windows/TActivityFrame.h"

#include "foundation/log/TPureLog.h"
#include "ui/theme/TAppVisage.h"

#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace {

const QColor FrameColor(0xF9, 0xF9, 0xF9);
constexpr int ShadowOpacity = 45;
constexpr int IndicatorSpeed = 250;

// The ends of a shadow strip that fade out instead of ending sharply.
enum TShadowEdge : std::uint8_t { seNear = 1, seFar = 2 };

// A translucent strip beside the frame, in a window of its own so that it can
// fall outside the frame's parent.
class TActivityShadow : public QWidget
{
public:
    TActivityShadow(QWidget* owner, Qt::Orientation along, int edges)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowDoesNotAcceptFocus)
        , FAlong(along)
        , FEdges(edges)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // A strip lies over whatever is beside the frame, so clicks must pass through it and
        // showing it must not take the activation.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void resizeEvent(QResizeEvent*) override { FImage = QImage(); }

    void paintEvent(QPaintEvent*) override
    {
        // A resize drops the image, and the null image's size differs from the strip's, so
        // rendering happens once per size.
        if (FImage.size() != size())
            FImage = Render();
        QPainter painter(this);
        // Source replaces the pixels, alpha included. Blending would add the shadow to what the
        // translucent window already holds and darken it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, FImage);
    }

private:
    // Darkest at the frame, fading outwards and towards the fading ends.
    QImage Render() const
    {
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        const bool horizontal = FAlong == Qt::Horizontal;
        const int length = horizontal ? width() : height();
        const int depth = horizontal ? height() : width();
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                const int along = horizontal ? x : y;
                const int across = horizontal ? y : x;
                // Across a depth of 6 the strength falls from 1 at the frame to 1/6 at the outer
                // edge: the opacity is 45 in the first row and 45 * 4/6 = 30 in the third.
                double strength = double(depth - across) / depth;
                // A fading end rises to full strength over ShadowSize pixels. The second pixel
                // from the end has 2/6 of it, so beside the frame its opacity is 15.
                if (FEdges & seNear)
                    strength *= std::min(1.0, double(along + 1) / TActivityFrame::ShadowSize);
                if (FEdges & seFar)
                    strength *= std::min(1.0, double(length - along) / TActivityFrame::ShadowSize);
                // Black has the same value premultiplied or not, so the pixel needs no conversion
                // for the image's format.
                image.setPixel(x, y, qRgba(0, 0, 0, qRound(ShadowOpacity * strength)));
            }
        return image;
    }

    const Qt::Orientation FAlong;
    const int FEdges;
    QImage FImage;
};

QFont DesignFont(const QString& face, int height, bool bold)
{
    QFont font(face);
    font.setBold(bold);
    TAppVisage::SetFontHeight(font, height);
    return font;
}

QLabel* NewLabel(QWidget* parent, const QPoint& position, const QFont& font, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->move(position);
    return label;
}

} // namespace

TActivityFrame::TActivityFrame(QObject* owner)
    : TBaseFrame(owner)
    , shpBorder(new QFrame(this))
    , imgIndicator(new QLabel(this))
    , lblTitle(NewLabel(this, QPoint(91, 33), DesignFont(QStringLiteral("Segoe UI Semibold"), -15, true)))
    , lblSubtitle(NewLabel(this, QPoint(92, 54), DesignFont(QStringLiteral("Segoe UI"), -11, false),
                           QStringLiteral("mějte prosím chvilku strpení")))
{
    // Hidden explicitly, the frame does not appear along with its parent but waits for Start.
    TBaseFrame::setVisible(false);
    resize(290, 105);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, FrameColor);
    setPalette(colours);

    shpBorder->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette borderColours = shpBorder->palette();
    borderColours.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    shpBorder->setPalette(borderColours);
    shpBorder->setGeometry(rect());
    shpBorder->lower();
    shpBorder->hide();

    imgIndicator->setGeometry(38, 36, 32, 32);
}

TActivityFrame::~TActivityFrame()
{
    // With the flag cleared, UpdateShadow frees the strips and takes the event filter off the
    // window while the frame's children and its link to the window still exist.
    FShadowVisible = false;
    UpdateShadow();
}

void TActivityFrame::Start(const QString& title)
{
    // Start A, Start B, Stop, Stop takes the count through 1, 2, 1, 0: title A stays throughout
    // and the last call hides the frame.
    if (FNestingCount == 0) {
        lblTitle->setText(title);
        lblTitle->adjustSize();
    }
    ++FNestingCount;
    show();
    // The caller's work keeps the event loop from running, so the frame is painted at once.
    repaint();
}

void TActivityFrame::Stop()
{
    // Each Stop must pair with an earlier Start, because the frame hides exactly when the count
    // returns to 0.
    --FNestingCount;
    if (FNestingCount == 0)
        hide();
}

void TActivityFrame::ProcessMessages()
{
    // Handlers run from here can call back into the code that is waiting, including Start and
    // Stop, so callers must be ready for that.
    if (!isHidden())
        QCoreApplication::processEvents();
}

void TActivityFrame::SetShadowVisible(bool value)
{
    if (value == FShadowVisible)
        return;
    FShadowVisible = value;
    UpdateShadow();
}

void TActivityFrame::setVisible(bool visible)
{
    // The explicit hidden flag is compared, not isVisible, so the callback also fires when the
    // parent is not on the screen. TActivityForm depends on this to show itself.
    const bool wasHidden = isHidden();
    TBaseFrame::setVisible(visible);
    if (isHidden() != wasHidden && OnVisibleChanged)
        OnVisibleChanged(this);
}

bool TActivityFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Moving the top-level window changes the frame's place on the screen but sends the frame no
    // move event of its own.
    if (watched == window() && event->type() == QEvent::Move)
        UpdateShadow();
    return TBaseFrame::eventFilter(watched, event);
}

void TActivityFrame::showEvent(QShowEvent* event)
{
    TBaseFrame::showEvent(event);
    LoadIndicator();
    if (FIndicator)
        FIndicator->setPaused(false);
    UpdateShadow();
}

void TActivityFrame::hideEvent(QHideEvent* event)
{
    TBaseFrame::hideEvent(event);
    // A hidden indicator costs no timer wake-ups.
    if (FIndicator)
        FIndicator->setPaused(true);
    UpdateShadow();
}

void TActivityFrame::moveEvent(QMoveEvent* event)
{
    TBaseFrame::moveEvent(event);
    UpdateShadow();
}

void TActivityFrame::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    shpBorder->setGeometry(rect());
    UpdateShadow();
}

// Most runs never show the frame, and the main window must not wait at start
// for its animation. Its labels, never resized, take their size when first
// shown too.
void TActivityFrame::LoadIndicator()
{
    if (FIndicatorLoaded)
        return;
    // Set before the attempt, so a failed load is logged once and not repeated at the next
    // showing. FIndicator then stays null, which the show and hide events check.
    FIndicatorLoaded = true;
    // The resources live in a static library: referencing their initialiser
    // keeps the linker from dropping them.
    static const bool registered = [] {
        Q_INIT_RESOURCE(activity);
        return true;
    }();
    Q_UNUSED(registered);
    auto* indicator = new QMovie(QStringLiteral(":/ActivityIndicatorGif"), QByteArrayLiteral("gif"), this);
    if (!indicator->isValid()) {
        AppLog()->ErrorFmt(QStringLiteral("The activity indicator cannot be shown: %s"), indicator->lastErrorString());
        delete indicator;
        return;
    }
    FIndicator = indicator;
    // The speed is a percentage: at 250 an image meant to last 100 ms stays for 40 ms.
    FIndicator->setSpeed(IndicatorSpeed);
    imgIndicator->setMovie(FIndicator);
    FIndicator->start();
}

void TActivityFrame::UpdateShadow()
{
    if (isVisible() && FShadowVisible) {
        // For a frame of 290 by 105 the bottom strip starts at (6, 105) and measures 290 by 6; the
        // right one starts at (290, 6) and measures 6 by 99. The bottom strip covers the shared
        // corner, so the right strip does not fade at its lower end.
        const QRect bottom(mapToGlobal(QPoint(ShadowSize, height())), QSize(width(), ShadowSize));
        const QRect right(mapToGlobal(QPoint(width(), ShadowSize)), QSize(ShadowSize, height() - ShadowSize));
        // The thickness is fixed, so a changed length is what calls for new strips; a mere move
        // repositions the present ones.
        const bool renew = !FBottomShadow || !FRightShadow || FBottomShadow->width() != bottom.width() ||
                           FRightShadow->height() != right.height();
        if (renew) {
            FreeShadows();
            FBottomShadow = std::make_unique<TActivityShadow>(this, Qt::Horizontal, seNear | seFar);
            FRightShadow = std::make_unique<TActivityShadow>(this, Qt::Vertical, seNear);
            // The shadows follow the window as well as the frame.
            window()->installEventFilter(this);
        }
        FBottomShadow->setGeometry(bottom);
        FRightShadow->setGeometry(right);
        if (renew)
            for (QWidget* shadow : {FBottomShadow.get(), FRightShadow.get()}) {
                // Shown after the geometry is set, so that the strips do not flash up somewhere
                // else first.
                shadow->show();
                shadow->raise();
            }
    } else {
        FreeShadows();
    }
    shpBorder->setVisible(FShadowVisible);
}

void TActivityFrame::FreeShadows()
{
    if (!FBottomShadow && !FRightShadow)
        return;
    if (window() != this)
        window()->removeEventFilter(this);
    // The strips are QObject children of the frame as well. Deleting them here detaches them from
    // it, so they are not deleted twice.
    FBottomShadow.reset();
    FRightShadow.reset();
}
