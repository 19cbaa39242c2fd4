// The family is registered before the first test: a test that builds the
// kind list would otherwise shut it out of the list for the tests after it.

#include "formengine/BlankPageClasses.h"
#include "kinds/social/hzupn/HzupnKinds.h"

#include <gtest/gtest.h>

namespace {

class THzupnFamilyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterHzupnKinds();
        RegisterFormPages();
    }
};

::testing::Environment* const HzupnFamilyEnvironment = ::testing::AddGlobalTestEnvironment(new THzupnFamilyEnvironment);

} // namespace
