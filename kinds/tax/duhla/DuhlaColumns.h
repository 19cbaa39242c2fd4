#pragma once

#include <QList>
#include <QString>

// What a cell of a participant or breakdown line holds.
enum class TDuhlaCellKind : std::uint8_t {
    LineNumber, // the participant's number, drawn left of the table
    Name, // letters, blanks and separators
    Digits,
    Amount, // a whole number of crowns, at least 0
    Code, // a code of the tax dictionary, chosen by its key
    Mark, // "A" ticked, "N" unticked
    KindMark, // one of the marks of a section, each writing its own letter
};

// What a cell adds to its field.
enum class TDuhlaCellExtra : std::uint8_t {
    None,
    Padlock, // the padlock of a computed field at the cell's left edge
    Breakdown, // the breakdown symbol at the left edge, the menu's flash button right of the cell
    DropButton, // the code list's flash button right of the cell
};

// One column of a line table: its cell and the field the cell holds.
struct TDuhlaColumn
{
    int Cell = 0;
    TDuhlaCellKind Kind = TDuhlaCellKind::Name;
    QString Control = {};
    // Below the line's element.
    QString Path = {};
    QString Label = {};
    bool Mandatory = true;
    int MaxLength = 0;
    // The computed field's lock mark below the line's element; empty: not computed.
    QString LockPath = {};
    TDuhlaCellExtra Extra = TDuhlaCellExtra::None;
    // The tick of a KindMark, or the code list of a Code.
    QString Data = {};
};

// The participant columns of each period's page and the breakdown's columns.
const QList<TDuhlaColumn>& DuhlaReportColumns2013();
const QList<TDuhlaColumn>& DuhlaReportColumns2014();
const QList<TDuhlaColumn>& DuhlaDetailColumns();
