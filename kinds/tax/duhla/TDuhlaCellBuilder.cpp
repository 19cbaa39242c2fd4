/*
 * Makes the controls of one table cell from its column description. Build creates the main
 * control, through MakeField unless it is the line number, hands it to the page and the line with
 * Adopt, and then places it by the cell's rectangle. Extras such as a padlock, a breakdown symbol
 * or a flash button are added next and change the field's left edge and width, so an edit gets its
 * bounds last. Dictionary, BreakdownMenu and OnBreakdownClick are read while building and have to
 * be set before Build is called.
 */
#include "kinds/tax/duhla/TDuhlaCellBuilder.h"

#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankLockingIndicator.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"

namespace {

constexpr int FieldHeight = 13;
// The fields of a line are as small as the paper form's.
constexpr int FontHeight = -10;
constexpr int MarkSize = 9;
constexpr int SymbolSize = 11;
constexpr int FlashButtonDistance = 4;
constexpr int FlashButtonWidth = 9;
constexpr int CodeWidth = 55;
constexpr int CodeShift = 5;
constexpr int NumberDistance = 5;
const QString BreakdownPicture = QStringLiteral(":/blankglyphs/Breakdown.svg");

// Only the text edits of MakeField ask for this, so what is not Digits is a Name.
TCharsGroups CharsOf(TDuhlaCellKind kind)
{
    if (kind == TDuhlaCellKind::Digits)
        return {TCharsGroup::cgDigits};
    return {TCharsGroup::cgAlpha, TCharsGroup::cgDiacritic, TCharsGroup::cgSpace, TCharsGroup::cgSeparators};
}

} // namespace

// Reports the click as handled only when a handler was called. Key is read at the time of the
// click; Build leaves it at 0, so whoever loads the line has to set it.
bool TDuhlaBreakdownSymbol::MouseDown(const QPoint&, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !OnClick)
        return false;
    OnClick(Key);
    return true;
}

const TDuhlaColumn* TDuhlaCellBuilder::ColumnOf(const QList<TDuhlaColumn>& columns, int cell)
{
    for (const TDuhlaColumn& column : columns)
        if (column.Cell == cell)
            return &column;
    return nullptr;
}

// Compares addresses, so the cell has to be the row's own item and not a copy. The -1 for a
// foreign cell matches no column in ColumnOf, which then returns null.
int TDuhlaCellBuilder::IndexOf(TBlankTableRow& row, const TBlankTableCell& cell)
{
    for (int index = 0; index < row.Cells().GetCount(); ++index)
        if (&row.Cells().GetItem(index) == &cell)
            return index;
    return -1;
}

// The parent is the item that holds the table, not the table itself. Every line adds controls of
// the same names there, so a control of a certain line has to be looked up in that line's
// Controls.
void TDuhlaCellBuilder::Adopt(TBlankItem* item, TBlankTableLine& line, const QString& name)
{
    item->setParent(FTable.ParentItem());
    item->setObjectName(name);
    line.Controls.Add(item);
}

TBlankItem* TDuhlaCellBuilder::MakeField(const TDuhlaColumn& column, TBlankTableLine& line)
{
    TBlankCustomEdit* field = nullptr;
    switch (column.Kind) {
    case TDuhlaCellKind::Amount: {
        auto* number = new TBlankNumberEdit;
        number->SetMinChecked(true);
        number->SetMinValue(TDecimal(0));
        number->SetAlignment(TAlignment::taRightJustify);
        // Depends on LockPath alone, not on the padlock extra: a computed field may be lockable
        // without showing a symbol.
        if (!column.LockPath.isEmpty()) {
            number->SetLocking(true);
            number->SetLockedXPath(column.LockPath);
        }
        field = number;
        break;
    }
    case TDuhlaCellKind::Code: {
        auto* combo = new TBlankDictionaryCombo;
        combo->SetDictionary(Dictionary);
        combo->SetDictionaryGroup(column.Data);
        combo->SetTextFormats(QStringLiteral("$k"));
        combo->SetShowHint(false);
        combo->SetDropColumnsOrder(TDropColumnsOrder::coKey);
        combo->SetAlignment(TAlignment::taCenter);
        field = combo;
        break;
    }
    case TDuhlaCellKind::Mark:
    case TDuhlaCellKind::KindMark: {
        auto* mark = new TBlankMark;
        mark->SetXPath(column.Path);
        mark->SetFriendlyName(column.Label);
        mark->SetAutoOperations({});
        mark->SetSection(line.Section);
        mark->SetShape(&FTable);
        // A Mark has its attribute to itself and writes "A" or "N". KindMarks of a line share one
        // attribute, so each has only its own letter, and the section mode ties them together
        // within the line's section.
        if (column.Kind == TDuhlaCellKind::Mark) {
            mark->SetCheckedData(QStringLiteral("A"));
            mark->SetUncheckedData(QStringLiteral("N"));
        } else {
            mark->SetCheckedData(column.Data);
            mark->SetSwitchMode(TSwitchMode::smSection);
        }
        // Marks leave here, so the font and filling mode set below apply to edits only.
        return mark;
    }
    default: {
        auto* text = new TBlankTextEdit;
        text->SetEnabledCharsGroups(CharsOf(column.Kind));
        text->SetMaxEnabledLength(column.MaxLength);
        if (column.Kind == TDuhlaCellKind::Name)
            text->SetCaseSensitive(TCaseSensitive::csFirstUpper);
        field = text;
        break;
    }
    }
    field->Font().SetHeight(FontHeight);
    field->SetXPath(column.Path);
    field->SetFriendlyName(column.Label);
    field->SetFillingMode(column.Mandatory ? TFillingMode::fmMandatory : TFillingMode::fmOptionally);
    field->SetAutoOperations({});
    field->SetSection(line.Section);
    field->SetShape(&FTable);
    return field;
}

