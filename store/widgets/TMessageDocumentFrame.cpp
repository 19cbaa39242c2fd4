/*
 * Shows a document as a menu strip above a content area, with a text button for each visible
 * command and an optional remove image at the right end. SetCommands and SetRemoveCommand store
 * what they get and call Rebuild, which recreates the buttons and finishes with Layout. A click
 * looks its command up by index and either passes it to ExecuteCommand or maps its subcommands
 * into the button's drop menu. The outer frame gives the strip's space to the content while the
 * strip is hidden.
 */
#include "store/widgets/TMessageDocumentFrame.h"

#include "store/widgets/MessageTab.h"
#include "ui/commands/TMenuMapper.h"
#include "ui/controls/TActiveImage.h"
#include "ui/controls/TArtButton.h"
#include "ui/controls/TArtButtonTextLook.h"
#include "ui/theme/TAppVisage.h"
#include "ui/windows/TBaseForm.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int GlyphSize = 28;
constexpr int FirstButtonLeft = 10;
constexpr int ButtonHeight = 20;
constexpr int ButtonMargin = 20;
const QColor LinkColor(0x2f, 0x62, 0xae);
const QColor LineColor(0x80, 0x80, 0x80);

QFont ButtonFont(const QFont& base)
{
    QFont font = base;
    font.setFamily(QStringLiteral("Segoe UI"));
    font.setPointSize(8);
    // Applied last, so that the theme can still adjust the family and size set above.
    ApplyVisageFont(font);
    return font;
}

// A cross in a rounded square: grey at rest, red under the mouse, dark red
// while pressed.
void DrawRemoveGlyph(QPainter& painter, int left, const QColor& frame, const QColor& fill, const QColor& cross)
{
    // With a glyph of 28 the box is 15 wide and runs from 6.5 to 21.5; the half pixels let the
    // one-pixel frame cover whole pixels. The cross is inset by 4.5 and so runs from 11 to 17.
    const QRectF box(left + 6.5, 6.5, GlyphSize - 13, GlyphSize - 13);
    painter.setPen(QPen(frame, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 3, 3);
    painter.setPen(QPen(cross, 2, Qt::SolidLine, Qt::RoundCap));
    const QRectF inner = box.adjusted(4.5, 4.5, -4.5, -4.5);
    painter.drawLine(inner.topLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomLeft());
}

} // namespace

TMessageDocumentMenuFrame::TMessageDocumentMenuFrame(QObject* owner)
    : TBaseFrame(owner)
    , fRemoveImage(new TActiveImage(this))
    , FMenuMapper(new TMenuMapper(this))
{
    // Qt no longer clears the background with this attribute, so paintEvent has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // The height must be set before Rebuild, because Layout centres the buttons and the image on
    // it.
    resize(width(), StripHeight);
    fRemoveImage->setGeometry(8, 8, GlyphSize, GlyphSize);
    fRemoveImage->SetAutoSize(true);
    fRemoveImage->SetTransparent(true);
    fRemoveImage->SetBitmap(RemoveGlyphs());
    // The three indexes follow the order in which RemoveGlyphs draws the states: at rest, under
    // the mouse, pressed.
    fRemoveImage->SetGlyphMouseOut(0);
    fRemoveImage->SetGlyphMouseHover(1);
    fRemoveImage->SetGlyphMouseDown(2);
    fRemoveImage->OnClick = [this](QObject*) { RemoveImageClick(); };
    FMenuMapper->OnCommand = [this](QObject* sender, YUserCommand* command) { ExecuteCommand(sender, command); };
    Rebuild();
}

// Three square cells side by side make a strip of 84 by 28, with the cells starting at 0, 28 and
// 56.
QPixmap TMessageDocumentMenuFrame::RemoveGlyphs()
{
    QPixmap strip(3 * GlyphSize, GlyphSize);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawRemoveGlyph(painter, 0, QColor(0xb0, 0xb0, 0xb0), Qt::white, QColor(0x80, 0x80, 0x80));
    DrawRemoveGlyph(painter, GlyphSize, QColor(0xdd, 0x18, 0x30), QColor(0xfd, 0xee, 0xf0), QColor(0xdd, 0x18, 0x30));
    DrawRemoveGlyph(painter, 2 * GlyphSize, QColor(0x9e, 0x10, 0x22), QColor(0xf4, 0xc8, 0xce), QColor(0x9e, 0x10, 0x22));
    return strip;
}

void TMessageDocumentMenuFrame::SetCommands(PureRef<YImmutableUserCommandList> commands)
{
    FCommands = std::move(commands);
    Rebuild();
}

void TMessageDocumentMenuFrame::SetRemoveCommand(PureRef<YUserCommand> command)
{
    FRemoveCommand = std::move(command);
    Rebuild();
}

