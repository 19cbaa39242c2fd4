/*
 * Sets up the registration page and adds its own checks after the standard verification. The
 * periods, attachments and their handlers belong to FTables, which the constructor creates and
 * AddHandlers and SetEditMode use, so it has to exist before either is called. The rules about
 * required fields come from the tables in RegzecPageRules.
 */
#include "kinds/social/regzec/TRegzecBlank2026.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "foundation/object/Exception.h"
#include "kinds/social/onz/TOnzFormTables.h"
#include "kinds/social/regzec/RegzecKinds.h"
#include "kinds/social/regzec/RegzecPageRules.h"

namespace {

// Raises when the page has no validated edit of this name, so a mismatch shows as soon as the page
// is built.
TBlankValidatedEdit& ValidatedEdit(QObject& box, const QString& name)
{
    auto* edit = box.findChild<TBlankValidatedEdit*>(name);
    if (!edit)
        throw EPureError(QStringLiteral("The registration page has no ") + name);
    return *edit;
}

} // namespace

TRegzecBlank2026::TRegzecBlank2026()
{
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&CsszDictionary());
    ValidatedEdit(Box(), QStringLiteral("edtClientBno"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
    ValidatedEdit(Box(), QStringLiteral("edtClientFdrPnu")).SetValidator(new TCzechPostCodeValidator(&Box()));
    FTables = std::make_unique<TOnzFormTables>(*this, RegzecTemplate2026);
}

// Defined here because the header only declares TOnzFormTables, and unique_ptr needs the complete
// type to delete it.
TRegzecBlank2026::~TRegzecBlank2026() = default;

void TRegzecBlank2026::AddHandlers(TBlankHandlers& handlers)
{
    TOnzFormTables::AddHandlers(handlers, FTables);
    handlers.Add("BlankBoxAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { AfterVerifyData(reports); }));
}

void TRegzecBlank2026::SetEditMode(bool editMode)
{
    TBlank::SetEditMode(editMode);
    FTables->SetEditMode(editMode);
}

void TRegzecBlank2026::AfterVerifyData(TBlankReportList& reports)
{
    // Missing fields are reported before incomplete addresses; the address check runs even when
    // the action is empty or invalid.
    CheckRegzecRequirements(&Box(), RegzecRequirements2026(), reports);
    CheckRegzecAddressGroups(&Box(), RegzecAddressGroups2026(), reports);
}
