#include "kinds/social/onz/TOnzBlank2024.h"

#include "kinds/social/onz/TOnzDocument2024.h"
#include "kinds/social/onz/TOnzFormTables.h"

TOnzBlank2024::TOnzBlank2024()
{
    SetUpPage(TOnzDocument2024::TemplateName);
}

TOnzBlank2024::TOnzBlank2024(TDerivedPeriod) {}

void TOnzBlank2024::SetUpPage(const QString& templateName)
{
    SetUpControls();
    FTables = std::make_unique<TOnzFormTables>(*this, templateName);
}

TOnzBlank2024::~TOnzBlank2024() = default;

std::span<const TOnzCheck> TOnzBlank2024::Checks() const
{
    return OnzChecks2024();
}

void TOnzBlank2024::AddHandlers(TBlankHandlers& handlers)
{
    TOnzBlank::AddHandlers(handlers);
    TOnzFormTables::AddHandlers(handlers, FTables);
}

void TOnzBlank2024::SetEditMode(bool editMode)
{
    TOnzBlank::SetEditMode(editMode);
    FTables->SetEditMode(editMode);
}
