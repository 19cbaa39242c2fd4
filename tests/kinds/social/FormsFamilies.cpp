// The families are registered before the first test: a test that builds the
// kind list would otherwise shut them out of the list for the tests after it.
// A whole-document check makes its pages through the registered page maker;
// the kinds answer the fixture namespace.

#include "formengine/BlankPageClasses.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/pos/PosKinds.h"
#include "kinds/social/reldp/ReldpKinds.h"
#include "kinds/social/usrcert/UsrCertKinds.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <gtest/gtest.h>

namespace {

class TFormsFamilyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterReldpKinds();
        RegisterPosKinds();
        RegisterOnzKinds();
        RegisterUsrCertKinds();
        RegisterFormPages();
        SocialNamespaceService.Set([](const QString&) { return SocialFormsTestNamespace; });
    }
    void TearDown() override { SocialNamespaceService.Set({}); }
};

::testing::Environment* const FormsFamilyEnvironment = ::testing::AddGlobalTestEnvironment(new TFormsFamilyEnvironment);

} // namespace
