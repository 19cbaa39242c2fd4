/*
 * Describes the columns of each section's table as data: field name, control kind, attribute path,
 * caption, width and the rules for filling in. Small functions make the columns that recur, and
 * KohlaColumns joins their results with a few written out in place into one list per section. The
 * lists are built on the first call and shared from then on. The field names tie the parts
 * together, as other code finds controls by them.
 */
#include "kinds/tax/kohla/KohlaColumns.h"

#include <QStringList>
#include <array>

namespace {

// Widths are those of the cells; the cell builder makes the field itself 8 narrower. A width of 0
// stands only on the last column of a section, so a column that has it must not be followed by
// another.
constexpr int AmountWidth = 84;
constexpr int DateWidth = 66;
constexpr int DicWidth = 70;

// The fixed country means the validator gets it directly and does not look for a country code in
// the line, unlike the column made by ForeignVatId.
TKohlaColumn Dic(const QString& field, const QString& path, const QString& name)
{
    return {.Field = field, .Kind = TKohlaCellKind::VatId, .Path = path, .FriendlyName = name, .Width = DicWidth, .Mandatory = true,
            .Centred = true, .VatCountry = QStringLiteral("CZ")};
}

// The field and path are the same in each section that has the column; only the width and the duty
// to fill it in differ. The text rule is not set here and stays at the structure's default,
// whereas the name and address columns name theirs.
TKohlaColumn DocumentNumber(int width, bool mandatory)
{
    return {.Field = QStringLiteral("edtCEvidDD"), .Kind = TKohlaCellKind::Text, .Path = QStringLiteral("@c_evid_dd"),
            .FriendlyName = QStringLiteral("Evidenční číslo daňového dokladu"), .Width = width,
            .Mandatory = mandatory};
}

// Dates are mandatory and not centred unless the caller says otherwise, which only the date of
// birth does.
TKohlaColumn DateColumn(const QString& field, const QString& path, const QString& name, bool mandatory = true,
                  bool centred = false)
{
    return {.Field = field, .Kind = TKohlaCellKind::Date, .Path = path, .FriendlyName = name, .Width = DateWidth,
            .Mandatory = mandatory, .Centred = centred};
}

TKohlaColumn Duzp()
{
    return DateColumn(QStringLiteral("edtDUZP"), QStringLiteral("@duzp"),
                QStringLiteral("Datum uskutečnění zdanitelného plnění"));
}

TKohlaColumn Dppd()
{
    return DateColumn(QStringLiteral("edtDPPD"), QStringLiteral("@dppd"), QStringLiteral("Datum povinnosti přiznat daň"));
}

// Centres the code in its cell in every case. The width is the cell's, while listWidth is that of
// the opened list and is usually far larger, as 35 against 270 for the supply regime code.
TKohlaColumn ComboColumn(const QString& field, const QString& path, const QString& name, int width,
                   const QString& codeList, int listWidth, bool valueFirst, bool mandatory)
{
    return {.Field = field, .Kind = TKohlaCellKind::Combo, .Path = path, .FriendlyName = name, .Width = width,
            .Mandatory = mandatory, .Centred = true, .CodeList = codeList, .ListWidth = listWidth,
            .ValueFirst = valueFirst};
}

// Its width of 0 ties it to the end of a section, where both sections using it have it.
TKohlaColumn SubjectOfSupply()
{
    return ComboColumn(QStringLiteral("cbxKodPredPl"), QStringLiteral("@kod_pred_pl"), QStringLiteral("Kód předmětu plnění"),
                 0, QStringLiteral("KohlaKodPredmetuPlneni2016"), 340, true, true);
}

// The cell builder looks for the field name cbxKStat when it checks a foreign VAT number. Renaming
// it here alone would leave that check without a country. The code is optional, and so is the VAT
// number beside it.
TKohlaColumn Country()
{
    return ComboColumn(QStringLiteral("cbxKStat"), QStringLiteral("@k_stat"), QStringLiteral("Kód státu"), 23,
                 QStringLiteral("zemeEU2009"), 150, false, false);
}

// VatCountry is left empty on purpose of the lookup: the builder then takes the country from the
// code chosen in the same line. A section using this column therefore needs the Country column as
// well.
TKohlaColumn ForeignVatId(const QString& field, const QString& path)
{
    return {.Field = field, .Kind = TKohlaCellKind::VatId, .Path = path, .FriendlyName = QStringLiteral("VAT ID"), .Width = 83};
}

// Also has width 0 and closes the two sections that use it.
TKohlaColumn BadDebt()
{
    return ComboColumn(QStringLiteral("cbxZdph44"), QStringLiteral("@zdph_44"),
                 QStringLiteral("Opravy u nedobytné pohledávky"), 0, QStringLiteral("KohlaZdph2019"), 320, true, true);
}

// The six amounts; numbered names ("Základ daně 1") unless single.
QList<TKohlaColumn> Amounts(int rates, int lastWidth)
{
    // Three rates give six columns in the order base 1, tax 1, base 2, tax 2, base 3, tax 3. One
    // rate gives just the base, captioned without a number although its field is still
    // edtZaklDane1; there is then no tax column and lastWidth has no effect.
    QList<TKohlaColumn> columns;
    for (int rate = 1; rate <= rates; ++rate) {
        const QString number = rates > 1 ? QStringLiteral(" %1").arg(rate) : QString();
        const bool last = rate == rates;
        // A lone base must be filled in. With several rates no single amount is mandatory, because
        // a line may use only some of them.
        columns << TKohlaColumn{.Field = QStringLiteral("edtZaklDane%1").arg(rate), .Kind = TKohlaCellKind::Number,
                                .Path = QStringLiteral("@zakl_dane%1").arg(rate),
                                .FriendlyName = QStringLiteral("Základ daně") + number, .Width = AmountWidth,
                                .Mandatory = rates == 1};
        // Only the tax of the last rate takes lastWidth, so that a section ending with the amounts
        // can pass 0 for it.
        if (rates > 1)
            columns << TKohlaColumn{.Field = QStringLiteral("edtDan%1").arg(rate), .Kind = TKohlaCellKind::Number,
                                    .Path = QStringLiteral("@dan%1").arg(rate),
                                    .FriendlyName = QStringLiteral("Daň") + number,
                                    .Width = last ? lastWidth : AmountWidth};
    }
    return columns;
}

} // namespace

