/*
 * Builds a single-line edit from three children: a label that shows the text or the prompt, an
 * inner line edit that holds the text, and an icon button. The setters of text, prompt and mode
 * call UpdateState, which works out from the text, the flags and the enabled state what each child
 * shows, and then UpdateLayout, which places them. A click on the empty control goes through
 * BeginEdit, which reveals the inner edit. Once the focus leaves it, a queued callback runs
 * UpdateState, which hides it again if it is still empty.
 */
#include "ui/controls/TArtEdit.h"

#include "foundation/events/NotifyEvent.h"
#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "ui/controls/TActiveImage.h"
#include "ui/html/THtmlLabel.h"
#include "ui/theme/TAppVisage.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int IconButtonWidth = 25;
constexpr int TextMargin = 5;
constexpr int GlyphSize = 16;
constexpr int CloseSegment = 0;
constexpr int ArrowSegment = 3;

void DrawCross(QPainter& painter, int left, const QColor& color)
{
    painter.setPen(QPen(color, 2));
    painter.drawLine(QPointF(left + 4.5, 4.5), QPointF(left + 11.5, 11.5));
    painter.drawLine(QPointF(left + 11.5, 4.5), QPointF(left + 4.5, 11.5));
}

// Four rows, 8, 6, 4 and 2 pixels wide, start at x 4, 5, 6 and 7, so the triangle stays centred on
// x 8 of its 16-pixel cell.
void DrawArrow(QPainter& painter, int left, const QColor& color)
{
    for (int row = 0; row < 4; ++row)
        painter.fillRect(QRect(left + 4 + row, 6 + row, 8 - 2 * row, 1), color);
}

} // namespace

TAdaptedEdit::TAdaptedEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
}

void TAdaptedEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // With this as the context object, Qt drops the queued call if the edit is destroyed before it
    // runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (OnFocusLeft)
                OnFocusLeft();
        },
        Qt::QueuedConnection);
}

TArtEdit::TArtEdit(QWidget* parent)
    : QWidget(parent), FLabel(new THtmlLabel(this)), FInnerEdit(new TAdaptedEdit(this)),
      FIconButton(new TActiveImage(this))
{
    resize(100, 23);
    FLabel->SetAutoSizing(false);
    FLabel->SetEllipsis(true);
    FLabel->SetTransparent(true);
    FLabel->installEventFilter(this);
    FInnerEdit->installEventFilter(this);
    FInnerEdit->OnFocusLeft = [this] { UpdateState(); };
    // textEdited reports only the user's typing, which keeps SetText silent. UpdateState is not
    // called here: on a text just emptied it would hide the edit while the user is still typing.
    connect(FInnerEdit, &QLineEdit::textEdited, this, [this] { FireNotifyEvent(this, OnTextChanged); });

    FIconButton->SetBitmap(IconStrip());
    FIconButton->SetGlyphMouseOut(0);
    FIconButton->SetGlyphMouseHover(1);
    FIconButton->SetGlyphMouseDown(2);
    FIconButton->SetCenter(true);
    FIconButton->SetTransparent(true);
    FIconButton->setCursor(Qt::ArrowCursor);
    FIconButton->OnClick = [this](QObject*) { FireNotifyEvent(this, OnButtonClick); };
    UpdateState();
}

QPixmap TArtEdit::IconStrip()
{
    // Six cells make 96 by 16 pixels: crosses at x 0, 16 and 32, arrows at 48, 64 and 80, each
    // trio going from grey to black.
    QPixmap strip(6 * GlyphSize, GlyphSize);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor shades[] = {QColor(0x90, 0x90, 0x90), QColor(0x40, 0x40, 0x40), QColor(0x00, 0x00, 0x00)};
    for (int i = 0; i < 3; ++i) {
        DrawCross(painter, (CloseSegment + i) * GlyphSize, shades[i]);
        DrawArrow(painter, (ArrowSegment + i) * GlyphSize, shades[i]);
    }
    return strip;
}

QString TArtEdit::GetText() const
{
    return FInnerEdit->text();
}

void TArtEdit::SetText(const QString& value)
{
    // QLineEdit::setText moves the cursor to the end and clears the undo history, so an unchanged
    // text is left alone.
    if (FInnerEdit->text() == value)
        return;
    FInnerEdit->setModified(false);
    FInnerEdit->setText(value);
    UpdateState();
}

void TArtEdit::SetPrompt(const QString& value)
{
    if (FPrompt == value)
        return;
    FPrompt = value;
    UpdateState();
}

void TArtEdit::SetPlainText(bool value)
{
    if (FPlainText == value)
        return;
    FPlainText = value;
    UpdateState();
}

