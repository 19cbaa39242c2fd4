#include "ui/windows/DialogKeys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

bool IsUsable(const QAbstractButton* button)
{
    return button && button->isVisible() && button->isEnabled();
}

// The keypad's Enter carries the keypad modifier; any other modifier makes
// the key a shortcut of its own.
bool IsPlain(const QKeyEvent* event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsEnterKey(const QKeyEvent* event)
{
    return IsPlain(event) && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

} // namespace

QPushButton* DefaultButton(QWidget* window)
{
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    for (QPushButton* button : buttons)
        if (button->isDefault() && button->window() == window && IsUsable(button))
            return button;
    return nullptr;
}

bool IsCancelKey(const QKeyEvent* event)
{
    return IsPlain(event) && event->key() == Qt::Key_Escape;
}

QAbstractButton* DialogKeyButton(QWidget* window, const QKeyEvent* event, QAbstractButton* cancelButton)
{
    if (IsCancelKey(event))
        return IsUsable(cancelButton) ? cancelButton : nullptr;
    if (!IsEnterKey(event))
        return nullptr;
    // A push button the user tabbed to takes Enter, as under the button's own caption.
    auto* focused = qobject_cast<QPushButton*>(window->focusWidget());
    if (focused && focused->window() == window && IsUsable(focused))
        return focused;
    return DefaultButton(window);
}
