/*
 * Narrows the header page of 2022 to the year 2021 with its own table, layout, checks and
 * messages. The protected constructor lets an older period pass its own table and layout through.
 */
#include "kinds/tax/silda/TSildaHeaderBlank2021.h"

#include "kinds/tax/common/TTaxHeaderRules.h"
#include "kinds/tax/silda/SildaHeaderTable.h"

TSildaHeaderBlank2021::TSildaHeaderBlank2021()
    : TSildaHeaderBlank2021(SildaHeaderTable2021(), QStringLiteral("TSildaHeaderBlank2021"))
{
}

TSildaHeaderBlank2021::TSildaHeaderBlank2021(const TTaxHeaderTable& table, QString layoutName)
    : TSildaHeaderBlank2022(table, std::move(layoutName))
{
}

void TSildaHeaderBlank2021::PageAfterVerifyData(TBlankReportList& reports)
{
    Rules().CheckDicVariant(reports);
    Rules().CheckSigningCode(reports);
    CheckDataBoxId(reports);
}

QString TSildaHeaderBlank2021::YearWarning(int year) const
{
    // An empty string means the year fits; any other text is the warning.
    if (year == 2021)
        return {};
    return QStringLiteral("Tento formulář lze použít pouze pro období za rok 2021 (pro jiné období zvolte odpovídající "
                          "formulář).");
}

QString TSildaHeaderBlank2021::FactDateMessage() const
{
    // The text is returned with %1 still in it, as the place for the chosen type of return.
    return QStringLiteral("Pro zvolený typ přiznání \"%1\" musí být vyplněno datum.");
}
