/*
 * Adds the form's tables to the shared page and passes the edit mode on to them.
 */
#include "kinds/social/onz/TOnzBlank2024.h"

#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/onz/TOnzFormTables.h"

TOnzBlank2024::TOnzBlank2024()
{
    SetUpPage(OnzTemplate2024, QStringLiteral("TOnzPensionPeriodsFrame"));
}

// Leaves FTables null; the derived constructor must call SetUpPage before the tables are used.
TOnzBlank2024::TOnzBlank2024(TDerivedPeriod) {}

void TOnzBlank2024::SetUpPage(const QString& templateName, const QString& periodsLayout)
{
    SetUpControls();
    FTables = std::make_unique<TOnzFormTables>(*this, templateName, periodsLayout);
}

TOnzBlank2024::~TOnzBlank2024() = default;

std::span<const TOnzCheck> TOnzBlank2024::Checks() const
{
    return OnzChecks2024();
}

void TOnzBlank2024::AddHandlers(TBlankHandlers& handlers)
{
    TOnzBlank::AddHandlers(handlers);
    // Passes the pointer itself, not the tables, which exist only once SetUpPage has made them.
    TOnzFormTables::AddHandlers(handlers, FTables);
}

void TOnzBlank2024::SetEditMode(bool editMode)
{
    TOnzBlank::SetEditMode(editMode);
    FTables->SetEditMode(editMode);
}
