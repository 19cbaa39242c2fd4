/*
 * Keeps a row of buttons in step with the commands shared by the selected items. SetSelection
 * stores the selection and reaches Rebuild either at once or through a single-shot timer; Rebuild
 * replaces the command list and then the buttons, or empties and hides the bar when nothing is
 * selected. FCommands and FButtons run parallel, so a button knows its command by index alone.
 * Plain clicks and picks from a drop-down menu both end in CommandChosen, which hands the command
 * to OnCommand.
 */
#include "ui/listing/TDumpButtonBar.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/controls/TActiveImage.h"
#include "ui/controls/TArtButton.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int ButtonHeight = 20;
constexpr int ButtonMargin = 30;
constexpr int GroupGap = 7;
constexpr int ArrowOffset = 21;
constexpr int GlyphSize = 16;

bool HasSubCommands(YUserCommand* command)
{
    // No list at all counts the same as an empty one.
    const PureRef<YImmutableUserCommandList> subCommands = command->GetSubCommands();
    return subCommands && subCommands->GetCount() > 0;
}

} // namespace

// FCommands starts as an empty frozen list, so GetCommands has a list to return before the first
// Rebuild.
TDumpButtonBar::TDumpButtonBar(QWidget* parent)
    : QWidget(parent), FCommands(PureNew<TUserCommandList>()->FreezeCommands()), FCloseImage(new TActiveImage(this)),
      FArrowImage(new QLabel(this)), FNothingLabel(new QLabel(this)), FMapper(new TMenuMapper(this)),
      FTimer(new QTimer(this))
{
    hide();
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    setPalette(colors);

    FMapper->OnCommand = [this](QObject*, YUserCommand* command) { CommandChosen(command); };
    FTimer->setSingleShot(true);
    FTimer->setInterval(RebuildDelay);
    connect(FTimer, &QTimer::timeout, this, [this] {
        GuardedCall(objectName(), [&] {
            Rebuild();
        });
    });

    FNothingLabel->setText(QStringLiteral("Vybrané zprávy neumožňují udělat nic společného"));
    QPalette grey = FNothingLabel->palette();
    grey.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    FNothingLabel->setPalette(grey);
    FNothingLabel->hide();

    FCloseImage->SetAutoSize(true);
    FCloseImage->SetBitmap(CloseStrip());
    // The glyph numbers are the cells of CloseStrip from left to right, so the two must change
    // together.
    FCloseImage->SetGlyphMouseOut(0);
    FCloseImage->SetGlyphMouseHover(1);
    FCloseImage->SetGlyphMouseDown(2);
    FCloseImage->SetTransparent(true);
    FCloseImage->setToolTip(QStringLiteral("Zrušit výběr (Esc)"));
    FCloseImage->OnClick = [this](QObject*) {
        if (OnCloseClick)
            OnCloseClick(this);
    };

    FArrowImage->setPixmap(ArrowPicture());
    // PlaceImages only moves the arrow, so its size is fixed here.
    FArrowImage->resize(FArrowImage->pixmap().size());
}

// Draws three 16-pixel cells side by side: a bare cross, then two darker ones on a disc. The cell
// with i = 2 starts at 32, and its cross runs from 36.5 to 43.5.
QPixmap TDumpButtonBar::CloseStrip()
{
    QPixmap strip(3 * GlyphSize, GlyphSize);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor shades[] = {QColor(0x90, 0x90, 0x90), QColor(0x50, 0x50, 0x50), QColor(0x20, 0x20, 0x20)};
    for (int i = 0; i < 3; ++i) {
        const double left = i * GlyphSize;
        if (i > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xDD, 0xDD, 0xDD));
            painter.drawEllipse(QRectF(left + 0.5, 0.5, GlyphSize - 1, GlyphSize - 1));
        }
        // The pen is set in each pass because drawing a disc switches it off.
        painter.setPen(QPen(shades[i], 2));
        painter.drawLine(QPointF(left + 4.5, 4.5), QPointF(left + 11.5, 11.5));
        painter.drawLine(QPointF(left + 11.5, 4.5), QPointF(left + 4.5, 11.5));
    }
    return strip;
}

QPixmap TDumpButtonBar::ArrowPicture()
{
    // Points from the check marks of the rows up to the bar.
    QPixmap picture(GlyphSize, GlyphSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.5));
    painter.drawLine(QPointF(4.5, 15), QPointF(4.5, 7));
    painter.drawLine(QPointF(4.5, 7), QPointF(13, 7));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawPolygon(QPolygonF({QPointF(15, 7), QPointF(11, 3.5), QPointF(11, 10.5)}));
    return picture;
}

bool TDumpButtonBar::IsRebuildPending() const
{
    return FTimer->isActive();
}

