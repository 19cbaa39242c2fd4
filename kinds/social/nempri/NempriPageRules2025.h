#pragma once

#include "kinds/social/nempri/NempriFrontRules2025.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <utility>

// What a second page of the notice of 2025 shows when its rules run, by
// control name.
struct TNempriPageValues
{
    QSet<QString> Checked;
    // Fields with a text.
    QSet<QString> Filled;
    // Combo boxes filled with a key their code list accepts, and the key.
    QHash<QString, QString> ValidKeys;
    // The remarks as the memo keeps them: lines joined by "\n".
    QString Remarks;

    bool IsChecked(const char* mark) const { return Checked.contains(QLatin1String(mark)); }
    bool IsFilled(const char* field) const { return Filled.contains(QLatin1String(field)); }
};

// A warning on a control, a section or a table's line ("<table>:<index>").
struct TNempriWarning
{
    QString Target;
    QString Text;
};

// What the rules set before the field checks, by control name, in the order
// the rules ran: a later filling of a control replaces an earlier one.
struct TNempriPageRules
{
    QList<std::pair<QString, TNempriFilling>> Fillings;
    QList<std::pair<QString, QString>> EmptyErrors;
    QList<TNempriWarning> Warnings;

    void Fill(std::initializer_list<const char*> controls, const TNempriFilling& filling);
    // The last filling set for the control; nil for none.
    const TNempriFilling* FillingOf(const QString& control) const;
};

// C1: the kind of pension follows whether the employee draws one.
void NempriPensionRule2025(const TNempriPageValues& values, TNempriPageRules& rules);
// C2: the holidays are answered by students only.
void NempriStudentRule2025(const TNempriPageValues& values, TNempriPageRules& rules);
// C3: the dates of unpaid leave follow its mark.
void NempriUnpaidLeaveRule2025(const TNempriPageValues& values, TNempriPageRules& rules);
// C4: the previous child's birth date follows "Nastupuje PPM".
void NempriPpmChildRule2025(const TNempriPageValues& values, TNempriPageRules& rules);
// C5: the date of the transfer follows its mark.
void NempriTransferRule2025(const TNempriPageValues& values, TNempriPageRules& rules);

// Whether a way of payment is marked.
bool NempriPaymentMarked2025(const TNempriPageValues& values);
// P1 to P3: the Czech account, the foreign account and the address follow
// the way of payment when the rules apply; otherwise every field of the
// block is optional.
void NempriPaymentRules2025(const TNempriPageValues& values, bool apply, TNempriPageRules& rules);
// R1: the remarks hold at most 200 characters, a line break counting as the
// two characters CR LF of the sent text.
void NempriRemarksRule2025(const TNempriPageValues& values, TNempriPageRules& rules);
int NempriRemarksLength2025(const QString& remarks);

// O1: whether all planned shifts were worked is asked once shifts were planned.
void NempriPlannedShiftsRule2025(const TNempriPageValues& values, TNempriPageRules& rules);
// The children of a maternity claim: a reason of care needs a child, and
// every child needs its birth number or birth date. lines: for each line
// whether one of the two is filled.
void NempriChildrenRule2025(const TNempriPageValues& values, const QList<bool>& identifiedLines,
                            TNempriPageRules& rules);
