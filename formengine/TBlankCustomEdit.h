#pragma once

#include "filing/document/TBlankReportList.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankItem.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/TBlankSection.h"
#include "formengine/YBlankActionSink.h"
#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/drawing/TBlankToolSetups.h"
#include "foundation/events/NotifyEvent.h"

#include <QPointer>
#include <functional>

class TBlankBox;

// (sender, friendly name, edit text, data, error message)
using TTextToDataEvent = std::function<void(QObject*, const QString&, const QString&, QString&, QString&)>;
// (sender, data, edit text, display text)
using TDataToTextEvent = std::function<void(QObject*, const QString&, QString&, QString&)>;

// The background colours of a field by state.
class TBlankControlColors
{
public:
    TColor Normal() const { return FNormal; }
    void SetNormal(TColor value);
    TColor Locked() const { return FLocked; }
    void SetLocked(TColor value);
    TColor Unlocked() const { return FUnlocked; }
    void SetUnlocked(TColor value);
    // Copies all three and tells once.
    void Assign(const TBlankControlColors& source);

    std::function<void()> OnChange;

private:
    void Changed() const;

    TColor FNormal = RgbColor(255, 255, 255);
    TColor FLocked = RgbColor(235, 235, 235);
    TColor FUnlocked = RgbColor(255, 255, 128);
};

// What a field asks of the line edit that shows it.
class YBlankEditView : public YBlankItemView
{
public:
    virtual QString WindowText() const = 0;
    virtual void SetWindowText(const QString& text) = 0;
    virtual void SelectAll() = 0;
    virtual void ClearSelection() = 0;
    virtual bool HasSelectedText() const = 0;
    virtual bool CanUndo() const = 0;
    virtual bool ClipboardHasText() const = 0;
    virtual void Undo() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void DeleteSelection() = 0;
    // Pops the field's own menu up below the menu button (the field without one).
    virtual void PopupFieldMenu() = 0;
    // Tells the user a typed key was refused.
    virtual void Beep() = 0;

protected:
    ~YBlankEditView() = default;
};

// What the field's widget does with a key after the field has seen it.
enum class TBlankKeyAction : std::uint8_t { None, Consumed, OpenMenu, ScrollContainer };

