#pragma once

#include <QList>
#include <QStringList>
#include <span>

class QObject;
class TBlankReportList;

// One line of the registration's required fields: when the action is one of
// the line's and the kind of employment meets the line's conditions, each
// control must be filled.
struct TRegzecRequirement
{
    QList<int> Actions;
    // Only when the employment is no preparation for work (kind "10").
    bool NotPreparation = false;
    // Only when the employment is none of the groups spared most details
    // (foster parents, incomes without work, prisoners).
    bool NotExempt = false;
    // Only when the end of the employment is filled and a valid date.
    bool EndDateFilled = false;
    QStringList Controls;
};

// One address of the page: its section and its fields ("" where the address
// has none); the house number, municipality, post code and country are
// required once any of them is filled.
struct TRegzecAddressGroup
{
    QString Section;
    QString Street;
    QString Number;
    QString OrientationNumber;
    QString Municipality;
    QString PostCode;
    QString Country;
    QString RuianCode;
};

std::span<const TRegzecRequirement> RegzecRequirements2026();
std::span<const TRegzecAddressGroup> RegzecAddressGroups2026();

// The lines' warnings on the controls below the box, in the table's order;
// nothing while the action is empty, invalid or no number 0 to 15. Raises
// for a control the page lacks.
void CheckRegzecRequirements(QObject* box, std::span<const TRegzecRequirement> requirements,
                             TBlankReportList& reports);
// At most one warning per group, on its section.
void CheckRegzecAddressGroups(QObject* box, std::span<const TRegzecAddressGroup> groups, TBlankReportList& reports);
