/*
 * Shows a memo in a plain text edit and keeps the two in step. Typing reaches the memo through
 * textChanged, and changes of the memo's state reach the widget through ItemChanged. Keys go to
 * the memo first, which answers with an action; the widget then carries it out before, after or
 * instead of the edit's own handling. Each holds a link to the other, set in the constructor and
 * undone in the destructor if the memo still lives.
 */
#include "formengine/widgets/TBlankMemoWidget.h"

#include "formengine/TBlankBox.h"
#include "formengine/widgets/BlankWidgetLook.h"
#include "formengine/widgets/TBlankBoxWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWheelEvent>

TBlankMemoWidget::TBlankMemoWidget(TBlankMemo& memo, QWidget* parent) : QPlainTextEdit(parent), FMemo(&memo)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    // Filled before the signal is connected, so that the memo's own text is not reported back to
    // it as typing.
    setPlainText(memo.Text());
    memo.SetView(this);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (FMemo)
            FMemo->WindowTextEdited();
    });
    ItemChanged();
}

TBlankMemoWidget::~TBlankMemoWidget()
{
    if (FMemo)
        FMemo->SetView(nullptr);
}

void TBlankMemoWidget::ItemChanged()
{
    // The memo must be alive here; the handlers that may run after it is gone test FMemo first.
    TBlankMemo& memo = *FMemo;
    setGeometry(memo.Bounds());
    setVisible(memo.IsVisible());
    setEnabled(memo.IsEnabled());
    setReadOnly(memo.ReadOnly());
    setFocusPolicy(memo.IsTabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    ApplyFieldLook(*this, memo.Font(), memo.Colors().Normal());
}

bool TBlankMemoWidget::FocusItem()
{
    setFocus(Qt::OtherFocusReason);
    return hasFocus();
}

bool TBlankMemoWidget::ClipboardHasText() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

QRect TBlankMemoWidget::CaretSquare() const
{
    const int side = QFontMetrics(font()).tightBoundingRect(QStringLiteral("8")).height();
    // cursorRect counts from the viewport, so the corner is mapped to the widget before it is
    // handed out.
    const QRect caret = cursorRect();
    return {viewport()->mapTo(this, caret.topLeft()), QSize(side, side)};
}

void TBlankMemoWidget::KeepCaretVisible()
{
    TBlankBoxWidget* boxWidget = FindBoxWidget(FMemo);
    if (!boxWidget)
        return;
    // While the user edits, the area around the caret is enough, which matters for a memo taller
    // than the visible part of the page. Otherwise the memo as a whole is brought into view.
    if (hasFocus() && !isReadOnly())
        boxWidget->ScrollAreaIntoViewAll(FMemo, CaretSquare());
    else
        boxWidget->ScrollIntoViewAll(FMemo);
}

void TBlankMemoWidget::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // A field showing the application's colours keeps its own when the
    // application's palette changes or the page is disabled around it.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) && FMemo)
        ApplyFieldLook(*this, FMemo->Font(), FMemo->Colors().Normal());
}

void TBlankMemoWidget::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // A popup that takes the focus and gives it back does not count as leaving and entering the
    // memo.
    if (FMemo && event->reason() != Qt::PopupFocusReason)
        FMemo->FocusEntered();
}

void TBlankMemoWidget::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (FMemo && event->reason() != Qt::PopupFocusReason)
        FMemo->FocusLeft();
}

void TBlankMemoWidget::keyPressEvent(QKeyEvent* event)
{
    // The memo is asked before the edit sees the key. Moving between fields and selecting all
    // replace the edit's handling, so such a key never changes the text.
    const TBlankMemoKeyAction action = FMemo->KeyPressed(event->key(), event->modifiers());
    if (action == TBlankMemoKeyAction::NextField || action == TBlankMemoKeyAction::PreviousField) {
        if (TBlankBox* box = FindParentBox(FMemo))
            box->SelectNextField(action == TBlankMemoKeyAction::PreviousField, true);
        event->accept();
        return;
    }
    if (action == TBlankMemoKeyAction::SelectAll) {
        selectAll();
        event->accept();
        return;
    }
    // The remaining actions come after the edit has handled the key, so that the caret is kept in
    // view at its new place and not at the old one.
    QPlainTextEdit::keyPressEvent(event);
    switch (action) {
    case TBlankMemoKeyAction::ScrollContainer:
        ScrollContainerByKey(FMemo, event->key());
        // The edit may have left the key ignored; accepting it keeps it from reaching the parent
        // widget as well.
        event->accept();
        break;
    case TBlankMemoKeyAction::KeepCaretVisible:
        FMemo->PostKeepCaretVisible();
        break;
    default:
        break;
    }
}

void TBlankMemoWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (TBlankBoxWidget* boxWidget = FindBoxWidget(FMemo))
        boxWidget->ShowContextMenu(FMemo, event->globalPos());
}

void TBlankMemoWidget::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event goes on to the parent widget.
    if (event->modifiers().testFlag(Qt::ControlModifier))
        event->ignore();
    else
        QPlainTextEdit::wheelEvent(event);
}
