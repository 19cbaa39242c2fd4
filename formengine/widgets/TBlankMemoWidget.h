#pragma once

#include "formengine/TBlankMemo.h"

#include <QPlainTextEdit>
#include <QPointer>

// The frameless text edit that shows a memo while its page is shown. The memo
// keeps its text and rules; the widget reports typing, focus and keys back.
// Outside edit mode it is read-only, so no caret shows.
class TBlankMemoWidget : public QPlainTextEdit, public YBlankMemoView
{
    Q_OBJECT
public:
    TBlankMemoWidget(TBlankMemo& memo, QWidget* parent);
    ~TBlankMemoWidget() override;

    void ItemChanged() override;
    bool ItemHasFocus() const override { return hasFocus(); }
    bool FocusItem() override;
    QString WindowText() const override { return toPlainText(); }
    void SetWindowText(const QString& text) override { setPlainText(text); }
    void SelectAll() override { selectAll(); }
    bool HasSelectedText() const override { return textCursor().hasSelection(); }
    bool CanUndo() const override { return document()->isUndoAvailable(); }
    bool ClipboardHasText() const override;
    void Undo() override { undo(); }
    void Cut() override { cut(); }
    void Copy() override { copy(); }
    void Paste() override { paste(); }
    void DeleteSelection() override { textCursor().removeSelectedText(); }
    void KeepCaretVisible() override;

    // The square at the caret whose side is the height of "8" in the memo's
    // font, in the memo's coordinates.
    QRect CaretSquare() const;

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Ctrl with the wheel scrolls the page sideways, never zooms the memo.
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointer<TBlankMemo> FMemo;
};
