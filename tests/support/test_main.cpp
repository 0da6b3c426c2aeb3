#include <gtest/gtest.h>

#include <cstdlib>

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
  // Tests never open a window or a sound device, also when run by hand.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing::InitGoogleTest(&argc, argv);
  engine::SetLogLevel(engine::LogLevel::Warning);
  testing::UnitTest::GetInstance()->listeners().Append(new ErrorWatch);
  return RUN_ALL_TESTS();
}
