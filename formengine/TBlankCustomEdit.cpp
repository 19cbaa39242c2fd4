/*
 * Implements an edit field that keeps two texts: FEditText for editing and FDisplayText for
 * showing. ParseText turns a text into data and FormatData turns data back into both texts;
 * setting, loading and finishing an edit all pass through them. While FEditing is set and there is
 * a view, the window holds the current edit text, otherwise FEditText does. Typing only marks
 * changes as pending, and FocusLeft or CommitEdit then fires the events. Changes of lock,
 * read-only and similar properties meet in UpdateState, which refreshes indicator, menu button,
 * tab stop, shape and selection.
 */
#include "formengine/TBlankCustomEdit.h"

#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "formengine/BlankEvents.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/TBlankSection.h"
#include "formengine/YBlankFieldHelpers.h"
#include "formengine/drawing/TBlankDrawer.h"
#include "formengine/drawing/TBlankGraphicControl.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

namespace {

// A menu item's shortcut as shown ("Ctrl+G"): Ctrl, Shift and Alt with one
// letter or digit. Other keys are their tables' and the editor's.
bool MatchesShortCut(const QString& shortCut, int key, Qt::KeyboardModifiers held)
{
    const QStringList parts = shortCut.split(u'+');
    // Refuses single keys such as "F4" or "Del", which have one part, and "Ctrl++", whose last
    // part is empty after the split.
    if (parts.size() < 2 || parts.last().size() != 1 || !parts.last().at(0).isLetterOrNumber())
        return false;
    Qt::KeyboardModifiers wanted;
    // Collects the modifiers from all parts but the last. For "Ctrl+G" this gives Ctrl alone, so
    // holding Ctrl and Shift with G does not match.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] == u"Ctrl")
            wanted |= Qt::ControlModifier;
        else if (parts[i] == u"Shift")
            wanted |= Qt::ShiftModifier;
        else if (parts[i] == u"Alt")
            wanted |= Qt::AltModifier;
        else
            return false;
    }
    // Qt's keys of letters and digits are their upper-case characters.
    return held == wanted && key == parts.last().at(0).toUpper().unicode();
}

const QString PopupMenuCategory = QStringLiteral("PopupMenu");
const QString EditorMenuCategory = QStringLiteral("EditorMenu");

// A null object gives null, just as one without the contract does, so callers need to test only
// the result.
IBlankLockingIndicator* AsIndicator(QObject* object)
{
    return dynamic_cast<IBlankLockingIndicator*>(object);
}

IBlankMenuButton* AsMenuButton(QObject* object)
{
    return dynamic_cast<IBlankMenuButton*>(object);
}

} // namespace

void TBlankControlColors::SetNormal(TColor value)
{
    FNormal = value;
    Changed();
}

void TBlankControlColors::SetLocked(TColor value)
{
    FLocked = value;
    Changed();
}

void TBlankControlColors::SetUnlocked(TColor value)
{
    FUnlocked = value;
    Changed();
}

// Sets the three colours first and notifies once. OnChange is not copied, so the target keeps its
// own callback.
void TBlankControlColors::Assign(const TBlankControlColors& source)
{
    FNormal = source.FNormal;
    FLocked = source.FLocked;
    FUnlocked = source.FUnlocked;
    Changed();
}

void TBlankControlColors::Changed() const
{
    if (OnChange)
        OnChange();
}

TBlankCustomEdit::TBlankCustomEdit(QObject* parent)
    : TBlankItem(parent), FFont(TBlankFontSetup::FieldDefault())
{
    FFont.OnChange = [this] { NotifyChanged(); };
    // The shape is passed CurrentColor, so a new colour has to reach it as well as the field.
    FColors.OnChange = [this] {
        NotifyChanged();
        UpdateShape(false, nullptr);
    };
}

TBlankCustomEdit::~TBlankCustomEdit()
{
    // The click targets hold a pointer to this field. The indicator and the button are separate
    // objects, so the targets are cleared before the field goes.
    if (IBlankLockingIndicator* indicator = AsIndicator(FLockingIndicator))
        indicator->SetClickTarget({});
    if (IBlankMenuButton* button = AsMenuButton(FMenuButton))
        button->SetClickTarget({});
}

