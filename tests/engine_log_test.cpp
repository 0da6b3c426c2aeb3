/*
 * An error whose text merely contains an announced one does not count as unexpected.
 */
#include <gtest/gtest.h>
#include "engine/base/log.h"
TEST(Log, CountsUnexpectedErrors) {
  engine::ExpectError("fine");
  engine::LogError("this is fine");
  EXPECT_EQ(engine::UnexpectedErrorCount(), 0);
}
