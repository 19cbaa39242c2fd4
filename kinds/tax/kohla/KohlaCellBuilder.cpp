#include "kinds/tax/kohla/KohlaCellBuilder.h"

#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "kinds/tax/kohla/KohlaColumns.h"

namespace {

constexpr int ControlHeight = 13;
constexpr int ControlMargin = 8;
// How far the drop-down list opens below its field.
constexpr int DropDistance = 4;
constexpr int DropOffset = 6;

const QString DateFormat = QStringLiteral("dd.mm.yyyy");
const QString CountryField = QStringLiteral("cbxKStat");

TBlankTextEdit* CreateText(TKohlaTextRule rule)
{
    auto* edit = new TBlankTextEdit;
    using enum TCharsGroup;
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
        break;
    }
    return edit;
}

TBlankNumberEdit* CreateNumber()
{
    auto* edit = new TBlankNumberEdit;
    edit->SetAlignment(TAlignment::taRightJustify);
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

} // namespace

void TKohlaCellBuilder::BuildNumber(TBlankTableLine& line, const TPlace& place)
{
    auto* label = new TBlankLabel;
    label->setObjectName(QStringLiteral("lblLineNumber"));
    label->SetAutoSize(false);
    label->SetAlignment(TAlignment::taCenter);
    label->SetBounds(place.Left, place.Top + (place.Height - ControlHeight) / 2, place.Width, ControlHeight);
    line.Controls.Add(label);
}

TBlankCustomEdit* TKohlaCellBuilder::Create(const TKohlaColumn& column, TBlankTableLine& line, int width,
                                            bool lastColumn)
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
        // The last column's list would leave the page: it opens leftwards,
        // its right edge on the field's.
        combo->SetDropLeft(lastColumn ? width - column.ListWidth : -DropOffset);
        return combo;
    }
    }
    throw EPureError(QStringLiteral("A column of the control statement has no control."));
}

TBlankCustomEdit& TKohlaCellBuilder::Build(const TKohlaColumn& column, TBlankTableCell& cell, TBlankTableLine& line,
                                           const TPlace& place, bool lastColumn)
{
    const int width = place.Width - ControlMargin;
    TBlankCustomEdit* edit = Create(column, line, width, lastColumn);
    edit->setObjectName(column.Field);
    edit->SetLocationName(column.Field);
    edit->SetXPath(column.Path);
    edit->SetFriendlyName(column.FriendlyName);
    if (column.Mandatory)
        edit->SetFillingMode(TFillingMode::fmMandatory);
    if (column.Centred)
        edit->SetAlignment(TAlignment::taCenter);
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    edit->SetShape(&FTable);
    edit->SetBounds(place.Left + ControlMargin / 2, place.Top + (place.Height - ControlHeight) / 2,
                    width, ControlHeight);
    cell.SetFocusControl(edit);
    line.Controls.Add(edit);
    return *edit;
}
