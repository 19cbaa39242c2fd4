/*
 * Turns a column description and a cell's place into the controls of one table line. Build lets
 * Create choose the control by the column's kind, applies the settings common to the kinds, places
 * the control and adds it to the line, and for a combo then adds the button that opens its list.
 * The controls collected in the line are themselves shared state: the foreign VAT number finds its
 * country among them, and BuiltCells derives from them how many cells are finished.
 */
#include "kinds/tax/kohla/KohlaCellBuilder.h"

#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "kinds/tax/kohla/KohlaColumns.h"

#include <algorithm>

namespace {

constexpr int ControlHeight = 13;
// Both sides together: a cell 84 wide gets a field 76 wide that starts 4 right of the cell's left
// edge.
constexpr int ControlMargin = 8;
// How far the drop-down list opens below its field.
constexpr int DropDistance = 4;
constexpr int DropButtonWidth = 9;

const QString DateFormat = QStringLiteral("dd.mm.yyyy");
const QString CountryField = QStringLiteral("cbxKStat");

TBlankTextEdit* CreateText(TKohlaTextRule rule)
{
    auto* edit = new TBlankTextEdit;
    using enum TCharsGroup;
    // The custom characters add to the groups enabled above them, so a character must be covered
    // by one or the other to be accepted.
    switch (rule) {
    case TKohlaTextRule::DocumentNumber:
        edit->SetEnabledCharsGroups({cgAlpha, cgDiacritic, cgSpace, cgDigits, cgCustom});
        edit->SetCustomEnabledChars(QStringLiteral("-.,;:/\\_#()+*"));
        edit->SetMaxEnabledLength(60);
        break;
    case TKohlaTextRule::Name:
        edit->SetEnabledCharsGroups({cgAlpha, cgDiacritic, cgSpace, cgDigits, cgSeparators, cgCustom});
        edit->SetCustomEnabledChars(QStringLiteral(":+\\&()[]\"'"));
        edit->SetMaxEnabledLength(57);
        edit->SetCaseSensitive(TCaseSensitive::csFirstUpper);
        break;
    case TKohlaTextRule::Address:
        edit->SetEnabledCharsGroups({cgAlpha, cgDiacritic, cgSpace, cgDigits, cgSeparators});
        edit->SetMaxEnabledLength(100);
        edit->SetCaseSensitive(TCaseSensitive::csFirstUpper);
        // An address copied from a letter keeps its lines apart.
        edit->SetPasteLineBreaks(QStringLiteral(", "));
        break;
    }
    return edit;
}

TBlankNumberEdit* CreateNumber()
{
    auto* edit = new TBlankNumberEdit;
    edit->SetAlignment(TAlignment::taRightJustify);
    // The three parts are for positive, negative and zero values. The display groups thousands and
    // the edit format does not, while stored data keeps two decimals for zero as well.
    edit->SetDisplayFormat(QStringLiteral(",0.00;,-0.00;0"));
    edit->SetEditFormat(QStringLiteral("0.00;-0.00;0"));
    edit->SetDataFormat(QStringLiteral("0.00"));
    edit->SetRealEnabled(true);
    edit->SetRoundMethod(drHalfPos);
    edit->SetRoundDigit(2);
    return edit;
}

TBlankDateTimeEdit* CreateDate()
{
    auto* edit = new TBlankDateTimeEdit;
    edit->SetDataFormats(DateFormat);
    edit->SetAlignment(TAlignment::taRightJustify);
    return edit;
}

// How far left of its cell a list that opens rightwards starts.
int DropOffset(TKohlaSection section)
{
    return section == TKohlaSection::A1 ? 5 : 6;
}

// Sections whose combos stand where a button at their right would cover the
// next column's field.
bool DropsLeftwards(TKohlaSection section)
{
    return section == TKohlaSection::A4 || section == TKohlaSection::B1 || section == TKohlaSection::B2;
}

} // namespace

// Counts on one control per cell apart from the buttons. A line with its number label, a combo and
// the combo's button holds three controls but two built cells.
int TKohlaCellBuilder::BuiltCells(const TBlankTableLine& line)
{
    const QList<TBlankItem*>& controls = line.Controls.Items();
    return static_cast<int>(std::count_if(controls.begin(), controls.end(), [](TBlankItem* control) {
        return !qobject_cast<TBlankFlashButton*>(control);
    }));
}

void TKohlaCellBuilder::BuildNumber(TBlankTableLine& line, const TPlace& place)
{
    auto* label = new TBlankLabel;
    label->setObjectName(QStringLiteral("lblLineNumber"));
    label->SetAutoSize(false);
    label->SetAlignment(TAlignment::taCenter);
    // The label takes the full cell width, without the margin the fields have. In a cell 21 high
    // it starts (21 - 13) / 2 = 4 below the top.
    label->SetBounds(place.Left, place.Top + (place.Height - ControlHeight) / 2, place.Width, ControlHeight);
    line.Controls.Add(label);
}