// Null without a view and also when the view is of another kind; callers must test for it.
YBlankEditView* TBlankCustomEdit::EditView() const
{
    return dynamic_cast<YBlankEditView*>(View());
}

TBlankBox* TBlankCustomEdit::Box() const
{
    return FindParentBox(ParentItem());
}

void TBlankCustomEdit::SetAlignment(TAlignment value)
{
    FAlignment = value;
    NotifyChanged();
}

void TBlankCustomEdit::SetShape(TBlankShape* value)
{
    FShape = value;
    UpdateShape(false, nullptr);
}

void TBlankCustomEdit::SetSection(TBlankSection* value)
{
    FSection.Set(value);
}

void TBlankCustomEdit::SetMenu(TBlankPopupMenu* value)
{
    FMenu = value;
    UpdateMenuButton();
}

void TBlankCustomEdit::SetMenuButton(QObject* value)
{
    // Checked before anything changes, so a refused object leaves the present button connected.
    if (value && !AsMenuButton(value))
        throw EBlankException(QStringLiteral("\"%1\" is no menu button.").arg(value->objectName()));
    // The old button is released before the new one is connected. Setting the same button again
    // therefore clears its target and then installs it anew.
    if (IBlankMenuButton* old = AsMenuButton(FMenuButton))
        old->SetClickTarget({});
    FMenuButton = value;
    if (IBlankMenuButton* button = AsMenuButton(value))
        button->SetClickTarget([this] { MenuButtonClicked(); });
    UpdateMenuButton();
}

void TBlankCustomEdit::SetLockingIndicator(QObject* value)
{
    if (value && !AsIndicator(value))
        throw EBlankException(QStringLiteral("\"%1\" is no locking indicator.").arg(value->objectName()));
    if (IBlankLockingIndicator* old = AsIndicator(FLockingIndicator))
        old->SetClickTarget({});
    FLockingIndicator = value;
    if (IBlankLockingIndicator* indicator = AsIndicator(value))
        indicator->SetClickTarget([this] {
            // Focus is requested before the toggle because UpdateState, which the toggle reaches,
            // asks HasFocus when it chooses between selecting and clearing the text.
            if (CanFocus() && View())
                View()->FocusItem();
            ToggleLocked();
        });
    UpdateIndicator();
}

void TBlankCustomEdit::MenuButtonClicked()
{
    if (CanFocus() && View())
        View()->FocusItem();
    // Asked after the focus request, so that the decision rests on the state the focus change has
    // left.
    if (YBlankEditView* view = EditView(); view && MenuAvailable())
        view->PopupFieldMenu();
}

// Texts.

QString TBlankCustomEdit::Text() const
{
    // During editing the window is newer than FEditText. Outside editing the window shows the
    // display text, which must not be read back as input.
    if (FEditing)
        if (YBlankEditView* view = EditView())
            return view->WindowText();
    return FEditText;
}

// Changes nothing here, so the trimmed text set by ParseText stands as the data.
void TBlankCustomEdit::TextToData(const QString&, QString&, QString&) const
{
}

void TBlankCustomEdit::DataToText(const QString&, QString&, QString&) const
{
}

// Works in three steps: the trimmed text as default, then TextToData, then the OnTextToData event
// with the result so far. With no conversion and no handler, " 12 " becomes "12" with an empty
// error.
void TBlankCustomEdit::ParseText(const QString& editText, QString& data, QString& errorMessage) const
{
    data = editText.trimmed();
    errorMessage.clear();
    TextToData(editText, data, errorMessage);
    FireBlankEvent(const_cast<TBlankCustomEdit*>(this), OnTextToData, FFriendlyName, editText, data, errorMessage);
}

// The reverse of ParseText, in the same order: the data itself as both texts, then DataToText,
// then the OnDataToText event.
void TBlankCustomEdit::FormatData(const QString& data, QString& editText, QString& displayText) const
{
    editText = data;
    displayText = data;
    DataToText(data, editText, displayText);
    FireBlankEvent(const_cast<TBlankCustomEdit*>(this), OnDataToText, data, editText, displayText);
}

