/*
 * Ties the monthly table named "tblObdobi" to the inherited cell building and hands the same name
 * to the inherited code through RozpisName, so both strings must change together. The check puts
 * its error about the replaced form ahead of the inherited filling rules.
 */
#include "kinds/social/nempri/TNempriBlank2015.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/tables/TBlankDynamicTable.h"

void TNempriBlank2015::AddHandlers(TBlankHandlers& handlers)
{
    TNempriBlank2016::AddHandlers(handlers);
    handlers.Add(
        "tblObdobiBuildCell",
        TBuildCellEvent([this](TBlankDynamicTable* table, TBlankTableRow*, TBlankTableCell* cell, TBlankTableLine* line,
                               const TPlace& place) { BuildRozpisCell(*table, *cell, *line, place); }));
}

QString TNempriBlank2015::RozpisName() const
{
    return QStringLiteral("tblObdobi");
}

void TNempriBlank2015::BeforeVerifyData(TBlankReportList& reports)
{
    reports.AddError(QStringLiteral("Tento formulář již nelze podávat, byl nahrazen novým vzorem. Aktualizujte účetní "
                                    "systém ve kterém formulář připravujete."),
                     nullptr);
    TNempriBlank2016::BeforeVerifyData(reports);
}
