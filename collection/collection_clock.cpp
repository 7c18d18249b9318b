/*
 * Supplies the current time and turns time points into fixed-width text and back. Now asks the
 * process-wide replacement held by Override first and falls to the system clock when it is empty,
 * so HoursSince follows a moved clock as well. For four-digit years Format and Parse undo each
 * other down to whole seconds; fractions are dropped.
 */
#include "collection/collection_clock.h"

#include <cstdio>

#include <fmt/format.h>

namespace {
std::function<CollectionClock::TimePoint()>& Override() {
  static std::function<CollectionClock::TimePoint()> now;
  return now;
}
}  // namespace

CollectionClock::TimePoint CollectionClock::Now() {
  return Override() ? Override()() : std::chrono::system_clock::now();
}

void CollectionClock::SetNow(std::function<TimePoint()> now) { Override() = std::move(now); }

std::string CollectionClock::Format(TimePoint t) {
  using namespace std::chrono;
  // floor rounds toward the past, also before 1970: half a second before the epoch gives
  // 1969-12-31 23:59:59, where truncation would give 1970-01-01.
  auto secs = floor<seconds>(t);
  auto days = floor<std::chrono::days>(secs);
  year_month_day ymd{days};
  hh_mm_ss hms{secs - days};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count());
}

std::optional<CollectionClock::TimePoint> CollectionClock::Parse(std::string_view text) {
  using namespace std::chrono;
  // Exactly "YYYY-MM-DD HH:MM:SS".
  if (text.size() != 19) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool sep = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
    char want = i == 10 ? ' ' : (i == 13 || i == 16 ? ':' : '-');
    if (sep ? c != want : (c < '0' || c > '9')) return std::nullopt;
  }
  auto num = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  year_month_day ymd{year{num(0, 4)}, month{static_cast<unsigned>(num(5, 2))}, day{static_cast<unsigned>(num(8, 2))}};
  int h = num(11, 2), m = num(14, 2), s = num(17, 2);
  // Checked before sys_days, which would carry 2023-02-29 over into 2023-03-01 instead of refusing
  // it. Second 60 is refused too.
  if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{m} + seconds{s};
}

double CollectionClock::HoursSince(TimePoint then) {
  return std::chrono::duration<double, std::ratio<3600>>(Now() - then).count();
}
