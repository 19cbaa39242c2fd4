#include "kinds/tax/dph/TDphBlank2005.h"

#include "kinds/tax/dph/DphHeaderTable.h"

TDphBlank2005::TDphBlank2005() : TDphBlank(PureClassOf<TDphBlank2005>(), DphHeaderTable2005(), TDphComputing::None)
{
}

void TDphBlank2005::AfterVerifyData(TBlankReportList& reports)
{
    // Section VII, the calculated tax, is not searched, nor the rows of
    // section V that settle the deduction of earlier periods.
    static const QStringList sections{QStringLiteral("SectionII"), QStringLiteral("SectionIII"),
                                      QStringLiteral("SectionIV"), QStringLiteral("SectionV"),
                                      QStringLiteral("SectionVI"), QStringLiteral("SectionVIII")};
    static const QStringList settlement{QStringLiteral("edtKoefP20Vypor"), QStringLiteral("edtVyporOdp"),
                                        QStringLiteral("edtUpravOdp"), QStringLiteral("edtVyrovOdp")};
    CheckNoData(reports, sections,
                QStringLiteral("Pokud je zaškrtnuto, že nevznikla daňová povinnost, musí byt položka %s prázdná nebo "
                               "nulová."),
                settlement, true);
}
