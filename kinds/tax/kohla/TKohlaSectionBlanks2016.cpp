/*
 * Supplies what differs between the six line sections: which table of the statement holds the
 * lines, and which rules are run on them. The base page loads, saves and builds the lines and
 * calls the overrides here from its event handlers. Each GetTableManager goes through Statement(),
 * which throws when the page shows no control statement, so loading or saving without one fails
 * with an error. The verify overrides combine the base's checks, each of which walks the lines of
 * the current page, and the order of the calls is the order of the warnings.
 */
#include "kinds/tax/kohla/TKohlaSectionBlanks2016.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/tax/kohla/KohlaColumns.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"

namespace {

const QString Country = QStringLiteral("cbxKStat");
const QString Duzp = QStringLiteral("edtDUZP");
const QString Dppd = QStringLiteral("edtDPPD");
// Passed to CheckAmountPairs as the combo that decides, line by line, whether base and tax must
// come in pairs.
const QString BadDebtFlag = QStringLiteral("cbxZdph44");

// Base and tax of the three rates, paired, with or without the bad-debt flag.
void CheckAmountPairs(TKohlaTableBlank2016& page, const QString& combo, TBlankReportList& reports)
{
    for (int rate = 1; rate <= 3; ++rate)
        page.CheckAmountPair(rate, combo, reports);
}

// A4 and B2: corrections of bad debts, the amounts and the date.
void CheckCorrectionSection(TKohlaTableBlank2016& page, TBlankReportList& reports)
{
    page.CheckBadDebtFlag(reports);
    CheckAmountPairs(page, BadDebtFlag, reports);
    page.CheckLineHasAmount(KohlaAmountFields(), reports);
    page.CheckDateInPeriod(Dppd, reports);
}

} // namespace

YTableManager& TKohlaOddilA1Blank2016::GetTableManager()
{
    return Statement().TableA1();
}

// Both checks read the same date, so together they limit it to the span from 1.1.2016 to the end
// of the period.
void TKohlaOddilA1Blank2016::PageAfterVerifyData(TBlankReportList& reports)
{
    CheckDuzpFrom2016(reports);
    CheckDateInPeriod(Duzp, reports);
}

YTableManager& TKohlaOddilA2Blank2016::GetTableManager()
{
    return Statement().TableA2();
}

void TKohlaOddilA2Blank2016::PageAfterVerifyData(TBlankReportList& reports)
{
    // The country counts only when valid, the VAT ID as soon as it is filled. A badly typed VAT ID
    // thus still asks for a missing country, while an invalid country does not ask for a VAT ID.
    CheckPair(Country, true, QStringLiteral("edtVatIdDod"), false, reports);
    CheckUkCountry(Dppd, reports);
    CheckAmountPairs(*this, QString(), reports);
    CheckLineHasAmount(KohlaAmountFields(), reports);
    CheckDateInPeriod(Dppd, reports);
}

YTableManager& TKohlaOddilA3Blank2016::GetTableManager()
{
    return Statement().TableA3();
}

void TKohlaOddilA3Blank2016::PageAfterVerifyData(TBlankReportList& reports)
{
    // This section keeps its date in a field of its own, so the name is passed to both date
    // checks.
    const QString date = QStringLiteral("edtDup");
    CheckPair(Country, true, QStringLiteral("edtVatIdOdb"), false, reports);
    CheckUkCountry(date, reports);
    CheckCustomer(reports);
    CheckDateInPeriod(date, reports);
}

void TKohlaOddilA3Blank2016::CheckCustomer(TBlankReportList& reports)
{
    for (const TBlankTableLine* line : Table().Lines()) {
        // Both cells must be empty for the customer to count as having no VAT ID. If just one is
        // filled, the pair check in PageAfterVerifyData deals with the line.
        const bool noVatId = Cell(*line, Country).IsEmpty() && Cell(*line, QStringLiteral("edtVatIdOdb")).IsEmpty();
        // Either a missing name or a missing address is enough to make the customer unnamed.
        const bool unnamed = Cell(*line, QStringLiteral("edtJmPrijmObch")).IsEmpty() ||
                             Cell(*line, QStringLiteral("edtMPobytuSidlo")).IsEmpty();
        if (noVatId && unnamed)
            reports.AddWarning(QStringLiteral("Řádek musí mít vyplněnu položku VAT ID odběratele (sloupec 2) nebo "
                                              "položky pro identifikaci odběratele bez VAT ID (sloupce 3, 5 a "
                                              "případně 4)."),
                               line->Section.data());
    }
}

YTableManager& TKohlaOddilA4Blank2016::GetTableManager()
{
    return Statement().TableA4();
}

void TKohlaOddilA4Blank2016::PageAfterLoadData()
{
    // The base call fills the table and must be kept, since this override replaces the method that
    // does it. The description is set afterwards.
    TKohlaTableBlank2016::PageAfterLoadData();
    const QString start = QStringLiteral("Uskutečněná zdanitelná plnění a přijaté úplaty s povinností přiznat daň dle "
                                         "§ 108 odst. 1 písm. a) s hodnotou nad 10.000,- Kč včetně daně a všechny ");
    // Both texts share the same beginning and differ in the ending; ShowPageDescription picks one
    // by the form version.
    ShowPageDescription(start + QStringLiteral("provedené opravy podle § 44 bez ohledu na limit"),
                        start + QStringLiteral("provedené opravy v souvislosti s nedobytnými pohledávkami bez ohledu "
                                               "na limit"));
}

void TKohlaOddilA4Blank2016::PageAfterVerifyData(TBlankReportList& reports)
{
    CheckCorrectionSection(*this, reports);
}

YTableManager& TKohlaOddilB1Blank2016::GetTableManager()
{
    return Statement().TableB1();
}

void TKohlaOddilB1Blank2016::PageAfterVerifyData(TBlankReportList& reports)
{
    CheckAmountPairs(*this, QString(), reports);
    CheckLineHasAmount(KohlaAmountFields(), reports);
    // Here the amounts are checked before the date, so their warnings come first in the list.
    CheckDuzpFrom2016(reports);
    CheckDateInPeriod(Duzp, reports);
}

YTableManager& TKohlaOddilB2Blank2016::GetTableManager()
{
    return Statement().TableB2();
}

void TKohlaOddilB2Blank2016::PageAfterLoadData()
{
    // As in section A4, the base must be called to load the lines before the description is
    // chosen.
    TKohlaTableBlank2016::PageAfterLoadData();
    const QString start = QStringLiteral("Přijatá zdanitelná plnění a poskytnuté úplaty, u kterých příjemce uplatňuje "
                                         "nárok na odpočet daně dle § 73 odst. 1 písm. a) s hodnotou nad 10.000,- Kč "
                                         "včetně daně a všechny ");
    ShowPageDescription(start + QStringLiteral("přijaté opravy podle § 44 bez ohledu na limit"),
                        start + QStringLiteral("opravy odpočtu v souvislosti s nedobytnými pohledávkami bez ohledu na "
                                               "limit"));
}

void TKohlaOddilB2Blank2016::PageAfterVerifyData(TBlankReportList& reports)
{
    CheckCorrectionSection(*this, reports);
}
