// The family is registered before the first test: a test that builds the
// kind list would otherwise shut it out of the list for the tests after it.

#include "kinds/social/pvpoj/PvpojKinds.h"

#include <gtest/gtest.h>

namespace {

class TPvpojFamilyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterPvpojKinds(); }
};

::testing::Environment* const PvpojFamilyEnvironment = ::testing::AddGlobalTestEnvironment(new TPvpojFamilyEnvironment);

} // namespace
