#pragma once

#include <QMenu>

// The program's popup menu: it knows whether it is open, can be closed from
// outside, and keeps the click that closed it without a choice from reaching
// the control below.
class TArtPopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TArtPopupMenu(QWidget* parent);

    // From just before the menu shows until it has closed.
    bool InPopup() const { return FInPopup; }

    // Shows the menu at a point of control's client area and waits until it
    // closes.
    void PopupAt(QWidget* control, const QPoint& point);
    // Shows the menu at a screen point and waits until it closes.
    void Popup(int x, int y);
    // Shows the menu next to rect (control's client coordinates) without
    // covering it, and waits until it closes.
    void PopupBeside(QWidget* control, const QRect& rect, bool suppressWhenNothingChosen);
    // Closes the open menu with an Esc stroke; nothing when it is not open.
    void CloseMenu();

private:
    QAction* Track(const QPoint& position);

    bool FInPopup = false;
};
