/*
 * Prepares the data-box client that both the recipient search and the sending use, and tests the
 * rights of its login before either goes on. The client is created first and then passed to the
 * check, which asks the service who the user is.
 */
#include "shell/general/GeneralIsdsClient.h"

#include "channels/Endpoints.h"
#include "channels/isds/IsdsErrors.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/text/PureFormat.h"

namespace {

// One mask of the three rights, so that a single comparison tests them together.
constexpr TIsdsPrivileges RequiredPrivileges = IsdsPrivilegeBit(TIsdsPrivilege::CreateDM)
                                               | IsdsPrivilegeBit(TIsdsPrivilege::ViewInfo)
                                               | IsdsPrivilegeBit(TIsdsPrivilege::SearchDB);

} // namespace

PureRef<TSnIsdsClient> CreateGeneralIsdsClient(YIsdsLogin* login)
{
    const PureRef<TSnIsdsClient> client = TSnIsdsClient::Create();
    client->SetEnvironment(IsTestMode() ? TIsdsEnvironment::Test : TIsdsEnvironment::Production);
    client->SetLogin(login);
    return client;
}

void CheckGeneralIsdsRights(YIsdsClient* client)
{
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsUserInfo> user;
    client->GetUserInfoFromLogin(status, user);
    // The status is judged before the user is read, because both come from the same call.
    CheckIsdsStatus(status.get());
    // Comparing with the whole mask demands every bit: a user with two of the three rights is
    // refused, where a test for nonzero would accept him.
    if ((user->GetPrivileges() & RequiredPrivileges) != RequiredPrivileges)
        throw EDisplaingException::CreateWithDetails(GeneralIsdsRightsMessage(), QString());
}

QString GeneralIsdsRightsMessage()
{
    return QStringLiteral("<b>Nemáte dostatečná oprávnění k datové schránce.</b><br>Pro odesílání obecných podání "
                          "musíte mít oprávnění posílat zprávy, zobrazovat seznamy a dodejky a vyhledávat schránky."
                          "<br>Vaše práva k datové schránce můžete ověřit a případně také změnit internetových "
                          "stránkách")
           + IsdsPortalLink();
}
