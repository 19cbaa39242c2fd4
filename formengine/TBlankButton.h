#pragma once

#include "foundation/events/NotifyEvent.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankItem.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankBorder.h"

#include <QPointer>
#include <cstdint>
#include <functional>

enum class TBlankButtonKind : std::uint8_t { bkCustom = 0, bkComboArrow = 1 };

// (sender, key): a key pressed on the button, before the button's own handling.
using TButtonKeyEvent = std::function<void(QObject*, int key)>;

// What a button's widget does with a key after the button has seen it.
enum class TBlankButtonKeyAction : std::uint8_t { None, Click, ScrollContainer };

// A push button on a form page (adding or removing the lines of a table, for
// example). It is shown only in edit mode unless told otherwise, and shows
// its border while the mouse is over it or it has the focus.
class TBlankButton : public TBlankItem, public IBlankSelectable, public IBlankGrouped
{
    Q_OBJECT
public:
    explicit TBlankButton(QObject* parent = nullptr);

    bool IsWindowed() const override { return true; }

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    TBlankButtonKind Kind() const { return FKind; }
    void SetKind(TBlankButtonKind value);
    // The name of the program's glyph the button shows; empty for none.
    QString Glyph() const;
    void SetGlyph(const QString& value);
    // The glyph's cells side by side: normal, disabled, pressed, down.
    int NumGlyphs() const;
    void SetNumGlyphs(int value);
    QString GetGroup() const override { return FGroup; }
    void SetGroup(const QString& value) { FGroup = value; }
    TBlankSection* Section() const { return FSection; }
    void SetSection(TBlankSection* value);
    QString FriendlyName() const { return FFriendlyName; }
    void SetFriendlyName(const QString& value) { FFriendlyName = value; }
    // Up and Down press the button.
    bool ArrowClick() const { return FArrowClick; }
    void SetArrowClick(bool value) { FArrowClick = value; }
    TBlankBorder* Border() const { return FBorder; }
    void SetBorder(TBlankBorder* value);
    bool EditModeOnly() const { return FEditModeOnly; }
    void SetEditModeOnly(bool value);
    TBlankPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TBlankPopupMenu* value) { FPopupMenu = value; }
    void SetLocationName(const QString& value) { FLocationName = value; }
    // Shown as the widget's tool tip while ShowHint is set.
    QString Hint() const { return FHint; }
    void SetHint(const QString& value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);

    TNotifyEvent OnClick;
    TButtonKeyEvent OnKeyDown;

    // Whether the page wants the button; it shows when wanted and the edit
    // mode allows it.
    bool Wanted() const { return FWanted; }
    void SetShown(bool value);
    void SetVisibleByList(bool value) override { SetShown(value); }
    bool EditMode() const { return FEditMode; }

    QString GetLocationName() const override;
    TBlankItem* GetCluster() const override;
    QString GetFriendlyName() const override { return FFriendlyName; }
    TBlankPopupMenu* GetPopupMenu() const override { return FPopupMenu; }
    void FillMenu(YBlankActionSink& tools) override;
    bool CanSelect() const override { return CanFocus() && IsTabStop(); }
    void EditModeChanged(bool on) override;

    // What the widget reports.
    void MouseEntered();
    void MouseLeft();
    void FocusEntered();
    void FocusLeft();
    // The standard click, after the widget popped up the button's menu.
    void Clicked();
    // Fires OnKeyDown, then says what the widget does with the key.
    TBlankButtonKeyAction KeyPressed(int key);

private:
    void UpdateVisibility();
    void UpdateBorder();

    QString FCaption;
    TBlankButtonKind FKind = TBlankButtonKind::bkCustom;
    QString FGlyph;
    int FNumGlyphs = 1;
    QString FGroup;
    TBlankSectionLink FSection{this};
    QString FFriendlyName;
    bool FArrowClick = false;
    QPointer<TBlankBorder> FBorder;
    bool FEditModeOnly = true;
    QPointer<TBlankPopupMenu> FPopupMenu;
    QString FLocationName;
    QString FHint;
    bool FShowHint = false;
    bool FWanted = true;
    bool FEditMode = true;
    bool FMouseOver = false;
    bool FFocused = false;
};