void TArtEdit::SetEditable(bool value)
{
    if (FEditable == value)
        return;
    FEditable = value;
    UpdateState();
}

void TArtEdit::SetButton(TArtEditButton value)
{
    if (FButton == value)
        return;
    FButton = value;
    UpdateState();
}

QString TArtEdit::GetButtonHint() const
{
    return FIconButton->toolTip();
}

void TArtEdit::SetButtonHint(const QString& value)
{
    FIconButton->setToolTip(value);
}

void TArtEdit::UpdateState()
{
    const QString text = GetText();
    if (text.isEmpty() && isEnabled()) {
        const QString prompt = TAppVisage::IsVistaOrLater() ? QStringLiteral("<i>") + FPrompt + QStringLiteral("</i>")
                                                            : FPrompt;
        FLabel->SetHtmlText(QStringLiteral("<font color=\"clSilver\">") + prompt + QStringLiteral("</font>"));
    } else {
        FLabel->SetHtmlText(FPlainText ? HtmlEscape(text) : text);
    }
    // The inner edit lies above the label, being created after it, and has to be hidden for the
    // prompt to show.
    FInnerEdit->setVisible(FEditable && isEnabled() && !text.isEmpty());
    FIconButton->setVisible(isEnabled() && FButton != TArtEditButton::ebNone);
    FIconButton->SetGlyphSegment(FButton == TArtEditButton::ebDropArrow ? ArrowSegment : CloseSegment);
    setCursor(FEditable && isEnabled() ? Qt::IBeamCursor : Qt::ArrowCursor);
    UpdateLayout();
}

// A disabled control takes on its parent's background, so that only its frame and text stand out.
QColor TArtEdit::BackgroundColor() const
{
    if (isEnabled() || !parentWidget())
        return palette().color(QPalette::Active, QPalette::Base);
    return parentWidget()->palette().color(parentWidget()->backgroundRole());
}

void TArtEdit::UpdateLayout()
{
    // Without a parent nothing is placed; the ParentChange event leads back here once there is
    // one.
    if (!parentWidget())
        return;
    int textEnd = width() - TextMargin;
    // isHidden tells only whether the button itself was hidden. isVisible would also be false
    // while the window is not shown yet, and the text would then get the button's room.
    if (!FIconButton->isHidden()) {
        FIconButton->setGeometry(width() - IconButtonWidth, 0, IconButtonWidth, height());
        textEnd = FIconButton->x();
    }
    const int textHeight = QFontMetrics(font()).height();
    // At width 100 the text runs from x 5 for 90 pixels; with the button, which starts at 75, for
    // 70. A text 15 high in a height of 23 starts at y 4.
    const QRect textRect(TextMargin, (height() - textHeight) / 2, textEnd - TextMargin, textHeight);
    FInnerEdit->setGeometry(textRect);
    FLabel->setGeometry(textRect);
    update();
}

void TArtEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.setBrush(BackgroundColor());
    // A pen one pixel wide draws the right and bottom edges one pixel beyond the rectangle, which
    // would fall outside the widget without the adjustment.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TArtEdit::resizeEvent(QResizeEvent* event)
{
    UpdateLayout();
    QWidget::resizeEvent(event);
}

void TArtEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        UpdateState();
    else if (event->type() == QEvent::ParentChange || event->type() == QEvent::FontChange)
        UpdateLayout();
    QWidget::changeEvent(event);
}

// Needed only while the text is empty: otherwise an editable control already shows its inner edit,
// which takes the clicks itself.
void TArtEdit::BeginEdit()
{
    if (!FEditable || !FInnerEdit->isHidden())
        return;
    // Shown first, because a hidden widget cannot take the keyboard focus.
    FInnerEdit->show();
    FInnerEdit->setFocus(Qt::MouseFocusReason);
}

void TArtEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        BeginEdit();
    QWidget::mousePressEvent(event);
}

void TArtEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        FireNotifyEvent(this, OnClick);
}

bool TArtEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the label starts editing just as one on the control does, and is used up here.
    // Presses on the inner edit go through, as it needs them to place its cursor.
    if (event->type() == QEvent::MouseButtonPress && watched == FLabel &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        BeginEdit();
        return true;
    }
    // Fires OnClick for a release inside the child. The inner edit still gets its release
    // afterwards, so that it can finish a selection.
    if (event->type() == QEvent::MouseButtonRelease && (watched == FLabel || watched == FInnerEdit)) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(release->position().toPoint()))
            FireNotifyEvent(this, OnClick);
        // The label passes its mouse on to this control, which would fire again.
        return watched == FLabel;
    }
    return QWidget::eventFilter(watched, event);
}
