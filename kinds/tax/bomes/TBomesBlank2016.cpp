/*
 * Builds the pages of the two later periods on top of the 2014 page by handing Setup other data,
 * with no checks written here. Both constructors start the base with TSetupLater, which sets
 * nothing up, and then call Setup with a header table, the signer's texts and the range of years
 * the page accepts. MakeHeaderTable makes both tables, and its flag decides whether the DIČ and
 * workplace rules are in them.
 */
#include "kinds/tax/bomes/TBomesBlank2016.h"

#include "formengine/validators/TCzechPostCodeValidator.h"

namespace {

const QString SectionMessage = QStringLiteral("Pokud je podepisující osobou fyzická osoba musí být vyplněna položka %s nebo %s.");

TTaxHeaderTable MakeHeaderTable(bool dicVariants)
{
    TTaxHeaderTable table = MakePayerHeaderTable(SectionMessage, SigningPersonTexts());
    // The two names belong to the two %s of SectionMessage, in that order, so the message and this
    // list have to change together.
    table.Sections.first().Arguments = {QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")};
    // The 2015 table ends here, with no DIČ variants and no message about a cancelled workplace.
    if (!dicVariants)
        return table;
    table.Dic = QStringLiteral("edtDic");
    // The kinds of TEuroVatIdValidator: 0 IČ, 1 birth number, 2 and 3 a
    // payer's own numbers (3 that of a payer's cash office).
    table.DicVariants = {
        {QStringLiteral("mrkTypDsF"),
         {1, 2, 3},
         QStringLiteral("%s neodpovídá druhu daňového subjektu (DIČ fyzické osoby musí být rodné číslo nebo vlastní "
                        "číslo plátce).")},
        {QStringLiteral("mrkTypDsL"),
         {3},
         QStringLiteral("%s neodpovídá druhu daňového subjektu (zadané DIČ není vlastním číslem plátcovy pokladny).")},
        {QStringLiteral("mrkTypDsP"),
         {0, 2, 4},
         QStringLiteral("%s neodpovídá druhu daňového subjektu (DIČ právnické osoby musí být IČ organizace nebo "
                        "vlastní číslo plátce).")},
    };
    table.CancelledWorkplaceMessage = QStringLiteral("Uzemní pracoviště finančního úřadu v %s bylo zrušeno, zvolte "
                                                     "pracoviště pod které daňový subjekt nově spadá");
    return table;
}

} // namespace

TBomesBlank2016::TBomesBlank2016() : TBomesBlank2014(TSetupLater{})
{
    // TBomesPageSetup holds the table by reference, so it is static and outlives each page that
    // uses it.
    static const TTaxHeaderTable header = MakeHeaderTable(true);
    Setup({header, SigningPersonTexts(),
           TBomesPeriodRules{2016, std::numeric_limits<int>::max(),
                             QStringLiteral("Tento formulář lze použít pouze pro období od roku 2016 (pro jiné období "
                                            "zvolte odpovídající formulář)."),
                             true},
           TCzechPostCodeValidator::IgnoreBlanks, true, true});
}

TBomesBlank2015::TBomesBlank2015() : TBomesBlank2014(TSetupLater{})
{
    static const TTaxHeaderTable header = MakeHeaderTable(false);
    // The members left out keep their defaults: no post code options, VAT id checks or file
    // attachments.
    Setup({header, SigningPersonTexts(),
           TBomesPeriodRules{2015, 2015,
                             QStringLiteral("Tento formulář lze použít pouze pro období roku 2015 (pro jiné období "
                                            "zvolte odpovídající formulář)."),
                             false}});
}
