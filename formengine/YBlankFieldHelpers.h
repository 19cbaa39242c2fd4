#pragma once

#include "formengine/drawing/BlankDrawingMisc.h"

#include <QRect>
#include <QString>
#include <functional>

// The padlock beside a computed field, as the field drives it: the glyph
// shows the locked state; a click goes to the field.
class IBlankLockingIndicator
{
public:
    virtual void SetLocked(bool locked) = 0;
    virtual void SetIndicatorHint(const QString& hint) = 0;
    virtual void SetIndicatorEnabled(bool enabled) = 0;
    virtual void SetIndicatorVisible(bool visible) = 0;
    // Empty to detach.
    virtual void SetClickTarget(std::function<void()> target) = 0;

protected:
    ~IBlankLockingIndicator() = default;
};

// The small button beside a field that opens the field's menu.
class IBlankMenuButton
{
public:
    // Shows or hides the button; a shown button that adjusts its colour takes color.
    virtual void ShowFor(bool visible, TColor color) = 0;
    virtual void SetClickTarget(std::function<void()> target) = 0;
    // Where the button sits, in its parent's coordinates (the menu opens below it).
    virtual QRect ButtonBounds() const = 0;

protected:
    ~IBlankMenuButton() = default;
};