const QList<TKohlaColumn>& KohlaColumns(TKohlaSection section)
{
    // The position in the array is the section's numeric value, so the lists must stand in the
    // order of the enumeration. A section added to the count without a list here would get an
    // empty one, with no complaint from the compiler. Within a list the order is that of the
    // columns. The returned reference stays valid, as the array is never rebuilt.
    static const std::array<QList<TKohlaColumn>, KohlaSectionCount> columns{{
        QList<TKohlaColumn>{Dic(QStringLiteral("edtDicOdb"), QStringLiteral("@dic_odb"), QStringLiteral("DIČ odběratele")),
                            DocumentNumber(300, true), Duzp()}
            + Amounts(1, AmountWidth) + QList<TKohlaColumn>{SubjectOfSupply()},
        QList<TKohlaColumn>{Country(), ForeignVatId(QStringLiteral("edtVatIdDod"), QStringLiteral("@vatid_dod")),
                            DocumentNumber(322, false), Dppd()}
            + Amounts(3, 0),
        QList<TKohlaColumn>{
            Country(),
            ForeignVatId(QStringLiteral("edtVatIdOdb"), QStringLiteral("@vatid_odb")),
            {.Field = QStringLiteral("edtJmPrijmObch"), .Kind = TKohlaCellKind::Text, .Path = QStringLiteral("@jm_prijm_obch"),
             .FriendlyName = QStringLiteral("Jméno a příjmení / Obchodní jméno"), .Width = 189,
             .Text = TKohlaTextRule::Name},
            DateColumn(QStringLiteral("edtDNarozeni"), QStringLiteral("@d_narozeni"), QStringLiteral("Datum narození"), false,
                 true),
            {.Field = QStringLiteral("edtMPobytuSidlo"), .Kind = TKohlaCellKind::Text, .Path = QStringLiteral("@m_pobytu_sidlo"),
             .FriendlyName = QStringLiteral("Místo pobytu / Sídlo"), .Width = 330, .Text = TKohlaTextRule::Address},
            DocumentNumber(160, true),
            DateColumn(QStringLiteral("edtDup"), QStringLiteral("@dup"), QStringLiteral("Datum uskutečnění osvobozeného plnění")),
            {.Field = QStringLiteral("edtOsvPlneni"), .Kind = TKohlaCellKind::Number, .Path = QStringLiteral("@osv_plneni"),
             .FriendlyName = QStringLiteral("Hodnota osvobozeného plnění"), .Width = 0, .Mandatory = true},
        },
        QList<TKohlaColumn>{Dic(QStringLiteral("edtDicOdb"), QStringLiteral("@dic_odb"), QStringLiteral("DIČ odběratele")),
                            DocumentNumber(280, true), Dppd()}
            + Amounts(3, AmountWidth)
            + QList<TKohlaColumn>{ComboColumn(QStringLiteral("cbxKodRezimPl"), QStringLiteral("@kod_rezim_pl"),
                                        QStringLiteral("Kód režimu plnění"), 35,
                                        QStringLiteral("KohlaKodRezimuPlneni2016"), 270, true, true),
                                  BadDebt()},
        QList<TKohlaColumn>{Dic(QStringLiteral("edtDicDod"), QStringLiteral("@dic_dod"), QStringLiteral("DIČ dodavatele")),
                            DocumentNumber(311, true), Duzp()}
            + Amounts(3, AmountWidth) + QList<TKohlaColumn>{SubjectOfSupply()},
        QList<TKohlaColumn>{Dic(QStringLiteral("edtDicDod"), QStringLiteral("@dic_dod"), QStringLiteral("DIČ dodavatele")),
                            DocumentNumber(280, true), Dppd()}
            + Amounts(3, AmountWidth)
            + QList<TKohlaColumn>{ComboColumn(QStringLiteral("cbPomerl"), QStringLiteral("@pomer"),
                                        QStringLiteral("Použit poměr"), 35, QStringLiteral("AnoNe"), 60, true, true),
                                  BadDebt()},
    }};
    return columns[static_cast<std::size_t>(section)];
}

const QStringList& KohlaAmountFields()
{
    // These names must match those Amounts generates, in the same order of base and tax for each
    // rate. Not every section has them all: the one with a single rate has only the first, and the
    // one with the exempt supply's value has none.
    static const QStringList fields{QStringLiteral("edtZaklDane1"), QStringLiteral("edtDan1"),
                                    QStringLiteral("edtZaklDane2"), QStringLiteral("edtDan2"),
                                    QStringLiteral("edtZaklDane3"), QStringLiteral("edtDan3")};
    return fields;
}
