/*
 * Decides when a field may open its drop-down window and keeps an optional outside button in step
 * with that. Clicks on the field, clicks on the button and the Up and Down keys all pass CanDrop
 * before DropDown asks the widget to open. Changes of state, selection or edit mode run the base
 * class first and then refresh the button.
 */
#include "formengine/edits/TBlankCustomCombo.h"

#include "formengine/TBlankBox.h"
#include "formengine/YBlankFieldHelpers.h"

namespace {

IBlankMenuButton* AsButton(QObject* object)
{
    return dynamic_cast<IBlankMenuButton*>(object);
}

} // namespace

// A field with top 100 and height 20, dropTop 4 and a window of height 80 give below = 124. With
// workAreaBottom 200 the window would end at 204, so it goes above, at 100 - 4 - 80 = 16. One that
// ends exactly at workAreaBottom stays below.
QPoint DropWindowPosition(const QRect& fieldOnScreen, int dropLeft, int dropTop, int height, int workAreaBottom)
{
    const int left = fieldOnScreen.left() + dropLeft;
    const int below = fieldOnScreen.top() + fieldOnScreen.height() + dropTop;
    if (workAreaBottom < below + height)
        return {left, fieldOnScreen.top() - dropTop - height};
    return {left, below};
}

TBlankCustomCombo::TBlankCustomCombo(QObject* parent) : TBlankCustomEdit(parent) {}

TBlankCustomCombo::~TBlankCustomCombo()
{
    // The click target captures this, so it must be cleared before the field goes; a later click
    // would otherwise call a destroyed object.
    if (IBlankMenuButton* button = AsButton(FDropButton))
        button->SetClickTarget({});
}

YBlankComboView* TBlankCustomCombo::ComboView() const
{
    return dynamic_cast<YBlankComboView*>(View());
}

void TBlankCustomCombo::SetDropButton(QObject* value)
{
    // Checked before anything changes, so a refused object leaves the present button connected.
    if (value && !AsButton(value))
        throw EBlankException(QStringLiteral("\"%1\" is no drop button.").arg(value->objectName()));
    if (IBlankMenuButton* old = AsButton(FDropButton))
        old->SetClickTarget({});
    FDropButton = value;
    if (IBlankMenuButton* button = AsButton(value))
        button->SetClickTarget([this] { DropButtonClicked(); });
    UpdateDropButton();
}

bool TBlankCustomCombo::CanDrop() const
{
    return HasDrop() && EditMode() && IsEnabled() && !ReadOnly() && !(Locking() && Locked());
}

void TBlankCustomCombo::DropDown()
{
    if (YBlankComboView* view = ComboView(); view && !view->IsDropped())
        view->DropDown();
}

bool TBlankCustomCombo::IsDropped() const
{
    const YBlankComboView* view = ComboView();
    return view && view->IsDropped();
}

void TBlankCustomCombo::FieldClicked(bool textSelected)
{
    if (CanDrop() && !TextEditable() && !textSelected)
        DropDown();
}

void TBlankCustomCombo::DropButtonClicked()
{
    // Focus moves to the field even when the list cannot open.
    if (CanFocus() && View())
        View()->FocusItem();
    if (CanDrop())
        DropDown();
}

TBlankKeyAction TBlankCustomCombo::KeyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && CanDrop()) {
        DropDown();
        return TBlankKeyAction::Consumed;
    }
    return TBlankCustomEdit::KeyPressed(key, modifiers);
}

void TBlankCustomCombo::UpdateDropButton()
{
    if (IBlankMenuButton* button = AsButton(FDropButton))
        button->ShowFor(CanDrop() && Selected(), CurrentColor());
}

void TBlankCustomCombo::UpdateState()
{
    TBlankCustomEdit::UpdateState();
    UpdateDropButton();
}

void TBlankCustomCombo::SelectionChanged(bool selected)
{
    TBlankCustomEdit::SelectionChanged(selected);
    UpdateDropButton();
}

void TBlankCustomCombo::EditModeChanged(bool on)
{
    TBlankCustomEdit::EditModeChanged(on);
    UpdateDropButton();
}
