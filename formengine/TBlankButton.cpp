/*
 * Holds the state of a push button and decides what its widget shows and does. Visibility is
 * worked out from the page's wish and the edit mode, the border from mouse and focus, each in one
 * update method that the setters and reports call. Focus reports are passed on to the parent box,
 * which makes the button its selected item.
 */
#include "formengine/TBlankButton.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "formengine/TBlankBox.h"
#include "formengine/YBlankActionSink.h"

#include <exception>

namespace {

const QString ComboArrowGlyph = QStringLiteral("ComboArrow");

} // namespace

TBlankButton::TBlankButton(QObject* parent) : TBlankItem(parent)
{
}

void TBlankButton::SetCaption(const QString& value)
{
    FCaption = value;
    NotifyChanged();
}

void TBlankButton::SetKind(TBlankButtonKind value)
{
    FKind = value;
    NotifyChanged();
}

QString TBlankButton::Glyph() const
{
    // The combo arrow kind only masks the stored glyph, which shows again once the kind returns to
    // bkCustom. NumGlyphs works alike.
    return FKind == TBlankButtonKind::bkComboArrow ? ComboArrowGlyph : FGlyph;
}

void TBlankButton::SetGlyph(const QString& value)
{
    FGlyph = value;
    NotifyChanged();
}

int TBlankButton::NumGlyphs() const
{
    return FKind == TBlankButtonKind::bkComboArrow ? 2 : FNumGlyphs;
}

void TBlankButton::SetNumGlyphs(int value)
{
    // Checked before storing, so a refused value leaves the old count in place.
    if (value < 1 || value > 4)
        throw EBlankException(QStringLiteral("A button has 1 to 4 glyph cells, not %1.").arg(value));
    FNumGlyphs = value;
    NotifyChanged();
}

void TBlankButton::SetSection(TBlankSection* value)
{
    FSection.Set(value);
}

void TBlankButton::SetHint(const QString& value)
{
    FHint = value;
    NotifyChanged();
}

void TBlankButton::SetShowHint(bool value)
{
    FShowHint = value;
    NotifyChanged();
}

void TBlankButton::SetBorder(TBlankBorder* value)
{
    FBorder = value;
    UpdateBorder();
}

void TBlankButton::SetEditModeOnly(bool value)
{
    FEditModeOnly = value;
    UpdateVisibility();
}

void TBlankButton::SetShown(bool value)
{
    FWanted = value;
    UpdateVisibility();
}

void TBlankButton::UpdateVisibility()
{
    // Visibility is derived here, so a value set directly through SetVisible lasts only until the
    // next update. A wanted button with EditModeOnly set hides when edit mode goes off; with
    // EditModeOnly cleared it stays.
    SetVisible(FWanted && (!FEditModeOnly || FEditMode));
}

void TBlankButton::UpdateBorder()
{
    if (FBorder)
        FBorder->SetVisible(FMouseOver || FFocused);
    // The button stays in front of its border.
    NotifyChanged();
}

void TBlankButton::EditModeChanged(bool on)
{
    FEditMode = on;
    UpdateVisibility();
}

QString TBlankButton::GetLocationName() const
{
    return FLocationName.isEmpty() ? NameToLocationName(Name()) : FLocationName;
}

TBlankItem* TBlankButton::GetCluster() const
{
    // A linked section takes the parent's place, so the button's location path runs through that
    // section.
    return FSection ? static_cast<TBlankItem*>(FSection.data()) : ParentItem();
}

void TBlankButton::FillMenu(YBlankActionSink& tools)
{
    tools.AddGenericActions();
}

void TBlankButton::MouseEntered()
{
    FMouseOver = true;
    UpdateBorder();
}

void TBlankButton::MouseLeft()
{
    FMouseOver = false;
    UpdateBorder();
}

void TBlankButton::FocusEntered()
{
    // The focus flag alone now keeps the border visible.
    FMouseOver = false;
    FFocused = true;
    UpdateBorder();
    if (TBlankBox* box = FindParentBox(ParentItem()))
        box->SelectedEnter(this);
}

void TBlankButton::FocusLeft()
{
    // Clearing the mouse flag too hides the border even with the pointer still over the button,
    // until the next MouseEntered.
    FMouseOver = false;
    FFocused = false;
    UpdateBorder();
    if (TBlankBox* box = FindParentBox(ParentItem()))
        box->SelectedExit(this);
}

void TBlankButton::Clicked()
{
    FireNotifyEvent(this, OnClick);
}

TBlankButtonKeyAction TBlankButton::KeyPressed(int key)
{
    // The handler gets the key by value and cannot swallow it, but a change it makes to ArrowClick
    // counts below.
    if (OnKeyDown) {
        GuardedCall(objectName(), [&] {
            OnKeyDown(this, key);
        });
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (FArrowClick)
            return TBlankButtonKeyAction::Click;
        // Without ArrowClick, Up and Down scroll like the other movement keys; with it, Up gives
        // Click while Left still scrolls.
        [[fallthrough]];
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return FindParentContainer(ParentItem()) ? TBlankButtonKeyAction::ScrollContainer
                                                 : TBlankButtonKeyAction::None;
    default:
        return TBlankButtonKeyAction::None;
    }
}
