#pragma once

class QAbstractButton;
class QKeyEvent;
class QPushButton;
class QWidget;

// The keys every dialog window answers alike, whatever its base class:
// Enter clicks the focused push button, else the window's default button;
// Escape clicks the window's cancel button.

// The window's shown, enabled push button marked default; nil when none is.
QPushButton* DefaultButton(QWidget* window);
// Whether the key is a plain Escape.
bool IsCancelKey(const QKeyEvent* event);
// The button the key clicks in the window: for Enter the focused push button
// or the default button, for Escape the cancel button when it is shown and
// enabled. Nil for other keys and when there is no such button.
QAbstractButton* DialogKeyButton(QWidget* window, const QKeyEvent* event, QAbstractButton* cancelButton);
