/*
 * Turns mouse input into a button state and leaves the drawing to FLook. The handlers set FHot and
 * FClicked, GetButtonState folds them with FDropped into one state, and paintEvent hands that
 * state and the other settings to the look before it paints. A left release inside the button runs
 * Click, which calls OnClick and then opens the drop menu. FDropped keeps the button looking
 * pressed until PopupBeside returns.
 */
#include "ui/controls/TArtButton.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "ui/commands/TArtPopupMenu.h"
#include "ui/controls/TArtButtonClassicLook.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

TArtButton::TArtButton(QWidget* parent)
    : QWidget(parent), FLook(PureNew<TArtButtonClassicLook>()), FDropMenu(new TArtPopupMenu(this))
{
    setFocusPolicy(Qt::NoFocus);
    // FHot is set in mouseMoveEvent, so moves must arrive even when no mouse button is held.
    setMouseTracking(true);
    // Qt does not erase the background of such a widget, which is why paintEvent fills the whole
    // rectangle before the look draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(75, 25);
}

void TArtButton::SetCaption(const QString& value)
{
    if (FCaption == value)
        return;
    FCaption = value;
    update();
}

void TArtButton::SetLook(const PureRef<YArtButtonLook>& look)
{
    FLook = look;
    update();
}

void TArtButton::SetDropMenuMode(TDropMenuMode value)
{
    FDropMenuMode = value;
    update();
}

void TArtButton::SetDropArrowVisible(bool value)
{
    FDropArrowVisible = value;
    update();
}

QMenu* TArtButton::GetDropMenuItems() const
{
    return FDropMenu;
}

bool TArtButton::HasDropMenu() const
{
    // mmForced reports a menu even when it is empty, which affects the look only: Click still
    // opens nothing without actions.
    switch (FDropMenuMode) {
    case TDropMenuMode::mmForced:
        return true;
    case TDropMenuMode::mmDisabled:
        return false;
    case TDropMenuMode::mmAuto:
        break;
    }
    return !FDropMenu->actions().isEmpty();
}

bool TArtButton::ShowsDropArrow() const
{
    return HasDropMenu() && FDropArrowVisible;
}

int TArtButton::GetPreferredWidth()
{
    // The look may still hold the values of the last paint, so whatever affects the width is
    // written to it before asking.
    FLook->SetCaption(FCaption);
    FLook->SetFont(font());
    FLook->SetDropArrow(ShowsDropArrow());
    return FLook->GetContentWidth();
}

void TArtButton::CloseDropMenu()
{
    FDropMenu->CloseMenu();
}

TButtonState TArtButton::GetButtonState() const
{
    // Disabled outranks pressed, and pressed outranks hot. A press dragged off the button still
    // shows as pressed until the release, and bsFocused is not among the results.
    if (!isEnabled())
        return bsDisabled;
    if (FClicked || FDropped)
        return bsPressed;
    return FHot ? bsHot : bsNormal;
}

void TArtButton::PrepareLook()
{
    FLook->SetFont(font());
    // The active colour is used for a disabled button too; the classic colours lighten it
    // themselves in that state.
    FLook->SetFontColor(palette().color(QPalette::Active, QPalette::ButtonText));
    FLook->SetCaption(FCaption);
    FLook->SetColor(palette().color(backgroundRole()));
    FLook->SetHasMenu(HasDropMenu());
    FLook->SetDropArrow(ShowsDropArrow());
    FLook->SetBounds(rect());
    FLook->SetState(GetButtonState());
}

void TArtButton::paintEvent(QPaintEvent*)
{
    PrepareLook();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    FLook->Paint(&painter);
}

void TArtButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!FHot && rect().contains(event->position().toPoint())) {
        FHot = true;
        // Its darker frame must cover a neighbour that overlaps it by a pixel.
        raise();
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TArtButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        FClicked = true;
        update();
    }
    QWidget::mousePressEvent(event);
}

void TArtButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FClicked)
        return QWidget::mouseReleaseEvent(event);
    // The press is cleared before Click, so the handler and the menu run with only FDropped able
    // to hold the pressed state.
    FClicked = false;
    update();
    if (rect().contains(event->position().toPoint())) {
        GuardedCall(objectName(), [&] {
            Click();
        });
    }
}

void TArtButton::leaveEvent(QEvent* event)
{
    FHot = false;
    update();
    QWidget::leaveEvent(event);
}

void TArtButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        FClicked = false;
        update();
    } else if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        update();
    }
    QWidget::changeEvent(event);
}

QRect TArtButton::DropMenuRect() const
{
    // For right and centre alignment the rectangle takes the width of the menu. With a button 75
    // wide and a menu of 120, paRight starts at -45, which lines up the right edges, and paCenter
    // at -22.
    const int menuWidth = FDropMenu->sizeHint().width();
    switch (FDropMenuAlignment) {
    case TPopupAlignment::paRight:
        return QRect(width() - menuWidth, 0, menuWidth, height());
    case TPopupAlignment::paCenter:
        return QRect((width() - menuWidth) / 2, 0, menuWidth, height());
    case TPopupAlignment::paLeft:
        break;
    }
    return rect();
}

void TArtButton::Click()
{
    if (OnClick)
        OnClick(this);
    // The actions are looked at after OnClick, so a handler can fill or empty the menu just before
    // it opens.
    if (FDropMenuMode == TDropMenuMode::mmDisabled || FDropMenu->actions().isEmpty())
        return;
    FDropped = true;
    update();
    // The owner may drop the button while its menu is open.
    struct TDropEnd
    {
        // The pointer becomes null when the button is destroyed, and the destructor below then
        // leaves its fields alone.
        QPointer<TArtButton> Button;
        ~TDropEnd()
        {
            if (!Button)
                return;
            Button->FDropped = false;
            // The mouse may be elsewhere once the menu closes; the next move inside the button
            // makes it hot again.
            Button->FHot = false;
            Button->update();
        }
    } dropEnd{this};
    FDropMenu->PopupBeside(this, DropMenuRect(), true);
}