QString TBlankCustomEdit::GetValue() const
{
    QString data;
    QString error;
    // The error is dropped here; IsValid and VerifyData parse again to learn it.
    ParseText(Text(), data, error);
    return data;
}

void TBlankCustomEdit::WriteWindowText(const QString& text)
{
    if (YBlankEditView* view = EditView()) {
        // Makes WindowTextEdited ignore the change reported by this write, which would otherwise
        // count as typing. The rollback restores the flag even if the write throws.
        const QScopedValueRollback<bool> writing(FWritingWindow, true);
        view->SetWindowText(text);
    }
}

void TBlankCustomEdit::ApplyTexts(const QString& editText, const QString& displayText, bool byUser)
{
    // Has to be taken before the texts are written, since Text() would afterwards return the new
    // one.
    const bool differs = editText != Text();
    FDisplayText = displayText;
    // In an edit only the window is written; FEditText follows when NormaliseWindowText reads the
    // window back.
    if (FEditing && EditView()) {
        WriteWindowText(editText);
    } else {
        FEditText = editText;
        WriteWindowText(displayText);
    }
    NotifyChanged();
    // Rewriting an equal text or loading the layout updates the view but fires no change events.
    if (!differs || IsLoadingLayout())
        return;
    // Cleared before the event, so that a focus loss during the handler does not report the same
    // change again.
    FDataChangePending = false;
    FireNotifyEvent(this, OnDataChange);
    // Only a user's change fires OnCompute here and may ask the box for a save. For a change by
    // the program, a compute left pending by typing stays pending.
    if (byUser) {
        FComputePending = false;
        FireNotifyEvent(this, OnCompute);
        FireDataChanged(FAutoSave);
    } else {
        FireDataChanged(false);
    }
    FSavePending = false;
}

void TBlankCustomEdit::SetText(const QString& value)
{
    SetTextBy(value, false);
}

// The text goes through data and back before it is stored, so the field holds the formatted form
// and not the raw input.
void TBlankCustomEdit::SetTextBy(const QString& value, bool byUser)
{
    QString data;
    QString error;
    ParseText(value, data, error);
    QString editText;
    QString displayText;
    FormatData(data, editText, displayText);
    ApplyTexts(editText, displayText, byUser);
    // The write replaced the text, so it is selected again and the next typed character overwrites
    // it.
    if (HasFocus() && Editable())
        if (YBlankEditView* view = EditView())
            view->SelectAll();
}

// Takes data, not typed text, and therefore skips ParseText.
void TBlankCustomEdit::SetValue(const QString& data)
{
    QString editText;
    QString displayText;
    FormatData(data, editText, displayText);
    ApplyTexts(editText, displayText, false);
}

// Formats the current text again and rewrites the window, but fires neither OnDataChange nor
// OnCompute and does not notify the box.
void TBlankCustomEdit::RefreshText()
{
    QString data;
    QString error;
    ParseText(Text(), data, error);
    QString editText;
    FormatData(data, editText, FDisplayText);
    if (FEditing && EditView()) {
        WriteWindowText(editText);
    } else {
        FEditText = editText;
        WriteWindowText(FDisplayText);
    }
    NotifyChanged();
}

// Brings both stored texts in line with the current input without touching the window; the caller
// then writes whichever text it needs. It must run while FEditing is still set, or Text() would
// return the old FEditText.
void TBlankCustomEdit::NormaliseWindowText()
{
    QString data;
    QString error;
    ParseText(Text(), data, error);
    QString editText;
    FormatData(data, editText, FDisplayText);
    FEditText = editText;
}

void TBlankCustomEdit::SetEditing(bool value)
{
    if (FEditing == value)
        return;
    if (value) {
        FEditing = true;
        WriteWindowText(FEditText);
    } else {
        // Must come before FEditing is cleared, otherwise what was typed would be lost and the
        // previous text shown again.
        NormaliseWindowText();
        FEditing = false;
        WriteWindowText(FDisplayText);
    }
}

