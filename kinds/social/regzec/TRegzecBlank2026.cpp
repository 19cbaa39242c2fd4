#include "kinds/social/regzec/TRegzecBlank2026.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/MsXml.h"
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
// follows the template's order. The skeleton has no lines and no
// attachments: the form's own are taken out first and go back after it.
void TRegzecBlank2026::BeforePlaceData(const TXmlNode& form, bool& process)
{
    TXmlNode element = form;
    const QList<TXmlNode> periods = element.SelectNodes(QStringLiteral("unemplcomp/pensionperiod"));
    for (const TXmlNode& period : periods)
        TXmlNode(period.ParentNode()).RemoveChild(period);
    TXmlNode attachments = element.SelectSingleNode(QStringLiteral("attachs"));
    if (attachments)
        element.RemoveChild(attachments);
    TCsszTemplateDocument::ResetFromTemplate(
        TCsszTemplateDocument::Template(RegzecTemplate2026), element,
        TInvolvedElements::WithoutAnyOfTags({QStringLiteral("item"), QStringLiteral("attachs")}).get());
    if (!periods.isEmpty()) {
        TXmlNode unemployment = XmlSelectNode(element, QStringLiteral("unemplcomp"), TXmlSelectMode::Create);
        for (const TXmlNode& period : periods)
            unemployment.AppendChild(period);
    }
    if (attachments)
        element.AppendChild(attachments);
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
