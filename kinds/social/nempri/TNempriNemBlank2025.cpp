/*
 * Adds the sickness page's rules to one shared collection, and lets the compensation page reuse
 * the same sequence with the unpaid leave left out.
 */
#include "kinds/social/nempri/TNempriNemBlank2025.h"

TNempriNemBlank2025::TNempriNemBlank2025()
{
    Prepare();
}

void TNempriNemBlank2025::CollectRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    NempriPensionRule2025(values, rules);
    NempriStudentRule2025(values, rules);
    if (HasUnpaidLeave())
        NempriUnpaidLeaveRule2025(values, rules);
    NempriPpmChildRule2025(values, rules);
    NempriTransferRule2025(values, rules);
    PaymentRules(values, rules);
    NempriRemarksRule2025(values, rules);
}

// The tagged base constructor does not call Prepare, so it runs here, once this class's own
// overrides are in force.
TNempriVpmBlank2025::TNempriVpmBlank2025() : TNempriNemBlank2025(TDerived{})
{
    Prepare();
}
