#pragma once

#include "foundation/events/NotifyEvent.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankItem.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/tables/TBlankPenSetup.h"

#include <QPointer>
#include <cstdint>

// Which other marks checking a mark unchecks.
enum class TSwitchMode : std::uint8_t { smNone = 0, smGroup = 1, smSection = 2 };

// The tick box of a paper form: a cross when checked, bound to one node of
// the document. A checked mark writes the first of its checked texts, an
// unchecked one its unchecked text or nothing; marks of one group or section
// sharing an XPath with different checked texts store one code, radio-like.
class TBlankMark : public TBlankItem,
                   public IBlankPrintable,
                   public IBlankSelectable,
                   public IBlankDataControl,
                   public IBlankShapeBound,
                   public IBlankGrouped
{
    Q_OBJECT
public:
    explicit TBlankMark(QObject* parent = nullptr);
    ~TBlankMark() override;

    bool IsWindowed() const override { return true; }

    bool Checked() const { return FChecked; }
    // Unchecks the others of the switch set, repaints, fires OnCheckedChange
    // and tells the box.
    void SetChecked(bool value);
    TSwitchMode SwitchMode() const { return FSwitchMode; }
    void SetSwitchMode(TSwitchMode value) { FSwitchMode = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    QString FriendlyName() const { return FFriendlyName; }
    void SetFriendlyName(const QString& value) { FFriendlyName = value; }
    bool AutoSave() const { return FAutoSave; }
    void SetAutoSave(bool value) { FAutoSave = value; }
    // The cross.
    TBlankPenSetup& Pen() { return FPen; }
    // Only Normal is used: the background.
    TBlankControlColors& Colors() { return FColors; }
    TBlankShape* Shape() const { return FShape; }
    void SetShape(TBlankShape* value);
    QString GetGroup() const override { return FGroup; }
    void SetGroup(const QString& value);
    TBlankSection* Section() const { return FSection; }
    void SetSection(TBlankSection* value);
    QString XPath() const { return FXPath; }
    void SetXPath(const QString& value) { FXPath = value; }
    // The texts of the checked state, separated by "|"; the first is written.
    QString CheckedData() const { return FCheckedData; }
    void SetCheckedData(const QString& value) { FCheckedData = value; }
    // Written when unchecked; empty writes nothing.
    QString UncheckedData() const { return FUncheckedData; }
    void SetUncheckedData(const QString& value) { FUncheckedData = value; }
    bool CaseSensitiveData() const { return FCaseSensitiveData; }
    void SetCaseSensitiveData(bool value) { FCaseSensitiveData = value; }
    // Placing creates the node with an empty text instead of removing it.
    bool SavingEmpty() const { return FSavingEmpty; }
    void SetSavingEmpty(bool value) { FSavingEmpty = value; }
    TDataOperations AutoOperations() const { return FAutoOperations; }
    void SetAutoOperations(TDataOperations value) { FAutoOperations = value; }
    void SetLocationName(const QString& value) { FLocationName = value; }

    TNotifyEvent OnClick;
    TNotifyEvent OnCheckedChange;
    // After the user toggled the mark.
    TNotifyEvent OnCompute;

    bool EditMode() const { return FEditMode; }
    bool Selected() const { return FSelected; }
    // Space, X or Delete went down; the click follows when the key goes up.
    bool KeyPending() const { return FKeyPending; }

    QString GetLocationName() const override;
    TBlankItem* GetCluster() const override;
    QString GetFriendlyName() const override { return FFriendlyName; }
    TBlankPopupMenu* GetPopupMenu() const override { return FPopupMenu; }
    void SetPopupMenu(TBlankPopupMenu* value) { FPopupMenu = value; }
    void FillMenu(YBlankActionSink& tools) override;
    bool CanSelect() const override { return CanFocus() && IsTabStop(); }
    void PlaceData(const TXmlNode& node, bool force) override;
    void SaveData(const TXmlNode& node, bool force) override;
    void LoadData(const TXmlNode& node, bool force) override;
    // Unchecks.
    void ClearData() override { SetChecked(false); }
    bool IsEmpty() const override { return !FChecked; }
    // The user toggles the mark; nothing when read-only or in view mode.
    void Click() override;
    void UpdateShape(bool refresh, QObject* cell) override;
    void CommitEdit() override {}
    void PrintTo(TBlankDrawer& drawer) override;
    // pressed: the button is held over the mark, which previews the toggle.
    void Paint(TBlankDrawer& drawer, bool pressed) const;

    void SelectionChanged(bool selected) override;
    void EditModeChanged(bool on) override;

    // What the widget reports.
    void FocusEntered();
    void FocusLeft();
    TBlankKeyAction KeyPressed(int key, Qt::KeyboardModifiers modifiers);
    void KeyReleased();

private:
    void UncheckOthers();
    bool IsCheckedText(const QString& text) const;
    bool DataOperationAllowed(TDataOperation operation, bool force) const;

    bool FChecked = false;
    TSwitchMode FSwitchMode = TSwitchMode::smNone;
    bool FReadOnly = false;
    QString FFriendlyName;
    bool FAutoSave = false;
    TBlankPenSetup FPen;
    TBlankControlColors FColors;
    QPointer<TBlankShape> FShape;
    QString FGroup;
    TBlankSectionLink FSection{this};
    QString FXPath;
    QString FCheckedData;
    QString FUncheckedData;
    bool FCaseSensitiveData = true;
    bool FSavingEmpty = false;
    TDataOperations FAutoOperations = TDataOperations::All();
    QPointer<TBlankPopupMenu> FPopupMenu;
    QString FLocationName;
    bool FEditMode = true;
    bool FSelected = false;
    bool FKeyPending = false;
};
