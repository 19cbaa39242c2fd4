/*
 * Builds the VAT number edit of a line together with a validator that reads the line's country
 * whenever it asks for one.
 */
#include "kinds/tax/vies/TViesLinesBlank2015.h"

#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TEuroVatIdValidator.h"

TBlankCustomEdit* TViesLinesBlank2015::CreateVatId(const TBlankTableLine& line)
{
    auto* edit = new TBlankValidatedEdit;
    auto* validator = new TEuroVatIdValidator(QString(), edit);
    // The line's country decides the number's form; none leaves it unchecked.
    validator->OnGetCountry = [this, &line](QObject*, const TBlankCustomEdit&, QString& country) {
        // The lambda keeps a reference to the line, so the line must outlive the edit's validator.
        auto& combo = static_cast<TBlankKeyValueCombo&>(Cell(line, QStringLiteral("cbxKStat")));
        country = combo.IsFilledAndValid() ? combo.GetKey() : QString();
    };
    edit->SetValidator(validator);
    return edit;
}
