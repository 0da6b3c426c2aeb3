#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace {

// Any error logged during a test that the test did not expect fails it.
class ErrorWatch : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    engine::ResetErrorCount();
    engine::ClearExpectedErrors();
  }
  void OnTestEnd(const testing::TestInfo&) override {
    if (engine::UnexpectedErrorCount() > 0) {
      ADD_FAILURE() << "unexpected error logged: " << engine::LastUnexpectedError();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::SetLogLevel(engine::LogLevel::Warning);
  testing::UnitTest::GetInstance()->listeners().Append(new ErrorWatch);
  return RUN_ALL_TESTS();
}
