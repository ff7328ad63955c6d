#include "base/Numbers.h"

#include <gtest/gtest.h>

TEST(UndefinedValueTest, IsANaN) { EXPECT_TRUE(IsNaNDouble(kUndefinedDouble)); }