// The one-line field of a paper form and the contract of every text-like
// field: bound to one place of the document by an XPath, it shows its value
// in a display form and lets the user type it in an edit form, may be locked
// to a value the page computes (F4 toggles), and checks itself. It works the
// same with or without its widget: without one it holds its texts itself.
class TBlankCustomEdit : public TBlankItem,
                         public IBlankFillable,
                         public IBlankPrintable,
                         public IBlankVerifiable,
                         public IBlankSelectable,
                         public IBlankDataControl,
                         public IBlankShapeBound,
                         public IBlankGrouped
{
    Q_OBJECT
public:
    explicit TBlankCustomEdit(QObject* parent = nullptr);
    ~TBlankCustomEdit() override;

    bool IsWindowed() const override { return true; }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TBlankFontSetup& Font() { return FFont; }
    TBlankShape* Shape() const { return FShape; }
    void SetShape(TBlankShape* value);
    TBlankControlColors& Colors() { return FColors; }
    QString GetGroup() const override { return FGroup; }
    void SetGroup(const QString& value) { FGroup = value; }
    TBlankSection* Section() const { return FSection; }
    void SetSection(TBlankSection* value);
    TBlankPopupMenu* Menu() const { return FMenu; }
    void SetMenu(TBlankPopupMenu* value);
    QObject* MenuButton() const { return FMenuButton; }
    // An item offering IBlankMenuButton, or nil.
    void SetMenuButton(QObject* value);
    TBlankPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TBlankPopupMenu* value) { FPopupMenu = value; }

    // The edit text; setting it works like typing done by code.
    QString Text() const;
    void SetText(const QString& value);
    QString DisplayText() const { return FDisplayText; }
    QString XPath() const { return FXPath; }
    void SetXPath(const QString& value) { FXPath = value; }
    bool SavingEmpty() const { return FSavingEmpty; }
    void SetSavingEmpty(bool value) { FSavingEmpty = value; }
    QString FriendlyName() const { return FFriendlyName; }
    void SetFriendlyName(const QString& value) { FFriendlyName = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool AutoSave() const { return FAutoSave; }
    void SetAutoSave(bool value) { FAutoSave = value; }
    TDataOperations AutoOperations() const { return FAutoOperations; }
    void SetAutoOperations(TDataOperations value) { FAutoOperations = value; }
    TFillingMode FillingMode() const { return FFillingMode; }
    // Clears a custom filling message.
    void SetFillingMode(TFillingMode value) { SetFilling(value, QString()); }
    TErrorKind FillingErrorKind() const { return FFillingErrorKind; }
    void SetFillingErrorKind(TErrorKind value) { FFillingErrorKind = value; }
    TErrorKind DataErrorKind() const { return FDataErrorKind; }
    void SetDataErrorKind(TErrorKind value) { FDataErrorKind = value; }
    bool Locking() const { return FLocking; }
    void SetLocking(bool value);
    bool Locked() const { return FLocked; }
    void SetLocked(bool value);
    QString LockedXPath() const { return FLockedXPath; }
    void SetLockedXPath(const QString& value) { FLockedXPath = value; }
    bool LockedTabStop() const { return FLockedTabStop; }
    void SetLockedTabStop(bool value);
    QObject* LockingIndicator() const { return FLockingIndicator; }
    // An item offering IBlankLockingIndicator, or nil.
    void SetLockingIndicator(QObject* value);

    TNotifyEvent OnLock;
    TNotifyEvent OnCompute;
    TNotifyEvent OnDataChange;
    TTextToDataEvent OnTextToData;
    TDataToTextEvent OnDataToText;

    bool Editing() const { return FEditing; }
    bool Selected() const { return FSelected; }
    bool EditMode() const { return FEditMode; }
    bool TextEditable() const { return FTextEditable; }
    void SetTextEditable(bool value);
    void SetLocationName(const QString& value) { FLocationName = value; }
    QString FillingMessage() const { return FFillingMessage; }

    // Derived states.
    bool Editable() const;
    bool Lockable() const;
    TColor CurrentColor() const;
    bool MenuAvailable() const;

    // The data: the parse step applied to the current text.
    QString GetValue() const;
    // Sets the field from stored data.
    void SetValue(const QString& data);
    void RefreshText();
    bool IsFilled() const { return !IsEmpty(); }
    bool IsFilledAndValid() const { return IsFilled() && IsValid(); }
    virtual bool IsValid() const;
    virtual void UpdateState();

    void SetFilling(TFillingMode mode, const QString& message) override;
    void PrintTo(TBlankDrawer& drawer) override;
    void VerifyData(TBlankReportList& reports) override;
    QString GetLocationName() const override;
    TBlankItem* GetCluster() const override;
    QString GetFriendlyName() const override { return FFriendlyName; }
    TBlankPopupMenu* GetPopupMenu() const override { return FPopupMenu; }
    void FillMenu(YBlankActionSink& tools) override;
    bool CanSelect() const override { return CanFocus() && IsTabStop(); }
    void PlaceData(const TXmlNode&, bool) override {}
    void SaveData(const TXmlNode& node, bool force) override;
    void LoadData(const TXmlNode& node, bool force) override;
    void ClearData() override;
    bool IsEmpty() const override;
    void Click() override {}
    void UpdateShape(bool refresh, QObject* cell) override;
    void CommitEdit() override;

    void SelectionChanged(bool selected) override;
    void EditModeChanged(bool on) override;

    // What the widget reports.
    void WindowTextEdited();
    void FocusEntered();
    void FocusLeft();
    virtual TBlankKeyAction KeyPressed(int key, Qt::KeyboardModifiers modifiers);
    // A printable character typed, after KeyPressed let its key pass: the
    // field may replace the character, or consume the key (true).
    virtual bool FilterTypedChar(QChar& typed, Qt::KeyboardModifiers modifiers);
    // The padlock or the menu's lock item.
    void ToggleLocked();
    // What the line breaks of a pasted text become; empty: they stay.
    QString PasteLineBreaks() const { return FPasteLineBreaks; }
    void SetPasteLineBreaks(const QString& value) { FPasteLineBreaks = value; }
    // The text that a paste of the clipboard's text puts into the field.
    QString PastedText(const QString& clipboard) const;

protected:
    // Parse step: edit text -> data and an error message.
    virtual void TextToData(const QString& editText, QString& data, QString& errorMessage) const;
    // Format step: data -> edit text and display text.
    virtual void DataToText(const QString& data, QString& editText, QString& displayText) const;
    // SetText, with the events and the box report of a change the user made
    // when byUser.
    void SetTextBy(const QString& value, bool byUser);
    void LayoutLoaded() override;
    // The field's window; nil while it has none.
    YBlankEditView* EditView() const;

private:
    void ParseText(const QString& editText, QString& data, QString& errorMessage) const;
    void FormatData(const QString& data, QString& editText, QString& displayText) const;
    void ApplyTexts(const QString& editText, const QString& displayText, bool byUser);
    void SetEditing(bool value);
    void WriteWindowText(const QString& text);
    void NormaliseWindowText();
    void UpdateTabStop();
    void UpdateIndicator();
    void UpdateMenuButton();
    void FireDataChanged(bool save);
    TBlankBox* Box() const;
    void MenuButtonClicked();

    void ActionUndo();
    void ActionCut();
    void ActionCopy();
    void ActionPaste();
    void ActionDelete();
    void ActionSelectAll();
    void ActionToggleLock();

    TAlignment FAlignment = TAlignment::taLeftJustify;
    TBlankFontSetup FFont;
    QPointer<TBlankShape> FShape;
    TBlankControlColors FColors;
    QString FGroup;
    TBlankSectionLink FSection{this};
    QPointer<TBlankPopupMenu> FMenu;
    QPointer<QObject> FMenuButton;
    QPointer<TBlankPopupMenu> FPopupMenu;
    QPointer<QObject> FLockingIndicator;
    QString FEditText;
    QString FDisplayText;
    QString FXPath;
    bool FSavingEmpty = false;
    QString FFriendlyName;
    QString FPasteLineBreaks;
    bool FReadOnly = false;
    bool FAutoSave = false;
    TDataOperations FAutoOperations = TDataOperations::All();
    TFillingMode FFillingMode = TFillingMode::fmOptionally;
    TErrorKind FFillingErrorKind = TErrorKind::rkWarning;
    TErrorKind FDataErrorKind = TErrorKind::rkWarning;
    bool FLocking = false;
    bool FLocked = true;
    QString FLockedXPath;
    bool FLockedTabStop = false;

    bool FEditing = false;
    bool FSelected = false;
    bool FEditMode = true;
    bool FTextEditable = true;
    QString FLocationName;
    QString FFillingMessage;
    bool FDataChangePending = false;
    bool FComputePending = false;
    bool FSavePending = false;
    bool FWritingWindow = false;
    bool FReadingLock = false;
};
