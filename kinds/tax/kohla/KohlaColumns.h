#pragma once

#include "kinds/tax/kohla/KohlaSections.h"

#include <QList>
#include <QString>
#include <cstdint>

// The control a column of a section page edits its value with.
enum class TKohlaCellKind : std::uint8_t { Text, VatId, Date, Number, Combo };

// What a text column accepts.
enum class TKohlaTextRule : std::uint8_t {
    // Letters, diacritics, blanks, digits and "-.,;:/\_#()+*"; at most 60.
    DocumentNumber,
    // Every character group and a few signs; at most 57; first letter upper case.
    Name,
    // Letters, diacritics, blanks, digits and separators; at most 100; first
    // letter upper case.
    Address,
};

// One column of a section page after the line number: its field, control,
// path below the line's record, friendly name, width in the layout (0: the
// rest of the table) and settings. The cell builder reads nothing else.
struct TKohlaColumn
{
    QString Field = {};
    TKohlaCellKind Kind = TKohlaCellKind::Text;
    QString Path = {};
    QString FriendlyName = {};
    int Width = 0;
    bool Mandatory = false;
    bool Centred = false;
    TKohlaTextRule Text = TKohlaTextRule::DocumentNumber;
    // A VAT ID's country: a fixed code, or empty for the line's "cbxKStat".
    QString VatCountry = {};
    // A combo's code list of the tax dictionary, its drop-down width, and
    // whether the list shows the value before the key.
    QString CodeList = {};
    int ListWidth = 0;
    bool ValueFirst = false;
};

// The columns of a section in the order of its table.
const QList<TKohlaColumn>& KohlaColumns(TKohlaSection section);

// The six amount columns of A2, A4, B1 and B2: base and tax of rates 1 to 3.
const QStringList& KohlaAmountFields();