void TBlankCustomEdit::FireDataChanged(bool save)
{
    if (TBlankBox* box = Box())
        box->DataChanged(this, save);
}

// What the widget reports.

void TBlankCustomEdit::WindowTextEdited()
{
    if (FWritingWindow)
        return;
    // Typing only marks the events and the save as due. The box hears of the change at once, but
    // without a request to save.
    FDataChangePending = true;
    FComputePending = true;
    FSavePending = FAutoSave;
    FireDataChanged(false);
}

void TBlankCustomEdit::FocusEntered()
{
    // Depends on FTextEditable alone, so a read-only or locked field also switches to its edit
    // text.
    if (FTextEditable)
        SetEditing(true);
    if (YBlankEditView* view = EditView()) {
        if (Editable())
            view->SelectAll();
        else
            view->ClearSelection();
    }
    // Starts a new account of changes: what is reported on leaving comes from edits made after
    // this point.
    FDataChangePending = false;
    FComputePending = false;
    FSavePending = false;
    if (FSelected)
        UpdateShape(false, nullptr);
    if (TBlankBox* box = Box())
        box->SelectedEnter(this);
}

void TBlankCustomEdit::FocusLeft()
{
    // Runs first, so that the handlers below see the normalised text and no longer the raw window
    // content.
    SetEditing(false);
    if (FDataChangePending) {
        // As with the two flags below, it is cleared before the call, so a handler that leads back
        // here does not fire the event twice.
        FDataChangePending = false;
        FireNotifyEvent(this, OnDataChange);
    }
    if (FComputePending) {
        FComputePending = false;
        FireNotifyEvent(this, OnCompute);
    }
    // Follows the handlers, so computed values are in place when the box is asked to save. If a
    // handler has already caused SaveData to run, that has cleared the flag and no second save is
    // requested.
    if (FSavePending) {
        FSavePending = false;
        FireDataChanged(FAutoSave);
    }
    UpdateShape(false, nullptr);
    if (TBlankBox* box = Box())
        box->SelectedExit(this);
}

// Finishes the input without leaving the field: the window keeps showing the edit text, now
// normalised. A pending save is left for FocusLeft.
void TBlankCustomEdit::CommitEdit()
{
    if (FEditing && EditView()) {
        NormaliseWindowText();
        WriteWindowText(FEditText);
    }
    if (FDataChangePending) {
        FDataChangePending = false;
        FireNotifyEvent(this, OnDataChange);
    }
    if (FComputePending) {
        FComputePending = false;
        FireNotifyEvent(this, OnCompute);
    }
}

TBlankKeyAction TBlankCustomEdit::KeyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    // Qt adds KeypadModifier for keypad keys. Left in, it would make the exact comparisons with
    // NoModifier and ControlModifier fail.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    const bool inContainer = FindParentContainer(ParentItem()) != nullptr;
    switch (key) {
    case Qt::Key_F4:
        if (held == Qt::NoModifier && Lockable()) {
            ToggleLocked();
            return TBlankKeyAction::Consumed;
        }
        return TBlankKeyAction::None;
    case Qt::Key_A:
        if (held == Qt::ControlModifier && !Text().isEmpty()) {
            if (YBlankEditView* view = EditView())
                view->SelectAll();
            return TBlankKeyAction::Consumed;
        }
        return TBlankKeyAction::None;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // An available menu takes precedence over scrolling. Without one, the keys scroll the
        // container if the field lies in one.
        if (MenuAvailable())
            return TBlankKeyAction::OpenMenu;
        return inContainer ? TBlankKeyAction::ScrollContainer : TBlankKeyAction::None;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return inContainer ? TBlankKeyAction::ScrollContainer : TBlankKeyAction::None;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // An editable field needs these keys to move its caret, so they scroll only when it cannot
        // be edited.
        return !Editable() && inContainer ? TBlankKeyAction::ScrollContainer : TBlankKeyAction::None;
    default:
        // The field's own menu answers its items' shortcuts.
        if (FMenu && held != Qt::NoModifier && MenuAvailable())
            for (TBlankMenuItem* item : FMenu->Items())
                if (MatchesShortCut(item->ShortCut, key, held)) {
                    // The key counts as consumed even if the item has no handler, and the search
                    // ends with the first match.
                    if (item->OnClick)
                        item->OnClick(item);
                    return TBlankKeyAction::Consumed;
                }
        return TBlankKeyAction::None;
    }
}

