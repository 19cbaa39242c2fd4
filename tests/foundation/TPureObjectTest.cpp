#include "foundation/TPureObject.h"
#include <gtest/gtest.h>
TEST(Nickname, Examples) { EXPECT_EQ(NicknameOfNumber(0x12345678), "HygreFleci"); }
