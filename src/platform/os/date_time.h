#pragma once
// Local dates and times, and the 64-bit date form the game stores them in.
//
// DateTime is a local wall-clock time: 100-nanosecond ticks since 0001-01-01 00:00:00 of the
// proleptic Gregorian calendar, in the time zone of the process (the TZ variable, else the
// system's zone).
//
// The 64-bit form of a local time: bit 63 set (the mark of a local time) and bits 0 … 61 the
// moment in UTC, as ticks since 0001-01-01 — the local time minus the local offset from UTC at
// that moment; a moment before the year 1 in UTC (local times in its first hours east of
// Greenwich) is wrapped by adding 2^62. Because bit 63 is set, its decimal text is a negative
// number. Reading converts back to local time with the local offset of that moment.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
/// 9999-12-31 23:59:59.9999999
inline constexpr int64_t kMaxDateTicks = 3'155'378'975'999'999'999;

/// A length of time in ticks.
struct TimeSpan {
  int64_t ticks = 0;
  /// Whole days, truncated toward zero (−1 only after a full day backwards).
  int64_t Days() const { return ticks / kTicksPerDay; }
  double TotalSeconds() const { return double(ticks) / double(kTicksPerSecond); }
  double TotalDays() const { return double(ticks) / double(kTicksPerDay); }
};

class DateTime {
 public:
  DateTime() = default;
  /// From ticks (clamped to 0 … kMaxDateTicks).
  static DateTime FromTicks(int64_t ticks);
  /// From calendar parts; nullopt for a date that does not exist (2023-02-29, month 13 …).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int64_t subsecondTicks = 0);

  int64_t Ticks() const { return ticks_; }
  int Year() const;
  int Month() const;   // 1 … 12
  int Day() const;     // 1 … 31
  int Hour() const { return int(ticks_ / (3600 * kTicksPerSecond) % 24); }
  int Minute() const { return int(ticks_ / (60 * kTicksPerSecond) % 60); }
  int Second() const { return int(ticks_ / kTicksPerSecond % 60); }
  /// "2024-01-15 12:00:00".
  std::string ToString() const;

  friend TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks_ - b.ticks_}; }
  friend bool operator==(DateTime a, DateTime b) = default;
  friend auto operator<=>(DateTime a, DateTime b) = default;

 private:
  int64_t ticks_ = 0;
};

/// The current local date and time.
DateTime LocalNow();
/// The local offset from UTC, in ticks, at a UTC moment (ticks since 0001-01-01 UTC).
int64_t UtcOffsetAtUtc(int64_t utcTicks);
/// The local offset from UTC, in ticks, in force at a local time (a time in a clock change's
/// repeated hour takes one of its two offsets).
int64_t UtcOffsetAtLocal(DateTime local);

/// The 64-bit form of a local time (see above).
int64_t ToBinary(DateTime local);
/// The local time of a 64-bit form; nullopt when it holds no valid date. Forms without the
/// local mark are read as UTC (bit 62) or as they are (neither bit).
std::optional<DateTime> FromBinary(int64_t data);

}  // namespace platform
