#include "kinds/tax/dph/TDphBlank2022.h"

#include "kinds/tax/dph/DphHeaderTable.h"

TDphBlank2022::TDphBlank2022() : TDphBlank2022(PureClassOf<TDphBlank2022>(), DphHeaderTable2022()) {}

TDphBlank2022::TDphBlank2022(const TPureObjectClass* pageClass, const TTaxHeaderTable& header)
    : TDphBlank2025(pageClass, header,
                    QStringLiteral("Položka %s musí být prázdná nebo nulová, pokud je zaškrtnuto, že neexistují "
                                   "údaje pro 2. stranu formuláře."))
{
}

TDphBlank2019::TDphBlank2019() : TDphBlank2019(PureClassOf<TDphBlank2019>(), DphHeaderTable2019()) {}

TDphBlank2019::TDphBlank2019(const TPureObjectClass* pageClass, const TTaxHeaderTable& header)
    : TDphBlank2022(pageClass, header)
{
}

void TDphBlank2019::AfterLoadData()
{
    // Both ways: the editor may show a return of the other kind on the same
    // page. Version 20's page serves only its own kind, which prints it.
    Item(QStringLiteral("lblDeclaration")).SetVisible(KindId() != u"MFDS_DPH_2021");
    TDphBlank2022::AfterLoadData();
}

TDphBlank2016::TDphBlank2016() : TDphBlank2019(PureClassOf<TDphBlank2016>(), DphHeaderTable2016()) {}
