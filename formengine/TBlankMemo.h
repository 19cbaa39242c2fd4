#pragma once

#include "filing/document/TBlankReportList.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankItem.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/drawing/TBlankToolSetups.h"

#include <QEvent>
#include <QPointer>
#include <cstdint>
#include <functional>

// (sender, data, edit text)
using TMemoDataToTextEvent = std::function<void(QObject*, const QString&, QString&)>;

// Message 1089 as a posted event: the memo asks to keep its caret in view.
class TKeepCaretVisibleEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(QEvent::User + 1089);
    TKeepCaretVisibleEvent() : QEvent(EventType) {}
};

// What a memo asks of the text edit that shows it.
class YBlankMemoView : public YBlankItemView
{
public:
    // The lines joined by "\n".
    virtual QString WindowText() const = 0;
    virtual void SetWindowText(const QString& text) = 0;
    virtual void SelectAll() = 0;
    virtual bool HasSelectedText() const = 0;
    virtual bool CanUndo() const = 0;
    virtual bool ClipboardHasText() const = 0;
    virtual void Undo() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void DeleteSelection() = 0;
    // Scrolls the caret (a focused, editable memo) or the whole memo into view
    // in every container up to the box.
    virtual void KeepCaretVisible() = 0;

protected:
    ~YBlankMemoView() = default;
};

// What a memo's widget does with a key. Moving the focus replaces the
// standard handling; the other actions follow it.
enum class TBlankMemoKeyAction : std::uint8_t {
    None,
    NextField,
    PreviousField,
    ScrollContainer,
    SelectAll,
    KeepCaretVisible
};

// The multi-line text field of a form (notes, justifications): the one-line
// field's lighter twin, without locking, display text or error kinds; all its
// reports are warnings. It works the same with or without its widget.
class TBlankMemo : public TBlankItem,
                   public IBlankFillable,
                   public IBlankVerifiable,
                   public IBlankDataControl,
                   public IBlankSelectable,
                   public IBlankShapeBound,
                   public IBlankPrintable,
                   public IBlankGrouped
{
    Q_OBJECT
public:
    explicit TBlankMemo(QObject* parent = nullptr);

    bool IsWindowed() const override { return true; }

    QString GetGroup() const override { return FGroup; }
    void SetGroup(const QString& value) { FGroup = value; }
    QString FriendlyName() const { return FFriendlyName; }
    void SetFriendlyName(const QString& value) { FFriendlyName = value; }
    TBlankFontSetup& Font() { return FFont; }
    // Only Normal is used: the memo's colour in every state.
    TBlankControlColors& Colors() { return FColors; }
    TBlankShape* Shape() const { return FShape; }
    void SetShape(TBlankShape* value);
    TBlankSection* Section() const { return FSection; }
    void SetSection(TBlankSection* value);
    // The explicit location name; empty: the component name.
    QString CustomLevel() const { return FCustomLevel; }
    void SetCustomLevel(const QString& value) { FCustomLevel = value; }
    QString XPath() const { return FXPath; }
    void SetXPath(const QString& value) { FXPath = value; }
    bool SavingEmpty() const { return FSavingEmpty; }
    void SetSavingEmpty(bool value) { FSavingEmpty = value; }
    TDataOperations AutoOperations() const { return FAutoOperations; }
    void SetAutoOperations(TDataOperations value) { FAutoOperations = value; }
    TFillingMode FillingMode() const { return FFillingMode; }
    // Clears a custom filling message.
    void SetFillingMode(TFillingMode value) { SetFilling(value, QString()); }
    QString FillingMessage() const { return FFillingMessage; }
    TBlankPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TBlankPopupMenu* value) { FPopupMenu = value; }

    TTextToDataEvent OnTextToData;
    TMemoDataToTextEvent OnDataToText;

    // The lines joined by "\n", the break XML documents keep.
    QString Text() const;
    void SetText(const QString& value);
    bool Selected() const { return FSelected; }
    bool EditMode() const { return FEditMode; }
    // Outside edit mode the memo is read-only.
    bool ReadOnly() const { return !FEditMode; }
    // The data: the text trimmed of blanks and line breaks, then the page's hook.
    QString GetValue() const;

    void SetFilling(TFillingMode mode, const QString& message) override;
    void PlaceData(const TXmlNode&, bool) override {}
    void SaveData(const TXmlNode& node, bool force) override;
    void LoadData(const TXmlNode& node, bool force) override;
    void ClearData() override { SetText(QString()); }
    // Blanks count as text here, though they save nothing.
    bool IsEmpty() const override { return Text().isEmpty(); }
    void VerifyData(TBlankReportList& reports) override;
    void PrintTo(TBlankDrawer& drawer) override;
    QString GetLocationName() const override;
    TBlankItem* GetCluster() const override;
    QString GetFriendlyName() const override { return FFriendlyName; }
    TBlankPopupMenu* GetPopupMenu() const override { return FPopupMenu; }
    void FillMenu(YBlankActionSink& tools) override;
    bool CanSelect() const override { return CanFocus() && IsTabStop(); }
    void Click() override {}
    void UpdateShape(bool refresh, QObject* cell) override;
    void CommitEdit() override {}

    void SelectionChanged(bool selected) override;
    void EditModeChanged(bool on) override;

    // What the widget reports.
    void WindowTextEdited();
    void FocusEntered();
    void FocusLeft();
    TBlankMemoKeyAction KeyPressed(int key, Qt::KeyboardModifiers modifiers) const;
    // Posts message 1089 to the memo.
    void PostKeepCaretVisible();

protected:
    bool event(QEvent* event) override;

private:
    QString ParseText(const QString& text, QString& errorMessage) const;
    QString FormatData(const QString& data) const;
    void DataChanged();
    YBlankMemoView* MemoView() const;

    void ActionUndo();
    void ActionCut();
    void ActionCopy();
    void ActionPaste();
    void ActionDelete();
    void ActionSelectAll();

    QString FGroup;
    QString FFriendlyName;
    TBlankFontSetup FFont;
    TBlankControlColors FColors;
    QPointer<TBlankShape> FShape;
    TBlankSectionLink FSection{this};
    QString FCustomLevel;
    QString FXPath;
    bool FSavingEmpty = false;
    TDataOperations FAutoOperations = TDataOperations::All();
    TFillingMode FFillingMode = TFillingMode::fmOptionally;
    QString FFillingMessage;
    QPointer<TBlankPopupMenu> FPopupMenu;
    QString FText;
    bool FSelected = false;
    bool FEditMode = true;
    bool FWritingWindow = false;
};
