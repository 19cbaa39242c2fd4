#pragma once

#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankItem.h"
#include "formengine/YBlankFieldHelpers.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

// The padlock beside a computed field. It has no widget: its container paints
// the glyph and passes clicks, hints and the cursor on through the hit test.
// The field it belongs to drives its state and receives its clicks.
class TBlankLockingIndicator : public TBlankItem, public IBlankLockingIndicator, public IBlankGrouped
{
    Q_OBJECT
public:
    static constexpr QSize GlyphSize{13, 11};

    explicit TBlankLockingIndicator(QObject* parent = nullptr);

    QString GetGroup() const override { return FGroup; }
    void SetGroup(const QString& value) { FGroup = value; }
    bool Locked() const { return FLocked; }
    bool EditMode() const { return FEditMode; }
    QString Hint() const { return FHint; }
    // "LockClosed" or "LockOpened".
    QString GlyphName() const;
    // Where the glyph is drawn, in the indicator's own coordinates: centred,
    // an odd spare pixel going to the left.
    QRect GlyphRect() const;
    // The hand pointer shows in edit mode only.
    bool ShowsHandCursor() const { return FEditMode; }
    // Whether a point of the parent's coordinates hits the shown indicator.
    bool HitTest(const QPoint& point) const;
    // A click from the container: goes to the field while enabled.
    void Click();

    void SetLocked(bool locked) override;
    void SetIndicatorHint(const QString& hint) override { FHint = hint; }
    void SetIndicatorEnabled(bool enabled) override { SetEnabled(enabled); }
    void SetIndicatorVisible(bool visible) override { SetVisible(visible); }
    void SetClickTarget(std::function<void()> target) override { FClickTarget = std::move(target); }

    void EditModeChanged(bool on) override;

private:
    QString FGroup;
    bool FLocked = true;
    bool FEditMode = true;
    QString FHint;
    std::function<void()> FClickTarget;
};
