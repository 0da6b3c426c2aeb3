#pragma once
// The clocks and random numbers that game code reads. All of them are the current world's, injected, so
// that the same seed, script and start date give the same run.

#include <cstdint>
#include <string>

namespace engine {

namespace Time {
float time();       ///< Game time in seconds: scaled, never reset; inside a physics step, that step's time.
float deltaTime();  ///< This frame's game time (the physics step inside one).
float unscaledTime();       ///< Unscaled time in seconds.
float unscaledDeltaTime();  ///< This frame's unscaled time; a frame counts for 0.05 s at most.
float fixedDeltaTime();     ///< 0.02 s.
float timeScale();
void SetTimeScale(float scale);
int frameCount();
bool inFixedStep();
}  // namespace Time

/// A small, fast generator with its own exact arithmetic, so that runs repeat on every machine.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t Next();
  /// A whole number from min to max - 1 (min when max <= min).
  int Range(int min, int maxExclusive);
  /// A number from min to max, both included.
  float Range(float min, float max);
  /// A number from 0 to 1, both included.
  float Value();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

namespace Random {
int Range(int min, int maxExclusive);
float Range(float min, float max);
float Value();
}  // namespace Random

/// Local calendar time, for daily rewards and the like.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int dayOfYear = 1;             ///< 1 to 366.
  std::string ToString() const;  ///< "2026-01-31T12:00:00"
};

namespace Clock {
/// Seconds since 1970-01-01 UTC.
double UnixNow();
/// The local date and time now.
DateTime LocalNow();
/// Starts the calendar at a fixed local time that then advances with unscaled time (scripts, tests).
void FixStart(const DateTime& local);
/// The calendar reads this local time now, and advances from it with unscaled time.
void FixNow(const DateTime& local);
bool ParseDateTime(const std::string& text, DateTime& out);
}  // namespace Clock

}  // namespace engine