// Each call restarts the wait: delayed changes at 0, 100 and 200 ms give one rebuild, at about 350
// ms. A call without delay also cancels a rebuild still waiting.
void TDumpButtonBar::SetSelection(const PureRef<YDumpSelection>& items, bool delayed)
{
    FTimer->stop();
    FSelection = items;
    if (delayed)
        FTimer->start();
    else
        Rebuild();
}

void TDumpButtonBar::Rebuild()
{
    FTimer->stop();
    if (FSelection && FSelection->GetCount() > 0) {
        // Ctrl held during a rebuild with items selected reveals the hidden commands, and they
        // stay revealed until a rebuild finds the selection empty.
        if (IsControlKeyDown())
            FShowHidden = true;
        // The new list must be in place before AddButtons and the label's test, which both read
        // it.
        FCommands = GetVisibleCommands();
        RemoveButtons();
        AddButtons();
        FNothingLabel->setVisible(FCommands->GetCount() == 0);
        PlaceImages();
        show();
    } else {
        RemoveButtons();
        FCommands = PureNew<TUserCommandList>()->FreezeCommands();
        hide();
        FShowHidden = false;
    }
    // Runs on both paths, after the bar has reached its new state.
    if (OnChanged)
        OnChanged(this);
}

PureRef<YImmutableUserCommandList> TDumpButtonBar::GetVisibleCommands()
{
    const PureRef<YImmutableUserCommandList> common = FSelection->GetCommands(CommandKind);
    const PureRef<YUserCommandList> visible =
        common ? common->ShallowCloneCommands() : PureRef<YUserCommandList>(PureNew<TUserCommandList>());
    // Counting down keeps the indexes still to be visited valid after a deletion. Only the clone
    // is edited, so the selection's own list keeps its hidden commands.
    if (!FShowHidden)
        for (int i = visible->GetCount() - 1; i >= 0; --i)
            if (visible->GetItem(i)->GetHidden())
                visible->Delete(i);
    return visible->FreezeCommands();
}

void TDumpButtonBar::RemoveButtons()
{
    // A button may be inside its own click with its menu open; it goes once
    // that has returned.
    for (TArtButton* button : FButtons) {
        button->CloseDropMenu();
        button->hide();
        button->deleteLater();
    }
    FButtons.clear();
}

void TDumpButtonBar::AddButtons()
{
    int x = FContentLeft;
    const int top = (height() - ButtonHeight) / 2;
    for (int i = 0; i < FCommands->GetCount(); ++i) {
        const PureRef<YUserCommand> command = FCommands->GetItem(i);
        // Buttons of one group overlap by one pixel, and a change of group leaves a gap of 7.
        // After a button at 40 that is 80 wide, the next starts at 119 or at 127.
        if (i > 0)
            x += command->GetGroup() != FCommands->GetItem(i - 1)->GetGroup() ? GroupGap : -1;
        auto* button = new TArtButton(this);
        button->SetCaption(command->GetCaption());
        button->setToolTip(command->GetHint());
        button->setEnabled(command->GetEnabled());
        // The index stays right because Rebuild replaces the commands and the buttons together.
        button->OnClick = [this, i](QObject*) { ButtonClick(i); };
        button->SetDropMenuMode(HasSubCommands(command.get()) ? TDropMenuMode::mmForced : TDropMenuMode::mmDisabled);
        button->setFont(font());
        button->setGeometry(x, top, button->GetPreferredWidth() + ButtonMargin, ButtonHeight);
        // A child added to a widget that is already visible stays hidden until it is shown.
        button->show();
        FButtons.push_back(button);
        x += button->width();
    }
}

void TDumpButtonBar::PlaceImages()
{
    FNothingLabel->adjustSize();
    FNothingLabel->move(FContentLeft, (height() - FNothingLabel->height()) / 2);
    // The gap above the image serves as its right margin too: in a bar 400 wide and 30 high, a
    // 16-pixel image gets closeTop 7 and its left edge at 377.
    const int closeTop = (height() - FCloseImage->height()) / 2;
    FCloseImage->move(width() - FCloseImage->width() - closeTop, closeTop);
    FArrowImage->move(FContentLeft - ArrowOffset, (height() - FArrowImage->height()) / 2);
}

void TDumpButtonBar::resizeEvent(QResizeEvent* event)
{
    PlaceImages();
    QWidget::resizeEvent(event);
}

void TDumpButtonBar::ButtonClick(int index)
{
    // The reference is held here because the command's handler may lead to a Rebuild that replaces
    // FCommands.
    const PureRef<YUserCommand> command = FCommands->GetItem(index);
    // A command with subcommands is not reported itself: its button's menu is filled with them,
    // and the pick arrives through FMapper.
    if (!HasSubCommands(command.get()))
        CommandChosen(command.get());
    else
        FMapper->MapCommands(FButtons[static_cast<std::size_t>(index)]->GetDropMenuItems(),
                             command->GetSubCommands().get());
}

void TDumpButtonBar::CommandChosen(YUserCommand* command)
{
    if (OnCommand)
        OnCommand(this, command);
}
