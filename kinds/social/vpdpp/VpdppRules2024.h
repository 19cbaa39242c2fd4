#pragma once

#include "formengine/TBlankCustomEdit.h"

#include <QString>

// The action of a form: the value of "vykazPrijmu/akce"; none when no mark
// of the section is checked.
enum class TVpdppAkce : std::uint8_t { None, VykazPrijmu, Nastup, Skonceni, Oprava, Storno };

// The citizenship as its field holds it.
enum class TVpdppCitizenship : std::uint8_t { Empty, Czech, Other, Invalid };

// What the page shows of a form when its filling rules run.
struct TVpdppState
{
    TVpdppAkce Akce = TVpdppAkce::None;
    bool RodneCisloEmpty = true;
    TVpdppCitizenship Citizenship = TVpdppCitizenship::Empty;
    bool PrijemPoSkonceniA = false;
    // Either mark of "Příjem po skončení zaměstnání" checked.
    bool PrijemPoSkonceniFilled = false;
};

// A field's filling; the message replaces the field's standard one ("%s"
// stands for its friendly name).
struct TVpdppFilling
{
    TFillingMode Mode = TFillingMode::fmOptionally;
    QString Message;
};

struct TVpdppRules
{
    TVpdppFilling RodneCislo;
    // The birth date, place of birth, sex and birth surname.
    TVpdppFilling BirthDetails;
    TVpdppFilling ZamestnaniDo;
    TVpdppFilling PrijmyZuctovane;
    // The warning at the section "Příjem po skončení zaměstnání"; empty for
    // none ("%s" stands for the section's friendly name).
    QString PrijemPoSkonceniWarning;
};

// The filling rules of a form; prijemPoSkonceniA is the friendly name of the
// mark "Příjem po skončení zaměstnání - Ano" that a message names.
TVpdppRules VpdppRules2024(const TVpdppState& state, const QString& prijemPoSkonceniA);
