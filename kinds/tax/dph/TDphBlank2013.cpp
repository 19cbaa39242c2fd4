/*
 * Gives the 2013 and 2015 pages their header table, their computation and the checks after
 * verification, which the 2015 page extends with the DIČ.
 */
#include "kinds/tax/dph/TDphBlank2013.h"

#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "kinds/tax/dph/DphHeaderTable.h"

TDphBlank2013::TDphBlank2013()
    : TDphBlank2013(PureClassOf<TDphBlank2013>(), DphHeaderTable2013(), TDphComputing::ZerosAreDefault)
{
}

// The computing mode is a parameter because derived pages differ in it: TDphBlank2011 passes None.
TDphBlank2013::TDphBlank2013(const TPureObjectClass* pageClass, const TTaxHeaderTable& header,
                             TDphComputing computing)
    : TDphBlank(pageClass, header, computing)
{
}

void TDphBlank2013::AfterVerifyData(TBlankReportList& reports)
{
    Rules().CheckMonthOrQuarter(reports);
    CheckNoDataForPage2(reports, QStringLiteral("Položka %s musí být prázdná nebo nulová, pokud je zaškrtnuto, že "
                                                "neexistují údaje pro 2. stranu formuláře."));
    Rules().CheckSigningCode(reports);
}

TDphBlank2015::TDphBlank2015()
    : TDphBlank2013(PureClassOf<TDphBlank2015>(), DphHeaderTable2015(), TDphComputing::ZerosAreDefault)
{
    Rules()
        .Field<TBlankValidatedEdit>(QStringLiteral("edtDic"))
        .SetValidator(new TEuroVatIdValidator(QStringLiteral("CZ"), &Box()));
}

// Adds its check and then runs those of 2013, so a finding on the DIČ variant is reported ahead of
// theirs.
void TDphBlank2015::AfterVerifyData(TBlankReportList& reports)
{
    Rules().CheckDicVariant(reports);
    TDphBlank2013::AfterVerifyData(reports);
}