bool TBlankCustomEdit::FilterTypedChar(QChar&, Qt::KeyboardModifiers)
{
    return false;
}

QString TBlankCustomEdit::PastedText(const QString& clipboard) const
{
    // An empty replacement means that line breaks are pasted as they are.
    if (FPasteLineBreaks.isEmpty())
        return clipboard;
    // The pair comes first in the pattern so that it is replaced once. With "; " as replacement,
    // "a\r\nb" becomes "a; b" and not "a; ; b".
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    return QString(clipboard).replace(lineBreak, FPasteLineBreaks);
}

// States.

bool TBlankCustomEdit::Editable() const
{
    // FLocked counts only together with FLocking; a field without locking ignores a set lock.
    return !FReadOnly && FEditMode && FTextEditable && !(FLocking && FLocked);
}

bool TBlankCustomEdit::Lockable() const
{
    return FLocking && FEditMode && !FReadOnly;
}

TColor TBlankCustomEdit::CurrentColor() const
{
    // A lockable field shows its lock state. Otherwise a read-only field in edit mode takes the
    // locked colour, and with edit mode off the colour is the normal one.
    if (Lockable())
        return FLocked ? FColors.Locked() : FColors.Unlocked();
    return FReadOnly && FEditMode ? FColors.Locked() : FColors.Normal();
}

bool TBlankCustomEdit::MenuAvailable() const
{
    return FMenu && FSelected && FEditMode && IsEnabled() && !(FLocking && FLocked);
}

void TBlankCustomEdit::SetReadOnly(bool value)
{
    FReadOnly = value;
    UpdateState();
}

void TBlankCustomEdit::SetTextEditable(bool value)
{
    FTextEditable = value;
    UpdateState();
}

void TBlankCustomEdit::SetLocking(bool value)
{
    FLocking = value;
    UpdateState();
}

void TBlankCustomEdit::SetLocked(bool value)
{
    // Setting the present value does nothing, so it neither reaches OnLock through UpdateState nor
    // notifies the box.
    if (FLocked == value)
        return;
    FLocked = value;
    UpdateState();
    FireDataChanged(FAutoSave);
}

void TBlankCustomEdit::ToggleLocked()
{
    SetLocked(!FLocked);
}

void TBlankCustomEdit::SetLockedTabStop(bool value)
{
    FLockedTabStop = value;
    UpdateTabStop();
}

void TBlankCustomEdit::UpdateTabStop()
{
    if (FLocking && FLocked) {
        const TBlankBox* box = Box();
        // A locked field is a tab stop if FLockedTabStop asks for it or its box is out of edit
        // mode. Without a box, FLockedTabStop decides alone.
        SetTabStop(FLockedTabStop || (box && !box->EditMode()));
    } else {
        SetTabStop(true);
    }
}

void TBlankCustomEdit::UpdateIndicator()
{
    IBlankLockingIndicator* indicator = AsIndicator(FLockingIndicator);
    if (!indicator)
        return;
    // Edit mode is tested first, so with it off the hint is the same whether the field is locked
    // or not.
    if (!FEditMode)
        indicator->SetIndicatorHint(QStringLiteral("Automatický výpočet položky byl vypnut.\r\n"
                                                   "Současná hodnota byla vyplňena přímo uživatelem."));
    else if (FLocked)
        indicator->SetIndicatorHint(QStringLiteral("Položka je vypočítávána automaticky.\r\nPro ruční úpravu "
                                                   "odemkněte položku klavesou F4 nebo kliknutím na zámek."));
    else
        indicator->SetIndicatorHint(QStringLiteral("Automatický vypočet položky je vypnut.\r\nPro automatický "
                                                   "výpočet zamkněte položku klávesou F4 nebo kliknutím na zámek."));
    indicator->SetLocked(FLocked);
    indicator->SetIndicatorEnabled(Lockable());
    // With edit mode off, only an unlocked field keeps its indicator, visible but disabled, to
    // show that the user filled in the value.
    indicator->SetIndicatorVisible(FLocking && IsVisible() && IsEnabled() && !FReadOnly && (FEditMode || !FLocked));
}

