#pragma once

#include "channels/certificates/TStoredCertificate.h"
#include "foundation/object/TServiceSlot.h"

#include <functional>

// The program user logged in, as far as the channels need them: the
// certificate with which their filings are signed. The shell's users
// manager answers it.
class YLoggedUser : public virtual YPureObject
{
    PURE_INTERFACE("{30E46CF0-DA9D-4641-B686-9BA0D343EAD3}")
public:
    // The user's signing certificate, an empty one when none is set.
    virtual PureRef<TStoredCertificate> GetSigningCertificate() = 0;
};

// Nil while nobody is logged in.
using TLoggedUserQuery = std::function<PureRef<YLoggedUser>()>;
inline TServiceSlot<TLoggedUserQuery> LoggedUserService("No program users are registered.");

// Nil without a registered users manager or a logged-in user.
PureRef<YLoggedUser> LoggedUser();
// Nil without a logged-in user or when the user's certificate is empty.
PureRef<TStoredCertificate> LoggedUserSigningCertificate();
