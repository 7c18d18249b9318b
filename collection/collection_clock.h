#pragma once
// Wall-clock time of the collection: the video coin's cooling time and the
// picture cache's dates. Stored times have one fixed text form,
// "YYYY-MM-DD HH:MM:SS" in UTC, so a save moved between machines or time
// zones reads back the same instant. Tests move the clock with SetNow.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CollectionClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // Replaces the clock; an empty function goes back to the system clock.
  static void SetNow(std::function<TimePoint()> now);

  static std::string Format(TimePoint t);
  // None for text that is not exactly the stored form of a real date.
  static std::optional<TimePoint> Parse(std::string_view text);
  // Hours from `then` to now, with fractions.
  static double HoursSince(TimePoint then);
};
