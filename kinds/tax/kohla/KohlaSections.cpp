/*
 * Holds the fixed description of the six line sections and of the record order, and finds page
 * classes by name. The document builds its table managers from the section rows and walks them
 * whenever it lists, renumbers or relocates lines. Page classes are named by text here, so a
 * section can be described before its page class is registered.
 */
#include "kinds/tax/kohla/KohlaSections.h"

#include "formengine/BlankPageClasses.h"

#include <map>
#include <memory>

namespace {

const QString DicOdb = QStringLiteral("dic_odb");
const QString DicDod = QStringLiteral("dic_dod");

} // namespace

const std::array<TKohlaSectionRow, KohlaSectionCount>& KohlaSections()
{
    // The rows must stand in the order of TKohlaSection, because KohlaSectionRow uses the enum
    // value as the index. The keys of B1 and B2 include the supplier's DIČ, so one document number
    // used by two suppliers gives two different keys. The keys of A1 and A4 leave the counterparty
    // out, so there the same number and codes give the same key whoever the customer is.
    static const std::array<TKohlaSectionRow, KohlaSectionCount> sections{{
        {TKohlaSection::A1, QStringLiteral("VetaA1"), QStringLiteral("Oddíl A1"), 45,
         QStringLiteral("TKohlaOddilA1Blank2016"), DicOdb, QStringLiteral("edtDicOdb"),
         {QStringLiteral("c_evid_dd"), QStringLiteral("kod_pred_pl")},
         QStringLiteral("Evidenční číslo daňového dokladu a Kód předmětu plnění"), true, QString()},
        {TKohlaSection::A2, QStringLiteral("VetaA2"), QStringLiteral("Oddíl A2"), 30,
         QStringLiteral("TKohlaOddilA2Blank2016"), QString(), QString(), {}, QString(), false, QString()},
        {TKohlaSection::A3, QStringLiteral("VetaA3"), QStringLiteral("Oddíl A3"), 30,
         QStringLiteral("TKohlaOddilA3Blank2016"), QString(), QString(), {}, QString(), false, QString()},
        {TKohlaSection::A4, QStringLiteral("VetaA4"), QStringLiteral("Oddíl A4"), 30,
         QStringLiteral("TKohlaOddilA4Blank2016"), DicOdb, QStringLiteral("edtDicOdb"),
         {QStringLiteral("c_evid_dd"), QStringLiteral("dppd"), QStringLiteral("kod_rezim_pl")},
         QStringLiteral("Evidenční číslo daňového dokladu, Datum povinosti přiznat daň a Kód režimu plnění"), true,
         QString()},
        {TKohlaSection::B1, QStringLiteral("VetaB1"), QStringLiteral("Oddíl B1"), 30,
         QStringLiteral("TKohlaOddilB1Blank2016"), DicDod, QStringLiteral("edtDicDod"),
         {DicDod, QStringLiteral("c_evid_dd"), QStringLiteral("kod_pred_pl")},
         QStringLiteral("DIČ dodavatele, Evidenční číslo daňového dokladu a Kód předmětu plnění"), false, DicDod},
        {TKohlaSection::B2, QStringLiteral("VetaB2"), QStringLiteral("Oddíl B2"), 30,
         QStringLiteral("TKohlaOddilB2Blank2016"), DicDod, QStringLiteral("edtDicDod"),
         {DicDod, QStringLiteral("c_evid_dd"), QStringLiteral("dppd"), QStringLiteral("pomer")},
         QStringLiteral("DIČ dodavatele, Evidenční číslo daňového dokladu, Datum povinosti přiznat daň a Použít "
                        "poměr"),
         false, DicDod},
    }};
    return sections;
}

const TKohlaSectionRow& KohlaSectionRow(TKohlaSection section)
{
    // The index is not checked: a number cast to TKohlaSection must be 0 to 5.
    return KohlaSections()[static_cast<std::size_t>(section)];
}

const QStringList& KohlaRecordOrder()
{
    static const QStringList order{QStringLiteral("VetaD"),  QStringLiteral("VetaP"),  QStringLiteral("VetaA1"),
                                   QStringLiteral("VetaA2"), QStringLiteral("VetaA3"), QStringLiteral("VetaA4"),
                                   QStringLiteral("VetaA5"), QStringLiteral("VetaB1"), QStringLiteral("VetaB2"),
                                   QStringLiteral("VetaB3"), QStringLiteral("VetaC")};
    return order;
}

const TPureObjectClass* KohlaPageClass(const QString& name)
{
    if (const TPureObjectClass* registered = FindBlankClass(name))
        return registered;
    static std::map<QString, std::unique_ptr<TPureObjectClass>> named;
    // A new name gets an empty entry, filled just below. The map owns the classes through
    // unique_ptr and drops none, so the pointers handed out stay valid as the map grows, and a
    // repeated name gives the same pointer.
    std::unique_ptr<TPureObjectClass>& pageClass = named[name];
    if (!pageClass)
        pageClass = std::make_unique<TPureObjectClass>(name, nullptr);
    return pageClass.get();
}
