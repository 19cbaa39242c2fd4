#include "kinds/social/regzec/TRegzecBlank2026.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "foundation/object/Exception.h"
#include "kinds/social/common/TCsszTemplateDocument.h"
#include "kinds/social/regzec/RegzecKinds.h"
#include "kinds/social/regzec/RegzecPageRules.h"

namespace {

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
}

void TRegzecBlank2026::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("BlankBoxBeforePlaceData",
                 TBeforeStoreDataEvent([](QObject*, const TXmlNode& parent, bool& process, TXmlNode& node) {
                     BeforePlaceData(node ? node : parent, process);
                 }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterSaveData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { AfterVerifyData(reports); }));
}

// The controls then save into the template's elements, so that the form
// follows the template's order; the lines and the attachments stay as they
// are.
void TRegzecBlank2026::BeforePlaceData(const TXmlNode& form, bool& process)
{
    TCsszTemplateDocument::ResetFromTemplate(
        TCsszTemplateDocument::Template(RegzecTemplate2026), form,
        TInvolvedElements::WithoutAnyOfTags({QStringLiteral("item"), QStringLiteral("attachs")}).get());
    process = false;
}

void TRegzecBlank2026::AfterSaveData(const TXmlNode& form)
{
    TCsszTemplateDocument::Template(RegzecTemplate2026)
        .Prune(form, TInvolvedElements::WithoutAnyOfTags({QStringLiteral("mandatory"), QStringLiteral("item")}).get(),
               false);
}

void TRegzecBlank2026::AfterVerifyData(TBlankReportList& reports)
{
    CheckRegzecRequirements(&Box(), RegzecRequirements2026(), reports);
    CheckRegzecAddressGroups(&Box(), RegzecAddressGroups2026(), reports);
}
