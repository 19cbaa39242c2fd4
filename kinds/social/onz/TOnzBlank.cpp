/*
 * Joins the controls of an employment notice's page to their code lists, validators and checks.
 * SetUpControls must run before the first check, as it makes the birth number validator that
 * AfterVerifyData hands to the rules. The handlers are registered by name and act around the box's
 * own check: one sets beforehand whether the birth number is required, the other runs the table of
 * checks that the derived page returns from Checks.
 */
#include "kinds/social/onz/TOnzBlank.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "foundation/object/Exception.h"

// Raises for a missing control, so a layout that lacks one of the names used here fails at once,
// not with a null pointer later.
template <class T>
T& TOnzBlank::Named(const QString& name)
{
    T* item = Box().findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The employment notice's page has no ") + name);
    return *item;
}

void TOnzBlank::SetUpControls()
{
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&CsszDictionary());
    FBirthNumber = new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box());
    Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno")).SetValidator(FBirthNumber);
    Named<TBlankValidatedEdit>(QStringLiteral("edtClientFdrPnu")).SetValidator(new TCzechPostCodeValidator(&Box()));
}

void TOnzBlank::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("BlankBoxBeforeVerifyData",
                 TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList&) { BeforeVerifyData(); }));
    handlers.Add("BlankBoxAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { AfterVerifyData(reports); }));
    handlers.Add("cbxDepDataChange", TNotifyEvent([this](QObject*) { DepDataChange(); }));
}

// The label is only derived from the combo's entry and is set anew at each change of the code.
void TOnzBlank::DepDataChange()
{
    Named<TBlankLabel>(QStringLiteral("lblDepValue"))
        .SetCaption(Named<TBlankDictionaryCombo>(QStringLiteral("cbxDep")).GetEntryValue());
}

// Set again before each check, so it follows the current citizenship: "CZ" makes the birth number
// mandatory, while another code or an empty combo makes it optional.
void TOnzBlank::BeforeVerifyData()
{
    Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno"))
        .SetFillingMode(Named<TBlankDictionaryCombo>(QStringLiteral("cbxClientStatCnt")).GetKey() == u"CZ"
                            ? TFillingMode::fmMandatory
                            : TFillingMode::fmOptionally);
}

void TOnzBlank::AfterVerifyData(TBlankReportList& reports)
{
    // The names of the action and country combos keep their defaults, "cbxAct" and
    // "cbxClientAdrCnt", so every period's layout has to use them.
    TOnzCheckPage page;
    page.Box = &Box();
    page.BirthNumber = FBirthNumber;
    RunOnzChecks(page, Checks(), reports);
}
