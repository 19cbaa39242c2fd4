// The family is registered before the first test: a test that builds the
// kind list would otherwise shut it out of the list for the tests after it.

#include "formengine/BlankPageClasses.h"
#include "kinds/social/regzec/RegzecKinds.h"

#include <gtest/gtest.h>

namespace {

class TRegzecFamilyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterRegzecKinds();
        RegisterFormPages();
    }
};

::testing::Environment* const RegzecFamilyEnvironment =
    ::testing::AddGlobalTestEnvironment(new TRegzecFamilyEnvironment);

} // namespace
