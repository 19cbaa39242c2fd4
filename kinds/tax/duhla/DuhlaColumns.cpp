/*
 * Describes the line tables of the participants page and the breakdown page as data: for each
 * cell, the kind of control, its name, the attribute it holds, its label and its extras. The
 * participant lists of both periods come from one builder, which shifts the later cells by one and
 * switches a few properties. TDuhlaCellBuilder looks a column up by its Cell number and makes the
 * controls from it. Each list is built on its first request and then shared, so callers get a
 * reference to constant data and may keep pointers to its columns.
 */
#include "kinds/tax/duhla/DuhlaColumns.h"

namespace {

using K = TDuhlaCellKind;
using X = TDuhlaCellExtra;

// The participant's columns; the later period puts the mark of the
// assessment base between 03 and 04, has no padlock and computes column 06.
QList<TDuhlaColumn> Participant(bool later, const QString& dicLabel)
{
    // Cells 0 to 3 are the same in both periods; from the assessment base on, each moves by this
    // amount. The base is cell 4 or, in the later period, 5, and the last column is cell 10 or 11.
    // The numbers have to match the order of the cells in the layout's table row, as a column is
    // found by the index of the cell.
    const int shift = later ? 1 : 0;
    QList<TDuhlaColumn> columns{
        {.Cell = 0, .Kind = K::LineNumber, .Control = QStringLiteral("lblLineNumber")},
        {.Cell = 1,
         .Kind = K::Name,
         .Control = QStringLiteral("edtPrijmeni"),
         .Path = QStringLiteral("@prijmeni"),
         .Label = QStringLiteral("Příjmení"),
         .MaxLength = 32},
        {.Cell = 2,
         .Kind = K::Name,
         .Control = QStringLiteral("edtJmeno"),
         .Path = QStringLiteral("@jmeno"),
         .Label = QStringLiteral("Jméno"),
         .MaxLength = 20},
        {.Cell = 3,
         .Kind = K::Digits,
         .Control = QStringLiteral("edtCPopl"),
         .Path = QStringLiteral("@c_popl"),
         .Label = QStringLiteral("Číslo účastníka důchodového spoření"),
         .MaxLength = 10},
    };
    // Takes the cell 4 that the shift leaves free, so the later period's numbers run from 0 to 11
    // without a gap.
    if (later)
        columns.append({.Cell = 4,
                        .Kind = K::Code,
                        .Control = QStringLiteral("cbxOznVz"),
                        .Path = QStringLiteral("@ozn_vz"),
                        .Label = QStringLiteral("Označení vyměřovacího základu"),
                        .Extra = X::DropButton,
                        .Data = QStringLiteral("OznVz2014")});
    // LockPath and the padlock are independent: the field builder turns locking on for a LockPath
    // alone. The calculated advance therefore has its lock mark in both periods, though the symbol
    // is drawn only in the earlier one, and the withheld advance can be locked only in the later
    // period, where it gets a LockPath.
    columns.append({
        {.Cell = 4 + shift,
         .Kind = K::Amount,
         .Control = QStringLiteral("edtKcPojZaklad"),
         .Path = QStringLiteral("@kc_pojzaklad"),
         .Label = QStringLiteral("Vyměřovací základ pojistného")},
        {.Cell = 5 + shift,
         .Kind = K::Amount,
         .Control = QStringLiteral("edtKcPojZaloha"),
         .Path = QStringLiteral("@kc_pojzaloha"),
         .Label = QStringLiteral("Vypočtená záloha na pojistné připadající na poplatníka"),
         .LockPath = QStringLiteral("@meta_locked_kc_pojzaloha"),
         .Extra = later ? X::None : X::Padlock},
        {.Cell = 6 + shift,
         .Kind = K::Amount,
         .Control = QStringLiteral("edtKcSraZaloha"),
         .Path = QStringLiteral("@kc_srazaloha"),
         .Label = QStringLiteral("Sražená záloha na pojistné připadající na poplatníka"),
         .Mandatory = false,
         .LockPath = later ? QStringLiteral("@meta_locked_kc_srazaloha") : QString()},
        {.Cell = 7 + shift,
         .Kind = K::Amount,
         .Control = QStringLiteral("edtKcPojPreplCelk"),
         .Path = QStringLiteral("@kc_pojpreplcelk"),
         .Label = QStringLiteral("Vypořádaný přeplatek připadající na poplatníka"),
         .Mandatory = false,
         .Extra = X::Breakdown},
        {.Cell = 8 + shift,
         .Kind = K::Mark,
         .Control = QStringLiteral("mrkPreplTypA"),
         .Path = QStringLiteral("@prepl_typ_a"),
         .Label = QStringLiteral("Rozlišení vypořádaného přeplatku: A"),
         .Mandatory = false},
        {.Cell = 9 + shift,
         .Kind = K::Mark,
         .Control = QStringLiteral("mrkPreplTypB"),
         .Path = QStringLiteral("@prepl_typ_b"),
         .Label = QStringLiteral("Rozlišení vypořádaného přeplatku: B"),
         .Mandatory = false},
        {.Cell = 10 + shift,
         .Kind = K::Digits,
         .Control = QStringLiteral("edtPreplatekDic"),
         .Path = QStringLiteral("@preplatek_dic"),
         .Label = dicLabel,
         .Mandatory = false,
         .MaxLength = 10},
    });
    return columns;
}

} // namespace

const QList<TDuhlaColumn>& DuhlaReportColumns2013()
{
    static const QList<TDuhlaColumn> columns =
        Participant(false, QStringLiteral("DIČ plátce pojistného u kterého vznikl přeplatek"));
    return columns;
}

const QList<TDuhlaColumn>& DuhlaReportColumns2014()
{
    static const QList<TDuhlaColumn> columns = Participant(true, QStringLiteral("DIČ plátce"));
    return columns;
}

const QList<TDuhlaColumn>& DuhlaDetailColumns()
{
    // Both marks name the same attribute, @prepl_typ, and differ in the letter in Data, so a row
    // holds one kind. The participant's line instead has an attribute for each mark, prepl_typ_a
    // and prepl_typ_b.
    static const QList<TDuhlaColumn> columns{
        {.Cell = 0,
         .Kind = K::KindMark,
         .Control = QStringLiteral("mrkPreplTypA"),
         .Path = QStringLiteral("@prepl_typ"),
         .Label = QStringLiteral("Rozlišení vypořádaného přeplatku: A"),
         .Data = QStringLiteral("A")},
        {.Cell = 1,
         .Kind = K::KindMark,
         .Control = QStringLiteral("mrkPreplTypB"),
         .Path = QStringLiteral("@prepl_typ"),
         .Label = QStringLiteral("Rozlišení vypořádaného přeplatku: B"),
         .Data = QStringLiteral("B")},
        {.Cell = 2,
         .Kind = K::Amount,
         .Control = QStringLiteral("edtKcPrepl"),
         .Path = QStringLiteral("@kc_prepl"),
         .Label = QStringLiteral("Částka přeplatku")},
        {.Cell = 3,
         .Kind = K::Digits,
         .Control = QStringLiteral("edtPreplatekDic"),
         .Path = QStringLiteral("@prepl_dic"),
         .Label = QStringLiteral("DIČ plátce"),
         .Mandatory = false,
         .MaxLength = 10},
    };
    return columns;
}