void TBlankCustomEdit::UpdateMenuButton()
{
    if (IBlankMenuButton* button = AsMenuButton(FMenuButton))
        button->ShowFor(MenuAvailable(), CurrentColor());
}

void TBlankCustomEdit::UpdateState()
{
    NotifyChanged();
    UpdateIndicator();
    UpdateMenuButton();
    UpdateTabStop();
    UpdateShape(false, nullptr);
    if (YBlankEditView* view = EditView()) {
        // A lock set during an edit does not end the edit; the window stays on the edit text but
        // shows it normalised.
        if (FEditing && FLocking && FLocked) {
            NormaliseWindowText();
            WriteWindowText(FEditText);
        }
        if (!HasFocus() || (FLocking && FLocked))
            view->ClearSelection();
        else
            view->SelectAll();
    }
    // CommitEdit comes first, so pending changes are reported before OnLock fires. Neither runs
    // while the layout loads or while LoadData reads the lock.
    if (FLocking && FLocked && !IsLoadingLayout() && !FReadingLock) {
        CommitEdit();
        FireNotifyEvent(this, OnLock);
    }
}

void TBlankCustomEdit::LayoutLoaded()
{
    UpdateState();
}

void TBlankCustomEdit::SelectionChanged(bool selected)
{
    // Set before the two updates, since both the shape state and MenuAvailable read it.
    FSelected = selected;
    UpdateShape(!selected, nullptr);
    UpdateMenuButton();
}

void TBlankCustomEdit::EditModeChanged(bool on)
{
    FEditMode = on;
    NotifyChanged();
    UpdateIndicator();
    UpdateMenuButton();
    // Without locking the field is a tab stop in either mode, so there is nothing to update.
    if (FLocking)
        UpdateTabStop();
}

void TBlankCustomEdit::UpdateShape(bool refresh, QObject* cell)
{
    if (!FShape)
        return;
    // Two bits: 1 for selected, 2 for focused. A field that is both gives 3.
    const std::uint8_t state = static_cast<std::uint8_t>((FSelected ? 1 : 0) | (HasFocus() ? 2 : 0));
    FShape->ControlStateChanged(this, cell, refresh, state, IsVisible(), CurrentColor());
}

// Data.

void TBlankCustomEdit::SaveData(const TXmlNode& node, bool force)
{
    // Cleared even if the save is refused below, so FocusLeft will not ask for it again.
    FSavePending = false;
    // A hidden field leaves the document as it is; its node is neither written nor removed.
    if (!IsVisible() || !IsDataOperationAllowed(TDataOperation::doSave, FAutoOperations, force))
        return;
    if (!FXPath.isEmpty()) {
        const QString data = GetValue();
        // Empty data removes the node, so no old value stays behind, unless FSavingEmpty asks for
        // an empty node.
        if (!data.isEmpty() || FSavingEmpty)
            XmlSelectNode(node, FXPath, TXmlSelectMode::Create).SetText(data);
        else
            RemoveNode(node, FXPath);
    }
    if (!FLockedXPath.isEmpty()) {
        // Only the unlocked state is written, as "no"; a missing node stands for locked.
        if (FLocked)
            RemoveNode(node, FLockedXPath);
        else
            XmlSelectNode(node, FLockedXPath, TXmlSelectMode::Create).SetText(QStringLiteral("no"));
    }
}

void TBlankCustomEdit::LoadData(const TXmlNode& node, bool force)
{
    if (!IsVisible() || !IsDataOperationAllowed(TDataOperation::doLoad, FAutoOperations, force))
        return;
    if (!FXPath.isEmpty())
        SetValue(XmlGetText(node, FXPath));
    if (!FLockedXPath.isEmpty()) {
        // Keeps UpdateState from committing the edit and firing OnLock, because this lock comes
        // from the document and not from the user.
        const QScopedValueRollback<bool> reading(FReadingLock, true);
        const QString text = XmlGetText(node, FLockedXPath).trimmed();
        // The counterpart of SaveData: "no" in any letter case unlocks, and any other text, an
        // empty one included, locks.
        SetLocked(text.compare(u"no", Qt::CaseInsensitive) != 0);
    }
}

