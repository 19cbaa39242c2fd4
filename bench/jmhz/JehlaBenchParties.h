#pragma once

#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaIsds.h"
#include "store/TIsdsLogin.h"
#include "tests/support/TestIsdsPeer.h"

// The parties of the employer-report benchmarks: the company's data box and
// the authority's, and the GUI thread's calls of an exchange made directly
// on the calling thread.

inline const TTestIsdsBox JehlaBenchCompany{QStringLiteral("f7kx9ab"), QStringLiteral("Nová a syn s.r.o."),
                                            QStringLiteral("12345678"), QStringLiteral("nova01"),
                                            QStringLiteral("Heslo-7"), 31};
inline const TTestIsdsBox JehlaBenchAuthority{QStringLiteral("jmhz9ts"), QStringLiteral("ČSSZ - JMHZ"),
                                              QStringLiteral("00006963"), QString(), QString(), 0};

class TJehlaDirectCallbacks : public TPureObject, public virtual YJehlaMonitorCallbacks
{
    PURE_CLASS(TJehlaDirectCallbacks, TPureObject, YJehlaMonitorCallbacks)
public:
    void StepBegin(int, const QString&) override {}
    void StepEnd(const QString&) override {}
    PureRef<YPureObject> SignAndEncrypt(const TJehlaHandlingPayload& payload) override
    {
        return TJehlaApepHandling::SignAndEncrypt(payload);
    }
    PureRef<YPureObject> GetDataBoxLogin() override
    {
        return JehlaDataBoxLoginOf(
            TIsdsLogin::Create(JehlaBenchCompany.UserName, JehlaBenchCompany.Password).get());
    }
};
