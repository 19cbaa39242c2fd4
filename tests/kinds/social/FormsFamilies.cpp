// The families are registered before the first test: a test that builds the
// kind list would otherwise shut them out of the list for the tests after it.
// A whole-document check makes its pages through the registered page maker;
// the kinds whose namespace the carried table lacks answer fixtures, the
// others the table.

#include "filing/authority/FormNamespaces.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/pos/PosKinds.h"
#include "kinds/social/prihl/PrihlKinds.h"
#include "kinds/social/reldp/ReldpKinds.h"
#include "kinds/social/usrcert/UsrCertKinds.h"
#include "tests/kinds/social/FormsTestPage.h"
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"

#include <gtest/gtest.h>

namespace {

class TFormsFamilyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterReldpKinds();
        RegisterPosKinds();
        RegisterPrihlKinds();
        RegisterOnzKinds();
        RegisterUsrCertKinds();
        RegisterFormPages();
        SocialNamespaceService.Set([](const QString& name) {
            if (name == u"ELDP 2009" || name == u"POSTP 2009" || name == u"ONZ 2009" ||
                name == u"USRCERT 2009 (UsrCert) = certificate notice" ||
                name == u"USRCERT 2015 (UsrCert15) = certificate notice" || name == u"cssz.envelope.reldp.1_0" ||
                name == u"cssz.envelope.prihl.1_1")
                return SocialFormsTestNamespace;
            if (name == u"PVPOJ 2010")
                return PvpojTestNamespace2010;
            if (name == u"PVPOJ 2012 / 2012L")
                return PvpojTestNamespace2012;
            if (name == u"PVPOJ 2021")
                return PvpojTestNamespace2021;
            if (name == u"PVPOJ 2023")
                return PvpojTestNamespace2023;
            return RequiredFormNamespace(name);
        });
    }
    void TearDown() override { SocialNamespaceService.Set({}); }
};

::testing::Environment* const FormsFamilyEnvironment = ::testing::AddGlobalTestEnvironment(new TFormsFamilyEnvironment);

} // namespace
