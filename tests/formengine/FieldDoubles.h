/*
 * Stands in for the widget that a field normally talks to, so tests can drive focus and typing by
 * direct calls. The constructor attaches the view to the field and the destructor detaches it, so
 * the field must outlive the view. Selection, menu and beep requests are merely recorded for the
 * test to read.
 */
#pragma once

#include "formengine/TBlankCustomEdit.h"

// A line edit in memory: the field's window without a widget. "Typing"
// writes the text and tells the field, as the widget's edit signal does.
class TRecordingEditView : public YBlankEditView
{
public:
    explicit TRecordingEditView(TBlankCustomEdit& edit) : FEdit(edit) { edit.SetView(this); }
    ~TRecordingEditView() { FEdit.SetView(nullptr); }

    void Focus()
    {
        // Set before the field is told, so that ItemHasFocus already answers true if the field
        // asks during the call.
        Focused = true;
        FEdit.FocusEntered();
    }
    void Leave()
    {
        Focused = false;
        FEdit.FocusLeft();
    }
    void Type(const QString& text)
    {
        Window = text;
        FEdit.WindowTextEdited();
    }

    QString Window;
    bool Focused = false;
    bool AllSelected = false;
    int MenuPopups = 0;
    int Beeps = 0;

    void ItemChanged() override {}
    bool ItemHasFocus() const override { return Focused; }
    bool FocusItem() override
    {
        Focus();
        return true;
    }
    QString WindowText() const override { return Window; }
    void SetWindowText(const QString& text) override { Window = text; }
    void SelectAll() override { AllSelected = true; }
    void ClearSelection() override { AllSelected = false; }
    // Selection is just a flag, so an empty window must be excluded here.
    bool HasSelectedText() const override { return AllSelected && !Window.isEmpty(); }
    bool CanUndo() const override { return false; }
    bool ClipboardHasText() const override { return false; }
    void Undo() override {}
    void Cut() override {}
    void Copy() override {}
    void Paste() override {}
    void DeleteSelection() override {}
    void PopupFieldMenu() override { ++MenuPopups; }
    void Beep() override { ++Beeps; }

private:
    TBlankCustomEdit& FEdit;
};
