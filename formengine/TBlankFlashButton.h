#pragma once

#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankItem.h"
#include "formengine/YBlankFieldHelpers.h"

#include <functional>

// The small arrow button beside a field that opens the field's menu (or a
// combo's list). The field that owns it shows and hides it and sets what a
// click does; it is never a tab stop.
class TBlankFlashButton : public TBlankItem, public IBlankMenuButton, public IBlankGrouped
{
    Q_OBJECT
public:
    explicit TBlankFlashButton(QObject* parent = nullptr);

    bool IsWindowed() const override { return true; }

    // The button takes its field's colour instead of its parent's.
    bool ColorAdjusting() const { return FColorAdjusting; }
    void SetColorAdjusting(bool value) { FColorAdjusting = value; }
    QString GetGroup() const override { return FGroup; }
    void SetGroup(const QString& value) { FGroup = value; }
    // The field's colour while shown adjusting to it; clNone: the parent's.
    TColor Color() const { return FColor; }
    bool HasClickTarget() const { return static_cast<bool>(FClickTarget); }
    void Click();

    void ShowFor(bool visible, TColor color) override;
    void SetClickTarget(std::function<void()> target) override { FClickTarget = std::move(target); }
    QRect ButtonBounds() const override { return Bounds(); }

private:
    bool FColorAdjusting = false;
    QString FGroup;
    TColor FColor = clNone;
    std::function<void()> FClickTarget;
};
