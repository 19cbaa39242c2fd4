// The family is registered before the first test: a test that builds the
// kind list would otherwise shut it out of the list for the tests after it.

#include "formengine/BlankPageClasses.h"
#include "kinds/social/vpdpp/VpdppKinds.h"

#include <gtest/gtest.h>

namespace {

class TVpdppFamilyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterVpdppKinds();
        RegisterFormPages();
    }
};

::testing::Environment* const VpdppFamilyEnvironment = ::testing::AddGlobalTestEnvironment(new TVpdppFamilyEnvironment);

} // namespace
