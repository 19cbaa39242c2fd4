/*
 * Gathers the row identifiers of three families and hands them to the support kinds, then
 * registers the families one after another. The lookup of social form namespaces is set after
 * them, and the filing framework and the filing windows come last. The test fixtures call it from
 * their SetUp, so it runs again before each of their tests in the same process.
 */
#include "tests/kinds/AllFamilies.h"

#include "filing/FilingFramework.h"
#include "filing/authority/FormNamespaces.h"
#include "filing/editor/FilingWindows.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/hzupn/HzupnKinds.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/osvc/OsvcKinds.h"
#include "kinds/social/ozuspoj/OzuspojKinds.h"
#include "kinds/social/pos/PosKinds.h"
#include "kinds/social/prihl/PrihlKinds.h"
#include "kinds/social/pvpoj/PvpojKinds.h"
#include "kinds/social/regzec/RegzecKinds.h"
#include "kinds/social/reldp/ReldpKinds.h"
#include "kinds/social/usrcert/UsrCertKinds.h"
#include "kinds/social/vpdpp/VpdppKinds.h"
#include "kinds/tax/bomes/BomesKinds.h"
#include "kinds/tax/dph/DphKinds.h"
#include "kinds/tax/duhla/DuhlaKinds.h"
#include "kinds/tax/evd/EvdKinds.h"
#include "kinds/tax/kohla/KohlaKinds.h"
#include "kinds/tax/silda/SildaKinds.h"
#include "kinds/tax/vies/ViesKinds.h"
#include "tests/support/kinds/SupportKinds.h"

void RegisterAllFamilies()
{
    // Read from the families' row tables and not from the registered kinds, so the list can be
    // ready before any family has registered.
    QStringList real;
    for (const TKindRow& row : DphKindRows())
        real << row.Id;
    for (const TKindRow& row : PvpojKindRows())
        real << row.Id;
    for (const TKindRow& row : OsvcKindRows())
        real << row.Id;
    RegisterSupportKinds(real);
    RegisterKohlaKinds();
    RegisterDphKinds();
    RegisterDuhlaKinds();
    RegisterBomesKinds();
    RegisterPvpojKinds();
    RegisterNempriKinds();
    RegisterOsvcKinds();
    RegisterReldpKinds();
    RegisterPrihlKinds();
    RegisterPosKinds();
    RegisterOnzKinds();
    RegisterUsrCertKinds();
    RegisterSildaKinds();
    RegisterViesKinds();
    RegisterEvdKinds();
    RegisterHzupnKinds();
    RegisterOzuspojKinds();
    RegisterVpdppKinds();
    RegisterRegzecKinds();
    // No public source gives the income report's namespace: its sample is in
    // a fixture one.
    SocialNamespaceService.Set([](const QString& name) {
        // One name gets the fixture namespace; any other goes to RequiredFormNamespace with the
        // name unchanged.
        return name == u"VPDPP 2024" ? QStringLiteral("urn:test:cssz:vpdpp2024") : RequiredFormNamespace(name);
    });
    RegisterFilingFramework();
    RegisterFilingWindows();
}
