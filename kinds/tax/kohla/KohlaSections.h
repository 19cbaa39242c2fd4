#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>

class TPureObjectClass;

// The six line tables of the control statement, in the order of the form.
enum class TKohlaSection : std::uint8_t { A1, A2, A3, A4, B1, B2 };

inline constexpr std::size_t KohlaSectionCount = 6;

// One line table: the record of its lines, its caption, how many lines one
// page shows and the page class that shows them. The document makes its
// table managers from these rows.
struct TKohlaSectionRow
{
    TKohlaSection Section;
    // "VetaA1"
    QString Record;
    // "Oddíl A1"
    QString Caption;
    int LinesPerPage;
    QString PageClassName;
    // The counterparty's DIČ, compared with the filer's own; empty in A2 and A3.
    QString CounterpartyColumn;
    QString CounterpartyField;
    // The columns whose trimmed values, joined by "|", make a line's key;
    // none: the section is not checked for duplicates.
    QStringList KeyColumns;
    QString KeyDescription;
    // Duplicates are looked for only when the filer is no VAT group.
    bool KeysOnlyOutsideVatGroup;
    // The supplier's DIČ, whose lines are skipped when it is a VAT group's.
    QString SupplierColumn;
};

const std::array<TKohlaSectionRow, KohlaSectionCount>& KohlaSections();
const TKohlaSectionRow& KohlaSectionRow(TKohlaSection section);

// The records below the form element, in the order a saved statement has them.
const QStringList& KohlaRecordOrder();

// The page class of a name: the registered class once its page is built,
// until then a named class that locations carry.
const TPureObjectClass* KohlaPageClass(const QString& name);
