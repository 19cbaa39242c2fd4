#pragma once

#include "kinds/social/regzec/TRegzecDocument2026.h"

// One employer's pre-registrations from 2026: the root "PREZEC" holds
// "employees" with one "employee" per expected employee, each its one page
// of TPrezecBlank2026. Only the variable symbol must agree on all forms; the
// office is always the ČSSZ and the filing names no employer.
class TPrezecDocument2026 : public TRegzecDocument2026
{
    PURE_CLASS(TPrezecDocument2026, TRegzecDocument2026)
public:
    static const QString NamespaceName;

    explicit TPrezecDocument2026(TKindFactory* kind);
};