void TBlankCustomEdit::ClearData()
{
    // Goes through parsing and formatting like any other text, and leaves the lock state alone.
    SetText(QString());
}

bool TBlankCustomEdit::IsEmpty() const
{
    // Judged by the data and not by the raw text, so with the default conversion a field of spaces
    // is empty.
    return GetValue().isEmpty();
}

// Looks at the parse error only; whether the field has to be filled in is a matter for VerifyData.
bool TBlankCustomEdit::IsValid() const
{
    QString data;
    QString error;
    ParseText(Text(), data, error);
    return error.isEmpty();
}

void TBlankCustomEdit::SetFilling(TFillingMode mode, const QString& message)
{
    FFillingMode = mode;
    FFillingMessage = message;
}

void TBlankCustomEdit::VerifyData(TBlankReportList& reports)
{
    // Hidden, locked and read-only fields are not checked, whatever their filling mode.
    if (!IsVisible() || (FLocking && FLocked) || FReadOnly)
        return;
    QString data;
    QString error;
    ParseText(Text(), data, error);
    const auto report = [this, &reports](TErrorKind kind, const QString& text) {
        reports.Add(std::make_unique<TBlankReport>(ToReportKind(kind), this, text));
    };
    // The field's own message, if set, replaces the standard one; in both, the friendly name is
    // supplied for the placeholder.
    const auto fillingText = [this](const QString& standard) {
        return PureFormat(FFillingMessage.isEmpty() ? standard : FFillingMessage, {FFriendlyName});
    };
    // At most one report per field. A field that must stay empty is reported before any parse
    // error, and a parse error comes before the mandatory check, so text that yields no data is
    // reported as wrong and not as missing.
    if (FFillingMode == TFillingMode::fmEmpty && !data.isEmpty())
        report(FFillingErrorKind, fillingText(QStringLiteral("Položka %s se nevyplňuje.")));
    else if (!error.isEmpty())
        report(FDataErrorKind, error);
    else if (FFillingMode == TFillingMode::fmMandatory && data.isEmpty())
        report(FFillingErrorKind, fillingText(QStringLiteral("Povinná položka %s není vyplněna.")));
}

// Contracts.

QString TBlankCustomEdit::GetLocationName() const
{
    return FLocationName.isEmpty() ? NameToLocationName(Name()) : FLocationName;
}

// The section takes precedence; a field without one belongs to its parent item.
TBlankItem* TBlankCustomEdit::GetCluster() const
{
    return FSection ? static_cast<TBlankItem*>(FSection.data()) : ParentItem();
}

void TBlankCustomEdit::PrintTo(TBlankDrawer& drawer)
{
    if (!IsVisible())
        return;
    FFont.ApplyTo(drawer);
    // Prints the display text, except during an edit with a non-empty text, when the current input
    // is printed. The rectangle starts at 0, 0, so the drawer must already be placed at the field.
    drawer.DrawText(Text().isEmpty() || !FEditing ? FDisplayText : Text(), QRect(0, 0, Width(), Height()), false,
                    TVerticalAlign::vaCenter, FAlignment);
}

