// The family is registered before the first test: a test that builds the
// kind list would otherwise shut it out of the list for the tests after it.

#include "formengine/BlankPageClasses.h"
#include "kinds/social/ozuspoj/OzuspojKinds.h"

#include <gtest/gtest.h>

namespace {

class TOzuspojFamilyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterOzuspojKinds();
        RegisterFormPages();
    }
};

::testing::Environment* const OzuspojFamilyEnvironment =
    ::testing::AddGlobalTestEnvironment(new TOzuspojFamilyEnvironment);

} // namespace