// Only makes the control and sets what is particular to its kind; name, path, place and membership
// of the line are given in Build. The line is needed for the VAT number alone, whose validator may
// have to ask it for a country.
TBlankCustomEdit* TKohlaCellBuilder::Create(const TKohlaColumn& column, TBlankTableLine& line)
{
    switch (column.Kind) {
    case TKohlaCellKind::Text:
        return CreateText(column.Text);
    case TKohlaCellKind::Number:
        return CreateNumber();
    case TKohlaCellKind::Date:
        return CreateDate();
    case TKohlaCellKind::VatId: {
        auto* edit = new TBlankValidatedEdit;
        auto* validator = new TEuroVatIdValidator(column.VatCountry, edit);
        if (column.VatCountry.isEmpty()) {
            // The country is the same line's code, and only a valid one.
            validator->OnGetCountry = [&line](QObject*, const TBlankCustomEdit&, QString& country) {
                // The combo is looked up on each call, so a country changed later is taken into
                // account. With an empty or invalid code the country stays as the caller passed
                // it. The line is captured by reference and must therefore outlive the validator's
                // use of this handler.
                for (TBlankItem* control : line.Controls.Items())
                    if (auto* combo = qobject_cast<TBlankDictionaryCombo*>(control);
                        combo && combo->objectName() == CountryField && combo->IsFilledAndValid())
                        country = combo->GetKey();
            };
        }
        edit->SetValidator(validator);
        return edit;
    }
    case TKohlaCellKind::Combo: {
        auto* combo = new TBlankDictionaryCombo;
        combo->SetDictionary(&FDictionary);
        combo->SetDictionaryGroup(column.CodeList);
        combo->SetTextFormats(QStringLiteral("$k|$k"));
        combo->SetHintFormats(QStringLiteral("$v|$k - ???"));
        combo->SetShowHint(true);
        combo->SetDropColumnsOrder(column.ValueFirst ? TDropColumnsOrder::coValueKey : TDropColumnsOrder::coKeyValue);
        combo->SetDropWidth(column.ListWidth);
        combo->SetDropTop(DropDistance);
        return combo;
    }
    }
    // Reached only by a kind the switch does not handle, so a new kind needs its own case above.
    throw EPureError(QStringLiteral("A column of the control statement has no control."));
}

TBlankCustomEdit& TKohlaCellBuilder::Build(const TKohlaColumn& column, TBlankTableCell& cell, TBlankTableLine& line,
                                           const TPlace& place, bool lastColumn)
{
    const int width = place.Width - ControlMargin;
    TBlankCustomEdit* edit = Create(column, line);
    edit->setObjectName(column.Field);
    edit->SetLocationName(column.Field);
    // The path is relative to the line, for example @duzp, so it has meaning only together with
    // the line's section set below.
    edit->SetXPath(column.Path);
    edit->SetFriendlyName(column.FriendlyName);
    if (column.Mandatory)
        edit->SetFillingMode(TFillingMode::fmMandatory);
    // Has to follow Create, which right-aligns numbers and dates; a centred date column overrides
    // that here.
    if (column.Centred)
        edit->SetAlignment(TAlignment::taCenter);
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    edit->SetShape(&FTable);
    edit->SetBounds(place.Left + ControlMargin / 2, place.Top + (place.Height - ControlHeight) / 2,
                    width, ControlHeight);
    cell.SetFocusControl(edit);
    line.Controls.Add(edit);
    // Comes after SetBounds because the button and the list are placed from the combo's own
    // position.
    if (column.Kind == TKohlaCellKind::Combo)
        AddDropButton(*edit, column, line, place, lastColumn);
    return *edit;
}

void TKohlaCellBuilder::AddDropButton(TBlankCustomEdit& edit, const TKohlaColumn& column, TBlankTableLine& line,
                                      const TPlace& place, bool lastColumn) const
{
    // The cast holds because Build calls this for the Combo kind only, for which Create makes a
    // TBlankDictionaryCombo.
    auto& combo = static_cast<TBlankDictionaryCombo&>(edit);
    auto* button = new TBlankFlashButton;
    button->setObjectName(column.Field + QStringLiteral("Button"));
    const int fieldLeft = combo.Left();
    // The list's place is given from the field's left edge.
    if (lastColumn || DropsLeftwards(FSection)) {
        button->SetBounds(place.Left - DropButtonWidth, combo.Top(), DropButtonWidth, ControlHeight);
        // Lines up the list's right edge with the cell's. For a cell at 700, 40 wide, the field
        // starts at 704; a list 340 wide gets 700 + 40 - 704 - 340 = -304 and so spans 400 to 740.
        combo.SetDropLeft(place.Left + place.Width - fieldLeft - column.ListWidth);
    } else {
        button->SetBounds(place.Left + place.Width, combo.Top(), DropButtonWidth, ControlHeight);
        // With an offset of 6 and a cell at 100, the field starts at 104 and the result is 100 - 6
        // - 104 = -10, which opens the list at 94.
        combo.SetDropLeft(place.Left - DropOffset(FSection) - fieldLeft);
    }
    combo.SetDropButton(button);
    // The button joins the line's controls like a field does, which is why BuiltCells has to leave
    // it out by type.
    line.Controls.Add(button);
}