void TBlankCustomEdit::FillMenu(YBlankActionSink& tools)
{
    const bool focused = HasFocus();
    YBlankEditView* view = EditView();
    const bool selection = view && view->HasSelectedText();
    // Fills both menus with the same commands; Undo goes only into the popup menu. The field's own
    // items, if it has a menu, come first in each.
    for (const QString& category : {PopupMenuCategory, EditorMenuCategory}) {
        if (FMenu) {
            tools.AddMenuItems(*FMenu, category, MenuAvailable());
            tools.AddAction(QStringLiteral("-"), category, std::nullopt, QString(), -1);
        }
        if (category == PopupMenuCategory) {
            tools.AddAction(QStringLiteral("Zpět"), category, TBlankActionHandler(this, &TBlankCustomEdit::ActionUndo),
                            QStringLiteral("Ctrl+Z"), 6);
            tools.AddAction(QStringLiteral("-"), category, std::nullopt, QString(), -1);
        }
        tools.AddAction(QStringLiteral("Vyjmout"), category, TBlankActionHandler(this, &TBlankCustomEdit::ActionCut),
                        QStringLiteral("Ctrl+X"), 0);
        tools.AddAction(QStringLiteral("Kopírovat"), category,
                        TBlankActionHandler(this, &TBlankCustomEdit::ActionCopy), QStringLiteral("Ctrl+C"), 1);
        tools.AddAction(QStringLiteral("Vložit"), category, TBlankActionHandler(this, &TBlankCustomEdit::ActionPaste),
                        QStringLiteral("Ctrl+V"), 2);
        tools.AddAction(QStringLiteral("Odstranit"), category,
                        TBlankActionHandler(this, &TBlankCustomEdit::ActionDelete), QStringLiteral("Del"), 3);
        tools.AddAction(QStringLiteral("Vybrat vše"), category,
                        TBlankActionHandler(this, &TBlankCustomEdit::ActionSelectAll), QStringLiteral("Ctrl+A"), -1);
        tools.AddAction(QStringLiteral("-"), category, std::nullopt, QString(), -1);
        // The caption names what the command will do, so it is the opposite of the present state.
        tools.AddAction(FLocked ? QStringLiteral("Odemknout položku") : QStringLiteral("Zamknout položku"), category,
                        TBlankActionHandler(this, &TBlankCustomEdit::ActionToggleLock), QStringLiteral("F4"),
                        FLocked ? 5 : 4);
    }
    const bool editable = Editable();
    // Entries are addressed by handler and not by caption, so these calls need the same handlers
    // as the additions above. Changing commands need an editable field with the focus.
    tools.EnableHandlerActions(focused && editable && view && view->CanUndo(),
                               TBlankActionHandler(this, &TBlankCustomEdit::ActionUndo));
    tools.EnableHandlerActions(focused && editable && selection, TBlankActionHandler(this, &TBlankCustomEdit::ActionCut));
    tools.EnableHandlerActions(focused && editable && selection,
                               TBlankActionHandler(this, &TBlankCustomEdit::ActionDelete));
    // Copying changes nothing, so it also works in a locked or read-only field.
    tools.EnableHandlerActions(focused && selection, TBlankActionHandler(this, &TBlankCustomEdit::ActionCopy));
    tools.EnableHandlerActions(focused && editable && view && view->ClipboardHasText(),
                               TBlankActionHandler(this, &TBlankCustomEdit::ActionPaste));
    tools.EnableHandlerActions(focused && !Text().isEmpty(),
                               TBlankActionHandler(this, &TBlankCustomEdit::ActionSelectAll));
    // Needs the field selected but not focused, unlike the text commands above.
    tools.EnableHandlerActions(FSelected && Lockable(), TBlankActionHandler(this, &TBlankCustomEdit::ActionToggleLock));
}

// Like the other text commands below, it leaves the work to the view and does nothing without one.
void TBlankCustomEdit::ActionUndo()
{
    if (YBlankEditView* view = EditView())
        view->Undo();
}

void TBlankCustomEdit::ActionCut()
{
    if (YBlankEditView* view = EditView())
        view->Cut();
}

void TBlankCustomEdit::ActionCopy()
{
    if (YBlankEditView* view = EditView())
        view->Copy();
}

void TBlankCustomEdit::ActionPaste()
{
    if (YBlankEditView* view = EditView())
        view->Paste();
}

void TBlankCustomEdit::ActionDelete()
{
    if (YBlankEditView* view = EditView())
        view->DeleteSelection();
}

void TBlankCustomEdit::ActionSelectAll()
{
    if (YBlankEditView* view = EditView())
        view->SelectAll();
}

// Acts on the field and not on the view, so it works without one.
void TBlankCustomEdit::ActionToggleLock()
{
    ToggleLocked();
}