TBlankItem* TDuhlaCellBuilder::Build(const TDuhlaColumn& column, TBlankTableCell& cell, TBlankTableLine& line,
                                     const TPlace& place)
{
    if (column.Kind == TDuhlaCellKind::LineNumber) {
        auto* number = new TBlankLabel;
        number->Font().SetHeight(-9);
        // Sample text to measure by: auto-sizing fits the label to three digits, and turning it
        // off again keeps that width for the real number. With a cell at 100 and a label 15 wide,
        // the label starts at 80 and ends 5 before the cell.
        number->SetCaption(QStringLiteral("888"));
        number->SetAutoSize(true);
        number->SetAutoSize(false);
        number->SetAlignment(TAlignment::taRightJustify);
        number->SetBounds(place.Left - NumberDistance - number->Width(), place.Top + (place.Height - number->Height()) / 2,
                          number->Width(), number->Height());
        Adopt(number, line, column.Control);
        return number;
    }
    TBlankItem* field = MakeField(column, line);
    Adopt(field, line, column.Control);
    const int top = place.Top + (place.Height - FieldHeight) / 2;
    if (column.Kind == TDuhlaCellKind::Mark || column.Kind == TDuhlaCellKind::KindMark) {
        field->SetBounds(place.Left + (place.Width - MarkSize) / 2, place.Top + (place.Height - MarkSize) / 2, MarkSize,
                         MarkSize);
        cell.SetFocusControl(field);
        return field;
    }
    auto* edit = static_cast<TBlankCustomEdit*>(field);
    // Without extras the field is centred: in a cell 80 wide with an inset of 8 it is 72 wide and
    // starts 4 from the edge.
    int width = place.Width - FWidthInset;
    int left = place.Left + (place.Width - width) / 2;
    // The button stands to the right of the cell, outside its rectangle, so the layout has to
    // leave room there.
    const auto flashButton = [&]() {
        auto* button = new TBlankFlashButton;
        Adopt(button, line, column.Control + QStringLiteral("Button"));
        button->SetBounds(place.Left + place.Width + FlashButtonDistance, top, FlashButtonWidth, FieldHeight);
        return button;
    };
    switch (column.Extra) {
    case TDuhlaCellExtra::Padlock: {
        auto* padlock = new TBlankLockingIndicator;
        Adopt(padlock, line, column.Control + QStringLiteral("Lock"));
        const QSize size = TBlankLockingIndicator::GlyphSize;
        padlock->SetBounds(place.Left + 2, place.Top + (place.Height - size.height()) / 2, size.width(), size.height());
        // The symbol takes its width and a gap of 2 on either side; the field fills the rest up to
        // the cell's right edge.
        left = padlock->Left() + size.width() + 2;
        width = place.Width - size.width() - 4;
        edit->SetLockingIndicator(padlock);
        break;
    }
    case TDuhlaCellExtra::Breakdown: {
        auto* symbol = new TDuhlaBreakdownSymbol;
        Adopt(symbol, line, column.Control + QStringLiteral("Symbol"));
        symbol->SetPicture(BreakdownPicture);
        symbol->SetBounds(place.Left + 2, place.Top + (place.Height - SymbolSize) / 2, SymbolSize, SymbolSize);
        symbol->SetFocusControl(edit);
        symbol->OnClick = OnBreakdownClick;
        // In a cell 80 wide the field starts at 15 and is 65 wide, the inset playing no part.
        left = symbol->Left() + SymbolSize + 2;
        width = place.Width - SymbolSize - 4;
        edit->SetMenu(BreakdownMenu);
        edit->SetMenuButton(flashButton());
        break;
    }
    case TDuhlaCellExtra::DropButton:
        width = CodeWidth;
        // In a cell 80 wide this gives 12 - 5 = 7 from the left edge, the half being cut to a
        // whole number.
        left = place.Left + (place.Width - width) / 2 - CodeShift;
        // The cast relies on DropButton being used only with columns of the kind Code, for which
        // MakeField creates a dictionary combo.
        static_cast<TBlankKeyValueCombo*>(edit)->SetDropButton(flashButton());
        break;
    case TDuhlaCellExtra::None:
        break;
    }
    edit->SetBounds(left, top, width, FieldHeight);
    cell.SetFocusControl(edit);
    return edit;
}
