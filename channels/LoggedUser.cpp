/*
 * Asks the registered query for the logged-in user and passes on the signing certificate, with an
 * empty one turned into nil.
 */
#include "channels/LoggedUser.h"

PureRef<YLoggedUser> LoggedUser()
{
    const TLoggedUserQuery& query = LoggedUserService.Find();
    return query ? query() : PureRef<YLoggedUser>();
}

PureRef<TStoredCertificate> LoggedUserSigningCertificate()
{
    const PureRef<YLoggedUser> user = LoggedUser();
    PureRef<TStoredCertificate> certificate = user ? user->GetSigningCertificate() : nullptr;
    return certificate && !certificate->IsEmpty() ? certificate : nullptr;
}
