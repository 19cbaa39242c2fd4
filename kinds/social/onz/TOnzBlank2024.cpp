#include "kinds/social/onz/TOnzBlank2024.h"

#include "filing/cssz/TXmlTemplate.h"
#include "formengine/layout/TBlankHandlers.h"
#include "kinds/social/onz/TOnzDocument2024.h"

TOnzBlank2024::TOnzBlank2024()
{
    SetUpControls();
}

std::span<const TOnzCheck> TOnzBlank2024::Checks() const
{
    return OnzChecks2024();
}

void TOnzBlank2024::AddHandlers(TBlankHandlers& handlers)
{
    TOnzBlank::AddHandlers(handlers);
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     PruneForm(node ? node : parent);
                 }));
}

void TOnzBlank2024::PruneForm(const TXmlNode& form)
{
    TCsszFormsDocument::CarriedTemplate(TOnzDocument2024::TemplateName)
        .Prune(form, TInvolvedElements::WithoutAnyOfTags({QStringLiteral("mandatory"), QStringLiteral("item")}).get(),
               false);
}
