#pragma once

#include "formengine/TBlankCustomEdit.h"

#include <QLineEdit>
#include <QPointer>

// The line edit that shows a field while its page is shown. The field keeps
// its texts and states; the widget shows them and reports typing, focus and
// keys back. A field that is not editable is read-only here, so no caret
// shows while it has the focus.
class TBlankEditWidget : public QLineEdit, public YBlankEditView
{
    Q_OBJECT
public:
    TBlankEditWidget(TBlankCustomEdit& edit, QWidget* parent);
    ~TBlankEditWidget() override;

    void ItemChanged() override;
    bool ItemHasFocus() const override { return hasFocus(); }
    bool FocusItem() override;
    QString WindowText() const override { return text(); }
    void SetWindowText(const QString& value) override { setText(value); }
    void SelectAll() override { selectAll(); }
    void ClearSelection() override { deselect(); }
    bool HasSelectedText() const override { return hasSelectedText(); }
    bool CanUndo() const override { return isUndoAvailable(); }
    bool ClipboardHasText() const override;
    void Undo() override { undo(); }
    void Cut() override { cut(); }
    void Copy() override { copy(); }
    void Paste() override;
    void DeleteSelection() override { del(); }
    void PopupFieldMenu() override;
    void Beep() override;

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPointer<TBlankCustomEdit> FEdit;
};
