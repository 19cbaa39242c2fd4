/*
 * Supplies the page tests with one small, fixed set of code lists, so that their results do not
 * depend on the full lists.
 */
#include "tests/kinds/tax/duhla/DuhlaPages.h"

#include "tests/kinds/tax/TaxGolden.h"

const TXmlDictionary& DuhlaFixtureDictionary()
{
    // Built on the first call and shared by later ones, so the reference stays valid for the whole
    // run. The foreignKey ties a workplace to its office: 2108 belongs to 452, which the header
    // page's test relies on. ZastKod2010 and ZastKod2015 have the same keys but different texts
    // for 4b and 4c, and tests quote these texts in full, so a changed word here changes the
    // expected reports.
    static const TXmlDictionary dictionary =
        FixtureDictionaryOf("<Group name=\"ufo2013\"><Entry key=\"451\" value=\"Hlavní město "
                            "Prahu\"/>"
                            "<Entry key=\"452\" value=\"Středočeský kraj\"/></Group>"
                            "<Group name=\"pracUfo2013\"><Entry key=\"2001\" foreignKey=\"451\" "
                            "value=\"Prahu 1\"/>"
                            "<Entry key=\"2108\" foreignKey=\"452\" value=\"Kladně\"/></Group>"
                            "<Group name=\"MesiceRoku\"><Entry key=\"1\" value=\"leden\"/><Entry "
                            "key=\"3\" value=\"březen\"/></Group>"
                            "<Group name=\"ZastKod2010\"><Entry key=\"1\" value=\"zákonný "
                            "zástupce\"/>"
                            "<Entry key=\"4b\" value=\"fyzická osoba daňový poradce nebo advokát\"/>"
                            "<Entry key=\"4c\" value=\"právnická osoba vykonávající daňové "
                            "poradenství\"/></Group>"
                            "<Group name=\"ZastKod2015\"><Entry key=\"1\" value=\"zákonný "
                            "zástupce\"/>"
                            "<Entry key=\"4b\" value=\"daňový poradce - fyzická osoba\"/>"
                            "<Entry key=\"4c\" value=\"daňový poradce - právnická osoba\"/></Group>"
                            "<Group name=\"OznVz2014\"><Entry key=\"1\" value=\"\"/><Entry key=\"2\" "
                            "value=\"\"/></Group>");
    return dictionary;
}
