#pragma once

#include "filing/kinds/TKindRow.h"
#include "formengine/DecimalRounding.h"

#include <span>

class TKindFactory;
class TPureObjectClass;

// What the periods of the pension-savings advance report tell apart; the
// rest of the report is one document, its commands and one breakdown page.
struct TDuhlaPeriod
{
    QString KindId;
    int Year = 0;
    // The kind serves every year from Year on, not Year alone.
    bool OpenEnded = false;
    const TPureObjectClass* (*HeaderPage)() = nullptr;
    // The participants page of the period.
    const TPureObjectClass* (*ReportPage)() = nullptr;
    // Only the later period marks the assessment base of a participant (ozn_vz).
    bool MarksAssessmentBase = false;
    // The withheld advance follows the advance less the settled overpayment.
    bool ComputesWithheldAdvance = false;
    // How the advance of 5 % is rounded to whole crowns.
    TDecimalRoundingCtrl AdvanceRounding = drNone;
};

inline const QString Duhla2013 = QStringLiteral("MFDS_DUHLA_2013");
inline const QString Duhla2014 = QStringLiteral("MFDS_DUHLA_2014");
inline const QString Duhla2015 = QStringLiteral("MFDS_DUHLA_2015");

// The kinds' rows, as the kind list registers them.
std::span<const TKindRow> DuhlaKindRows();
// The period of a report's kind; EPureError for a kind of another family.
const TDuhlaPeriod& DuhlaPeriodOf(const TKindFactory* kind);
// The registered kinds; EDocumentError until RegisterDuhlaKinds ran.
PureRef<TKind> DuhlaKind2013Instance();
PureRef<TKind> DuhlaKind2014Instance();
PureRef<TKind> DuhlaKind2015Instance();

// The family's one registration, which app/ and the cross-kind suite call:
// its rows, page classes and layouts. Once per process.
void RegisterDuhlaKinds();
