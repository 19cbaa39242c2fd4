#include "formengine/widgets/TBlankEditWidget.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/YBlankFieldHelpers.h"
#include "formengine/widgets/BlankWidgetLook.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "ui/commands/TArtPopupMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>

TBlankEditWidget::TBlankEditWidget(TBlankCustomEdit& edit, QWidget* parent) : QLineEdit(parent), FEdit(&edit)
{
    setFrame(false);
    // Even an empty text set on a new edit is announced to accessibility.
    if (!edit.DisplayText().isEmpty())
        setText(edit.DisplayText());
    edit.SetView(this);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (FEdit)
            FEdit->WindowTextEdited();
    });
    ItemChanged();
}

TBlankEditWidget::~TBlankEditWidget()
{
    if (FEdit)
        FEdit->SetView(nullptr);
}

void TBlankEditWidget::ItemChanged()
{
    TBlankCustomEdit& edit = *FEdit;
    setGeometry(edit.Bounds());
    // A widget not hidden shows with its page; showing it again would
    // polish it before the page is ever shown.
    if (isHidden() == edit.IsVisible())
        setVisible(edit.IsVisible());
    // A hidden field's state waits for its showing, which brings it all up
    // to date: the lines a table hides are not restyled on their way out.
    if (!edit.IsVisible())
        return;
    setEnabled(edit.IsEnabled());
    setReadOnly(!edit.Editable());
    setFocusPolicy(edit.IsTabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    switch (edit.Alignment()) {
    case TAlignment::taLeftJustify:
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case TAlignment::taRightJustify:
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case TAlignment::taCenter:
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    }
    ApplyFieldLook(*this, edit.Font(), edit.CurrentColor());
    if (!edit.Editing() && text() != edit.DisplayText())
        setText(edit.DisplayText());
}

bool TBlankEditWidget::FocusItem()
{
    setFocus(Qt::OtherFocusReason);
    return hasFocus();
}

bool TBlankEditWidget::ClipboardHasText() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

void TBlankEditWidget::Beep()
{
    QApplication::beep();
}

void TBlankEditWidget::PopupFieldMenu()
{
    if (!FEdit->Menu())
        return;
    // At the left edge of the menu button (of the field without one), one
    // pixel below it.
    QPoint below = mapToGlobal(QPoint(0, height() + 1));
    if (auto* button = dynamic_cast<IBlankMenuButton*>(FEdit->MenuButton()); button && parentWidget()) {
        const QRect bounds = button->ButtonBounds();
        below = parentWidget()->mapToGlobal(QPoint(bounds.left(), bounds.bottom() + 2));
    }
    TArtPopupMenu menu(this);
    FillMenuFromModel(menu, *FEdit->Menu());
    menu.Popup(below.x(), below.y());
}

void TBlankEditWidget::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A field showing the application's colours keeps its own when the
    // application's palette changes or the page is disabled around it.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) && FEdit)
        ApplyFieldLook(*this, FEdit->Font(), FEdit->CurrentColor());
}

void TBlankEditWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Back from the context menu the field never left.
    if (FEdit && event->reason() != Qt::PopupFocusReason)
        FEdit->FocusEntered();
}

void TBlankEditWidget::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (FEdit && event->reason() != Qt::PopupFocusReason)
        FEdit->FocusLeft();
}

void TBlankEditWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    switch (FEdit->KeyPressed(event->key(), event->modifiers())) {
    case TBlankKeyAction::Consumed:
        return;
    case TBlankKeyAction::OpenMenu:
        PopupFieldMenu();
        return;
    case TBlankKeyAction::ScrollContainer:
        if (TBlankBoxWidget* boxWidget = FindBoxWidget(FEdit))
            boxWidget->ScrollByKey(event->key());
        return;
    case TBlankKeyAction::None:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0].isPrint()) {
        QChar character = typed[0];
        if (FEdit->FilterTypedChar(character, event->modifiers()))
            return;
        if (character != typed[0]) {
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(character),
                               event->isAutoRepeat(), event->count());
            QLineEdit::keyPressEvent(&replaced);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// The field decides what a pasted text becomes.
void TBlankEditWidget::Paste()
{
    if (!isReadOnly())
        insert(FEdit->PastedText(QGuiApplication::clipboard()->text()));
}

void TBlankEditWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (TBlankBoxWidget* boxWidget = FindBoxWidget(FEdit))
        boxWidget->ShowContextMenu(FEdit, event->globalPos());
}
