/*
 * Mirrors a form button in a Qt push button: ItemChanged copies the button's state to the widget,
 * and the event handlers pass clicks, keys, mouse and focus back to the button. The icon is built
 * again only when the glyph's name changes.
 */
#include "formengine/widgets/TBlankButtonWidget.h"

#include "formengine/widgets/BlankGlyphs.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "ui/commands/TArtPopupMenu.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>

TBlankButtonWidget::TBlankButtonWidget(TBlankButton& button, QWidget* parent) : QPushButton(parent), FButton(&button)
{
    // In a dialog, an auto-default button could be pressed by an Enter meant for another control.
    setAutoDefault(false);
    button.SetView(this);
    connect(this, &QPushButton::clicked, this, &TBlankButtonWidget::ButtonClicked);
    ItemChanged();
}

TBlankButtonWidget::~TBlankButtonWidget()
{
    if (FButton)
        FButton->SetView(nullptr);
}

void TBlankButtonWidget::ItemChanged()
{
    TBlankButton& button = *FButton;
    setGeometry(button.Bounds());
    setEnabled(button.IsEnabled());
    // A button that is no tab stop still takes the focus by a click.
    setFocusPolicy(button.IsTabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    setText(button.Caption());
    setToolTip(button.ShowHint() ? button.Hint() : QString());
    ShowGlyph();
    setVisible(button.IsVisible());
    // In front of its border, which shows around it.
    if (button.Border())
        raise();
}

void TBlankButtonWidget::ShowGlyph()
{
    const QString name = FButton->Glyph();
    if (name == FShownGlyph)
        return;
    FShownGlyph = name;
    if (name.isEmpty()) {
        setIcon(QIcon());
        return;
    }
    const QPixmap glyph = SharedBlankGlyph(name);
    const int cells = FButton->NumGlyphs();
    // With one cell, Qt derives the disabled look from the normal picture; with more, cell 1
    // supplies it.
    QIcon icon(GlyphCell(glyph, cells, 0));
    if (cells > 1)
        icon.addPixmap(GlyphCell(glyph, cells, 1), QIcon::Disabled);
    setIcon(icon);
    // The icon size is in logical pixels: a cell 32 device pixels wide at ratio 2 gives 16.
    setIconSize(GlyphCell(glyph, cells, 0).deviceIndependentSize().toSize());
}

bool TBlankButtonWidget::FocusItem()
{
    setFocus(Qt::OtherFocusReason);
    return hasFocus();
}

void TBlankButtonWidget::ButtonClicked()
{
    if (!FButton)
        return;
    if (const TBlankPopupMenu* model = FButton->PopupMenu()) {
        TArtPopupMenu menu(this);
        FillMenuFromModel(menu, *model);
        const QPoint below = mapToGlobal(QPoint(0, height() + 1));
        menu.Popup(below.x(), below.y());
    }
    FButton->Clicked();
}

void TBlankButtonWidget::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    FButton->MouseEntered();
}

void TBlankButtonWidget::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    FButton->MouseLeft();
}

void TBlankButtonWidget::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    // A popup menu takes the focus and gives it back; neither counts as entering or leaving the
    // button.
    if (event->reason() != Qt::PopupFocusReason)
        FButton->FocusEntered();
}

void TBlankButtonWidget::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        FButton->FocusLeft();
}

void TBlankButtonWidget::keyPressEvent(QKeyEvent* event)
{
    // The button decides what a key means. Click goes through Qt's click, so it takes the same
    // path as the mouse, menu included. A scroll key ends here even when no container could
    // scroll.
    switch (FButton->KeyPressed(event->key())) {
    case TBlankButtonKeyAction::Click:
        click();
        return;
    case TBlankButtonKeyAction::ScrollContainer:
        ScrollContainerByKey(FButton, event->key());
        return;
    case TBlankButtonKeyAction::None:
        break;
    }
    QPushButton::keyPressEvent(event);
}

void TBlankButtonWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (TBlankBoxWidget* boxWidget = FindBoxWidget(FButton))
        boxWidget->ShowContextMenu(FButton, event->globalPos());
}
