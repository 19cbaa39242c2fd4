/*
 * Implements a multi-line text field whose text lives in the widget while one is attached and in
 * FText otherwise. Loading runs XML text through FormatData into SetText; saving and verifying run
 * the shown text through ParseText, so event handlers can convert both ways. Edits by the user
 * come in through WindowTextEdited, and both they and SetText end in DataChanged, which tells the
 * box. Menu actions go to the widget and then post an event that brings the caret back into view.
 */
#include "formengine/TBlankMemo.h"

#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "formengine/BlankEvents.h"
#include "formengine/TBlankBox.h"
#include "formengine/YBlankActionSink.h"
#include "formengine/drawing/TBlankDrawer.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace {

const QString PopupMenuCategory = QStringLiteral("PopupMenu");
const QString EditorMenuCategory = QStringLiteral("EditorMenu");

} // namespace

TBlankMemo::TBlankMemo(QObject* parent) : TBlankItem(parent), FFont(TBlankFontSetup::FieldDefault())
{
    FFont.OnChange = [this] { NotifyChanged(); };
    FColors.OnChange = [this] {
        NotifyChanged();
        UpdateShape(false, nullptr);
    };
}

YBlankMemoView* TBlankMemo::MemoView() const
{
    // Null both without a view and with a view of another kind, so callers test the result each
    // time.
    return dynamic_cast<YBlankMemoView*>(View());
}

void TBlankMemo::SetShape(TBlankShape* value)
{
    FShape = value;
    UpdateShape(false, nullptr);
}

void TBlankMemo::SetSection(TBlankSection* value)
{
    FSection.Set(value);
}

// Texts.

QString TBlankMemo::Text() const
{
    // The widget's text wins over FText, so what the user sees is what gets compared, saved and
    // printed.
    if (YBlankMemoView* view = MemoView())
        return view->WindowText();
    return FText;
}

void TBlankMemo::SetText(const QString& value)
{
    if (value == Text())
        return;
    // Stored even when a widget shows the text, so that it is still there once the widget is
    // detached.
    FText = value;
    if (YBlankMemoView* view = MemoView()) {
        // Writing to the widget can make it report an edit. The flag makes WindowTextEdited ignore
        // that report, so the box is told once, by the call below. The flag goes back to its
        // former value when the block ends.
        const QScopedValueRollback<bool> writing(FWritingWindow, true);
        view->SetWindowText(value);
    }
    DataChanged();
}

QString TBlankMemo::ParseText(const QString& text, QString& errorMessage) const
{
    // The trimmed text is the default result, "  12 " giving "12"; an OnTextToData handler can
    // replace it or set an error. The message is cleared first, so an old one cannot be taken for
    // a new error.
    QString data = text.trimmed();
    errorMessage.clear();
    FireBlankEvent(const_cast<TBlankMemo*>(this), OnTextToData, FFriendlyName, text, data, errorMessage);
    return data;
}

QString TBlankMemo::FormatData(const QString& data) const
{
    // Without a handler the stored data is shown unchanged.
    QString editText = data;
    FireBlankEvent(const_cast<TBlankMemo*>(this), OnDataToText, data, editText);
    return editText;
}

QString TBlankMemo::GetValue() const
{
    // The error is dropped here, so a text with an error is still saved; VerifyData is what
    // reports it.
    QString error;
    return ParseText(Text(), error);
}

void TBlankMemo::DataChanged()
{
    // The search starts at the parent item, and a memo that is in no box tells nobody.
    if (TBlankBox* box = FindParentBox(ParentItem()))
        box->DataChanged(this, false);
}

// Data.

void TBlankMemo::SetFilling(TFillingMode mode, const QString& message)
{
    FFillingMode = mode;
    FFillingMessage = message;
}

void TBlankMemo::SaveData(const TXmlNode& node, bool force)
{
    if (!IsVisible() || FXPath.isEmpty() || !IsDataOperationAllowed(TDataOperation::doSave, FAutoOperations, force))
        return;
    const QString data = GetValue();
    // A text of blanks only is trimmed to nothing and so removes the node, unless FSavingEmpty
    // asks for an empty one. The node therefore does not keep an older value.
    if (!data.isEmpty() || FSavingEmpty)
        XmlSelectNode(node, FXPath, TXmlSelectMode::Create).SetText(data);
    else
        RemoveNode(node, FXPath);
}

void TBlankMemo::LoadData(const TXmlNode& node, bool force)
{
    if (!IsVisible() || FXPath.isEmpty() || !IsDataOperationAllowed(TDataOperation::doLoad, FAutoOperations, force))
        return;
    // A text that differs from the shown one counts as a change, so loading can also notify the
    // box.
    SetText(FormatData(XmlGetText(node, FXPath)));
}

