#pragma once

#include "formengine/TBlankCustomEdit.h"

#include <QPoint>

// What a field that can drop a list down asks of its widget, beside the
// field's own view.
class YBlankComboView
{
public:
    // Opens the drop-down window (nothing when it is open).
    virtual void DropDown() = 0;
    virtual bool IsDropped() const = 0;
    // Hands a typed character to the open list.
    virtual void TypeIntoDrop(QChar typed) = 0;

protected:
    ~YBlankComboView() = default;
};

// Where the drop-down window of height goes for a field at fieldOnScreen:
// dropLeft right of its left edge, dropTop below its bottom edge, or dropTop
// above its top edge when it would pass workAreaBottom below.
QPoint DropWindowPosition(const QRect& fieldOnScreen, int dropLeft, int dropTop, int height, int workAreaBottom);

// The base of fields that can open a drop-down window under themselves. The
// widget makes the window and its content; this class decides when it opens.
// A field without a drop part (HasDrop false) never opens one.
class TBlankCustomCombo : public TBlankCustomEdit
{
    Q_OBJECT
public:
    explicit TBlankCustomCombo(QObject* parent = nullptr);
    ~TBlankCustomCombo() override;

    int DropLeft() const { return FDropLeft; }
    void SetDropLeft(int value) { FDropLeft = value; }
    int DropTop() const { return FDropTop; }
    void SetDropTop(int value) { FDropTop = value; }
    int DropWidth() const { return FDropWidth; }
    void SetDropWidth(int value) { FDropWidth = value; }
    int DropHeight() const { return FDropHeight; }
    void SetDropHeight(int value) { FDropHeight = value; }
    QObject* DropButton() const { return FDropButton; }
    // An item offering IBlankMenuButton, or nil; its click opens the list.
    void SetDropButton(QObject* value);

    virtual bool HasDrop() const { return false; }
    // Has a drop part, the box is in edit mode, enabled, writable, unlocked.
    bool CanDrop() const;
    void DropDown();
    bool IsDropped() const;

    // The widget reports a finished click on the field. (A click that closes
    // the open window never reaches the field: the window swallows it.)
    void FieldClicked(bool textSelected);

    TBlankKeyAction KeyPressed(int key, Qt::KeyboardModifiers modifiers) override;
    void UpdateState() override;
    void SelectionChanged(bool selected) override;
    void EditModeChanged(bool on) override;

protected:
    YBlankComboView* ComboView() const;

private:
    void DropButtonClicked();
    void UpdateDropButton();

    int FDropLeft = -6;
    int FDropTop = 4;
    int FDropWidth = 150;
    int FDropHeight = 80;
    QPointer<QObject> FDropButton;
};
