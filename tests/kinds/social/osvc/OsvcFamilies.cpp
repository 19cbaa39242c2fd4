// The family is registered before the first test: a test that builds the
// kind list would otherwise shut it out of the list for the tests after it.

#include "kinds/social/osvc/OsvcKinds.h"

#include <gtest/gtest.h>

namespace {

class TOsvcFamilyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterOsvcKinds(); }
};

::testing::Environment* const OsvcFamilyEnvironment = ::testing::AddGlobalTestEnvironment(new TOsvcFamilyEnvironment);

} // namespace
