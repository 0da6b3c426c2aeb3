#pragma once
// A fresh world for each test, stepped by hand at 60 frames a second.

#include <gtest/gtest.h>

#include "engine/scene/world.h"

class WorldTest : public testing::Test {
 protected:
  engine::World world{1};
  void Step(float seconds = 1.0f / 60) { world.Frame(seconds); }
  void Run(float seconds, float fps = 60) {
    for (int i = 0, n = static_cast<int>(seconds * fps + 0.5f); i < n; ++i) world.Frame(1.0f / fps);
  }
};
