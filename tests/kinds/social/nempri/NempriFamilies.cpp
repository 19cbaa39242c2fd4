// The family is registered before the first test: a test that builds the
// kind list would otherwise shut it out of the list for the tests after it.

#include "kinds/social/nempri/NempriKinds.h"

#include <gtest/gtest.h>

namespace {

class TNempriFamilyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterNempriKinds(); }
};

::testing::Environment* const NempriFamilyEnvironment =
    ::testing::AddGlobalTestEnvironment(new TNempriFamilyEnvironment);

} // namespace