void TMessageDocumentMenuFrame::Rebuild()
{
    qDeleteAll(FButtons);
    FButtons.clear();
    const int count = FCommands ? FCommands->GetCount() : 0;
    // The Control key is read once per rebuild, so pressing it later reveals hidden commands only
    // when the strip is built again.
    const bool showHidden = IsControlKeyDown();
    for (int index = 0; index < count; ++index) {
        const PureRef<YUserCommand> command = FCommands->GetItem(index);
        if (command->GetHidden() && !showHidden)
            continue;
        auto* button = new TArtButton(this);
        button->SetLook(PureNew<TArtButtonTextLook>());
        button->SetCaption(command->GetCaption());
        button->setEnabled(command->GetEnabled());
        button->setToolTip(command->GetHint());
        button->SetDropArrowVisible(false);
        button->SetDropMenuMode(command->GetSubCommands()->GetCount() > 0 ? TDropMenuMode::mmForced
                                                                          : TDropMenuMode::mmDisabled);
        button->setFont(ButtonFont(font()));
        QPalette link = button->palette();
        link.setColor(QPalette::ButtonText, LinkColor);
        link.setColor(QPalette::Window, Qt::white);
        button->setPalette(link);
        // Measured after the caption and font are set, since the preferred width depends on them.
        button->resize(button->GetPreferredWidth() + ButtonMargin, ButtonHeight);
        // The captured index is the position in FCommands, not in FButtons. If the second of three
        // commands is hidden, the second button carries index 2.
        button->OnClick = [this, button, index](QObject*) { ButtonClick(button, index); };
        button->show();
        FButtons.append(button);
    }
    fRemoveImage->setVisible(FRemoveCommand != nullptr);
    fRemoveImage->setToolTip(FRemoveCommand ? FRemoveCommand->GetHint() : QString());
    Layout();
}

void TMessageDocumentMenuFrame::Layout()
{
    int left = FirstButtonLeft;
    for (TArtButton* button : std::as_const(FButtons)) {
        // Each button starts where the previous one ends: widths of 60 and 80 put them at 10 and
        // 70.
        button->move(left, (height() - button->height()) / 2);
        left += button->width();
    }
    // The gap above the image is used at its right as well. In a strip 300 wide and 40 high, an
    // image of 28 gets top 6 and left 266.
    const int top = (height() - fRemoveImage->height()) / 2;
    fRemoveImage->move(width() - top - fRemoveImage->width(), top);
    update();
}

void TMessageDocumentMenuFrame::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    Layout();
}

void TMessageDocumentMenuFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The bottom pixel row separates the strip from the content below.
    painter.fillRect(0, height() - 1, width(), 1, LineColor);
}

void TMessageDocumentMenuFrame::ButtonClick(TArtButton* button, int index)
{
    // Local references keep the list and the command alive through the call, even if the command
    // leads to SetCommands and FCommands is replaced.
    const PureRef<YImmutableUserCommandList> commands = FCommands;
    const PureRef<YUserCommand> command = commands->GetItem(index);
    const PureRef<YImmutableUserCommandList> subCommands = command->GetSubCommands();
    if (subCommands->GetCount() == 0)
        ExecuteCommand(this, command.get());
    else
        FMenuMapper->MapCommands(button->GetDropMenuItems(), subCommands.get());
}

void TMessageDocumentMenuFrame::RemoveImageClick()
{
    if (const PureRef<YUserCommand> command = FRemoveCommand)
        ExecuteCommand(this, command.get());
}

// Only plain pointers to the two inner frames are kept; their lifetime rests on this frame, which
// is passed as their owner.
TMessageDocumentFrame::TMessageDocumentFrame(QObject* owner)
    : TBaseFrame(owner)
    , FMenuFrame(PureNew<TMessageDocumentMenuFrame>(this).get())
    , FContentFrame(PureNew<TBaseFrame>(this).get())
{
}

// A null list counts as empty and gives false; the search stops at the first tab that ShowsTab
// accepts.
bool TMessageDocumentFrame::ShowsAnyTab(YImmutableMessageTabList* tabs)
{
    const int count = tabs ? tabs->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        if (ShowsTab(tabs->GetItem(i).get()))
            return true;
    return false;
}

void TMessageDocumentFrame::SetMenuVisible(bool visible)
{
    // isVisibleTo ignores whether this frame itself is on screen yet. isVisible would report false
    // before the first show, and the comparison would go wrong.
    if (FMenuFrame->isVisibleTo(this) == visible)
        return;
    FMenuFrame->setVisible(visible);
    Layout();
}

void TMessageDocumentFrame::SetRemoveCommand(PureRef<YUserCommand> command)
{
    FMenuFrame->SetRemoveCommand(std::move(command));
}

void TMessageDocumentFrame::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    Layout();
}

void TMessageDocumentFrame::Layout()
{
    const int stripHeight = FMenuFrame->isVisibleTo(this) ? TMessageDocumentMenuFrame::StripHeight : 0;
    // The strip gets its place even while hidden, so only the content frame's top and height
    // depend on its visibility.
    FMenuFrame->setGeometry(0, 0, width(), TMessageDocumentMenuFrame::StripHeight);
    FContentFrame->setGeometry(0, stripHeight, width(), height() - stripHeight);
}