void TBlankMemo::VerifyData(TBlankReportList& reports)
{
    if (!IsVisible())
        return;
    QString error;
    const QString data = ParseText(Text(), error);
    const auto report = [this, &reports](const QString& text) {
        reports.Add(std::make_unique<TBlankReport>(ToReportKind(TErrorKind::rkWarning), this, text));
    };
    const auto fillingText = [this](const QString& standard) {
        // A custom message replaces the standard one and is formatted with the friendly name in
        // the same way.
        return PureFormat(FFillingMessage.isEmpty() ? standard : FFillingMessage, {FFriendlyName});
    };
    // At most one report is made, in this order: filled in where it must stay empty, then a
    // conversion error, then a missing mandatory value. Blanks in a mandatory memo count as
    // missing, because the trimmed data is tested.
    if (FFillingMode == TFillingMode::fmEmpty && !data.isEmpty())
        report(fillingText(QStringLiteral("Položka %s se nevyplňuje.")));
    else if (!error.isEmpty())
        report(error);
    else if (FFillingMode == TFillingMode::fmMandatory && data.isEmpty())
        report(fillingText(QStringLiteral("Povinná položka %s není vyplněna.")));
}

void TBlankMemo::PrintTo(TBlankDrawer& drawer)
{
    if (!IsVisible())
        return;
    FFont.ApplyTo(drawer);
    drawer.DrawText(Text(), QRect(0, 0, Width(), Height()), true, TVerticalAlign::vaTop, TAlignment::taLeftJustify);
}

// Contracts.

QString TBlankMemo::GetLocationName() const
{
    return FCustomLevel.isEmpty() ? NameToLocationName(Name()) : FCustomLevel;
}

TBlankItem* TBlankMemo::GetCluster() const
{
    return FSection ? static_cast<TBlankItem*>(FSection.data()) : ParentItem();
}

void TBlankMemo::UpdateShape(bool refresh, QObject* cell)
{
    if (!FShape)
        return;
    // The selected bit is 1 and the focus bit is 2, so a selected memo with the focus gives 3.
    const std::uint8_t state = static_cast<std::uint8_t>((FSelected ? 1 : 0) | (HasFocus() ? 2 : 0));
    FShape->ControlStateChanged(this, cell, refresh, state, IsVisible(), FColors.Normal());
}

void TBlankMemo::SelectionChanged(bool selected)
{
    FSelected = selected;
    // Becoming selected changes only the flag; the shape is updated when FocusEntered finds it
    // set. Losing the selection asks for a refresh at once.
    if (!selected)
        UpdateShape(true, nullptr);
}

void TBlankMemo::EditModeChanged(bool on)
{
    FEditMode = on;
    NotifyChanged();
}

void TBlankMemo::FillMenu(YBlankActionSink& tools)
{
    for (const QString& category : {PopupMenuCategory, EditorMenuCategory}) {
        // Only the popup menu gets Undo and the separator; the editing entries below go into both
        // categories.
        if (category == PopupMenuCategory) {
            tools.AddAction(QStringLiteral("Zpět"), category, TBlankActionHandler(this, &TBlankMemo::ActionUndo),
                            QStringLiteral("Ctrl+Z"), 6);
            tools.AddAction(QStringLiteral("-"), category, std::nullopt, QString(), -1);
        }
        tools.AddAction(QStringLiteral("Vyjmout"), category, TBlankActionHandler(this, &TBlankMemo::ActionCut),
                        QStringLiteral("Ctrl+X"), 0);
        tools.AddAction(QStringLiteral("Kopírovat"), category, TBlankActionHandler(this, &TBlankMemo::ActionCopy),
                        QStringLiteral("Ctrl+C"), 1);
        tools.AddAction(QStringLiteral("Vložit"), category, TBlankActionHandler(this, &TBlankMemo::ActionPaste),
                        QStringLiteral("Ctrl+V"), 2);
        tools.AddAction(QStringLiteral("Odstranit"), category, TBlankActionHandler(this, &TBlankMemo::ActionDelete),
                        QStringLiteral("Del"), 3);
        tools.AddAction(QStringLiteral("Vybrat vše"), category,
                        TBlankActionHandler(this, &TBlankMemo::ActionSelectAll), QStringLiteral("Ctrl+A"), -1);
    }
    YBlankMemoView* view = MemoView();
    const bool focused = HasFocus();
    const bool editable = focused && !ReadOnly();
    const bool selection = view && view->HasSelectedText();
    // Entries are switched by handler, with no category given. Changing the text needs the focus
    // and a memo that is not read-only, while Copy and Select all need only the focus and
    // something to act on. Without a view there is no selection, so Cut, Copy and Delete are off.
    tools.EnableHandlerActions(editable && view && view->CanUndo(), TBlankActionHandler(this, &TBlankMemo::ActionUndo));
    tools.EnableHandlerActions(editable && selection, TBlankActionHandler(this, &TBlankMemo::ActionCut));
    tools.EnableHandlerActions(editable && selection, TBlankActionHandler(this, &TBlankMemo::ActionDelete));
    tools.EnableHandlerActions(focused && selection, TBlankActionHandler(this, &TBlankMemo::ActionCopy));
    tools.EnableHandlerActions(editable && view && view->ClipboardHasText(),
                               TBlankActionHandler(this, &TBlankMemo::ActionPaste));
    tools.EnableHandlerActions(focused && !Text().isEmpty(), TBlankActionHandler(this, &TBlankMemo::ActionSelectAll));
}

