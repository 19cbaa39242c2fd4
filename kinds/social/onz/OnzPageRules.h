#pragma once

#include <QString>
#include <QStringList>
#include <span>

class QObject;
class TBlankReportList;
class TCzechBirthNumberValidator;

// The cross-field checks of the employment and registration pages as one
// ordered table: each line names its rule, its controls (by name) and the
// actions it applies to, so that every period's page reads its own table
// with the same rule functions.
enum class TOnzRule : std::uint8_t {
    // Controls: the field. Warns when it is empty and the action is one of
    // the line's.
    Action,
    // Controls: A, B. Warns on A when both dates are valid and A is later.
    DateOrder,
    // Controls: the section, then street, house number, post office,
    // country, post code, municipality ("" where the group has none).
    AddressGroup,
    // Controls: the dates that must not lie before 2009.
    From2009,
    // Controls: the end, the start. Warns on the end when it is before the start.
    EndNotBeforeStart,
    // Controls: the birth number, the date of birth.
    BirthNumberDate,
    // Controls: the new variable symbol; the action that moves the employee
    // is the line's.
    NewVariableSymbol,
};

enum TOnzCheckFlag : std::uint8_t {
    ocfNone = 0,
    // Only when the permanent address's country is "CZ".
    ocfAddressInCzechia = 0x01,
    // Only when the action is valid and not 1.
    ocfNotStart = 0x02,
    // The group's post office is required.
    ocfPostOfficeRequired = 0x04,
    // The group's post office is required exactly when its country is "CZ".
    ocfPostOfficeInCzechia = 0x08,
};

struct TOnzCheck
{
    TOnzRule Rule;
    QStringList Controls;
    QList<int> Actions = {};
    std::uint8_t Flags = ocfNone;
};

// What the rules read of the page besides its controls.
struct TOnzCheckPage
{
    // The root of the page's controls.
    QObject* Box = nullptr;
    // The action combo and the permanent address's country combo.
    QString Action = QStringLiteral("cbxAct");
    QString AddressCountry = QStringLiteral("cbxClientAdrCnt");
    const TCzechBirthNumberValidator* BirthNumber = nullptr;
};

// The checks of the employment notices of 7.2024, of 4.2022 (those of 2024
// without the address groups) and of 2009 to 3.2022, in their order.
std::span<const TOnzCheck> OnzChecks2024();
std::span<const TOnzCheck> OnzChecks2022();
std::span<const TOnzCheck> OnzChecks2009();

// Runs the table's lines in order; raises for a control the page lacks.
void RunOnzChecks(const TOnzCheckPage& page, std::span<const TOnzCheck> checks, TBlankReportList& reports);