void TBlankMemo::ActionUndo()
{
    if (YBlankMemoView* view = MemoView())
        view->Undo();
    PostKeepCaretVisible();
}

void TBlankMemo::ActionCut()
{
    if (YBlankMemoView* view = MemoView())
        view->Cut();
    PostKeepCaretVisible();
}

void TBlankMemo::ActionCopy()
{
    // Copying changes neither the text nor the caret, so no caret event is posted as in the other
    // actions.
    if (YBlankMemoView* view = MemoView())
        view->Copy();
}

void TBlankMemo::ActionPaste()
{
    if (YBlankMemoView* view = MemoView())
        view->Paste();
    PostKeepCaretVisible();
}

void TBlankMemo::ActionDelete()
{
    if (YBlankMemoView* view = MemoView())
        view->DeleteSelection();
    PostKeepCaretVisible();
}

void TBlankMemo::ActionSelectAll()
{
    if (YBlankMemoView* view = MemoView())
        view->SelectAll();
    PostKeepCaretVisible();
}

// What the widget reports.

void TBlankMemo::WindowTextEdited()
{
    if (FWritingWindow)
        return;
    // Keeps FText in step with the typing, so that Text() gives the same answer after the widget
    // is gone.
    if (YBlankMemoView* view = MemoView())
        FText = view->WindowText();
    DataChanged();
}

void TBlankMemo::FocusEntered()
{
    // An unselected memo does not touch its shape here, while FocusLeft updates it in either case
    // so that the focus bit is cleared.
    if (FSelected)
        UpdateShape(false, nullptr);
    if (TBlankBox* box = FindParentBox(ParentItem()))
        box->SelectedEnter(this);
}

void TBlankMemo::FocusLeft()
{
    UpdateShape(false, nullptr);
    if (TBlankBox* box = FindParentBox(ParentItem()))
        box->SelectedExit(this);
}

TBlankMemoKeyAction TBlankMemo::KeyPressed(int key, Qt::KeyboardModifiers modifiers) const
{
    // The keypad flag is removed so that keypad keys act like the main ones and the exact Ctrl
    // test for A still works.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    const bool inContainer = FindParentContainer(ParentItem()) != nullptr;
    const bool editable = !ReadOnly();
    // The answer for keys with no rule of their own: in an editable memo they may move the caret
    // or change the text, so it must be kept in view.
    const TBlankMemoKeyAction otherwise = editable ? TBlankMemoKeyAction::KeepCaretVisible : TBlankMemoKeyAction::None;
    const bool backward = held.testFlag(Qt::ShiftModifier);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter is the line feed that moves on (back with Shift, one
        // field); in a read-only memo a plain Enter does too. Elsewhere Enter
        // starts a new line.
        if (held.testFlag(Qt::AltModifier))
            return otherwise;
        // Ctrl+Enter gives NextField and Ctrl+Shift+Enter PreviousField. Shift+Enter goes back
        // only in a read-only memo; in an editable one it is left to the editor.
        if (held.testFlag(Qt::ControlModifier) || !editable)
            return backward ? TBlankMemoKeyAction::PreviousField : TBlankMemoKeyAction::NextField;
        return otherwise;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Plain arrows move the caret in an editable memo, so scrolling the container there takes
        // Ctrl. A read-only memo scrolls it with plain arrows.
        if (inContainer && (!editable || held.testFlag(Qt::ControlModifier)))
            return TBlankMemoKeyAction::ScrollContainer;
        return otherwise;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Page keys scroll the container even while the memo is editable, whatever modifiers are
        // held.
        return inContainer ? TBlankMemoKeyAction::ScrollContainer : otherwise;
    case Qt::Key_A:
        // The modifiers must be Ctrl alone, so Ctrl+Shift+A does not select all.
        if (held == Qt::ControlModifier && !Text().isEmpty())
            return TBlankMemoKeyAction::SelectAll;
        return otherwise;
    default:
        return otherwise;
    }
}

void TBlankMemo::PostKeepCaretVisible()
{
    // Posted rather than called, so it runs from the event loop after the current action has
    // finished. The event queue takes ownership of the event and drops it if the memo is destroyed
    // first.
    QCoreApplication::postEvent(this, new TKeepCaretVisibleEvent);
}

bool TBlankMemo::event(QEvent* event)
{
    if (event->type() == TKeepCaretVisibleEvent::EventType) {
        // The widget may have been detached since the event was posted; the event then counts as
        // handled without doing anything.
        if (YBlankMemoView* view = MemoView())
            view->KeepCaretVisible();
        return true;
    }
    return TBlankItem::event(event);
}
