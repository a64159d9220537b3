/*
 * Converts between calendar dates, tick counts and the stored 64-bit form. Calendar work goes
 * through a day number counted from 0001-01-01, and time zone work through the C library, which
 * supplies the offset for a moment or for a wall-clock time. ToBinary subtracts that offset and
 * marks the result; FromBinary strips the marks and adds the offset back.
 */
#include "platform/os/date_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 since 0001-01-01
constexpr uint64_t kLocalMark = 1ull << 63;
constexpr uint64_t kUtcMark = 1ull << 62;
// 2^62 lies above kMaxDateTicks (about 3.16e18), so a valid date fits in the low 62 bits and
// leaves the two mark bits free.
constexpr int64_t kTicksCeiling = int64_t(1) << 62;
constexpr uint64_t kTicksMask = kUtcMark - 1;

// Days since 0001-01-01 of a date of the proleptic Gregorian calendar, and back.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // 0000-03-01 based, shifted to 0001-01-01
}

// Undoes DaysFromCivil step by step. Day 0 gives z = 306, yoe = 0 and mp = 10, which is day 1 of
// month 1; January and February then add one to the March-based year, giving year 1.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  const int64_t z = days + 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(yoe + era * 400 + (month <= 2));
}

// Rounds toward minus infinity, where plain division rounds toward zero: -1 by 10 gives -1, not 0.
// Moments before 1970 need this to land in the right second.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DateTime DateTime::FromTicks(int64_t ticks) {
  DateTime d;
  d.ticks_ = std::clamp<int64_t>(ticks, 0, kMaxDateTicks);
  return d;
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int64_t subsecondTicks) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59 || subsecondTicks < 0 || subsecondTicks >= kTicksPerSecond)
    return std::nullopt;
  int y = 0, m = 0, d = 0;
  const int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(1, 1, 1);
  // The day has no upper limit above; converting there and back exposes it instead. 2023-02-29
  // comes back as 1 March and is rejected.
  CivilFromDays(days + DaysFromCivil(1, 1, 1), y, m, d);
  if (d != day || m != month) return std::nullopt;  // 31 April and the like
  DateTime t;
  t.ticks_ = days * kTicksPerDay + ((int64_t(hour) * 60 + minute) * 60 + second) * kTicksPerSecond + subsecondTicks;
  return t;
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks_ / kTicksPerDay + DaysFromCivil(1, 1, 1), y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks_ / kTicksPerDay + DaysFromCivil(1, 1, 1), y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks_ / kTicksPerDay + DaysFromCivil(1, 1, 1), y, m, d);
  return d;
}

std::string DateTime::ToString() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
  return text;
}

int64_t UtcOffsetAtUtc(int64_t utcTicks) {
  const time_t seconds = time_t(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
  std::tm local{};
  // If the C library cannot represent the moment, the offset counts as zero.
  if (!localtime_r(&seconds, &local)) return 0;
  return int64_t(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t UtcOffsetAtLocal(DateTime local) {
  std::tm parts{};
  parts.tm_year = local.Year() - 1900;
  parts.tm_mon = local.Month() - 1;
  parts.tm_mday = local.Day();
  parts.tm_hour = local.Hour();
  parts.tm_min = local.Minute();
  parts.tm_sec = local.Second();
  parts.tm_isdst = -1;  // let the zone's rules decide
  // The return value of mktime cannot signal failure by itself, because -1 is also the valid
  // moment one second before 1970 UTC.
  parts.tm_wday = -1;   // still −1 afterwards: mktime failed
  mktime(&parts);
  // Falls back to the offset found by reading the local ticks as if they were UTC.
  if (parts.tm_wday == -1) return UtcOffsetAtUtc(local.Ticks());
  return int64_t(parts.tm_gmtoff) * kTicksPerSecond;
}

DateTime LocalNow() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();  // from 1970-01-01 UTC
  const int64_t utc =
      kUnixEpochTicks + std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch).count();
  return DateTime::FromTicks(utc + UtcOffsetAtUtc(utc));
}

int64_t ToBinary(DateTime local) {
  int64_t utc = local.Ticks() - UtcOffsetAtLocal(local);
  // At UTC+1, local tick 0 gives minus one hour, stored as 2^62 minus one hour; this keeps bit 62
  // clear.
  if (utc < 0) utc += kTicksCeiling;  // the first hours of year 1 east of Greenwich
  return int64_t(uint64_t(utc) | kLocalMark);
}

std::optional<DateTime> FromBinary(int64_t data) {
  const uint64_t bits = uint64_t(data);
  int64_t ticks = int64_t(bits & kTicksMask);
  if (bits & kLocalMark) {
    // Real dates end far below this threshold, so only wrapped values are within a day of 2^62.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;  // a wrapped moment before year 1
    ticks += UtcOffsetAtUtc(std::max<int64_t>(ticks, 0));
  } else if (bits & kUtcMark) {
    ticks += UtcOffsetAtUtc(ticks);
  }
  // Out-of-range data is reported here, before FromTicks would silently clamp it.
  if (ticks < 0 || ticks > kMaxDateTicks) return std::nullopt;
  return DateTime::FromTicks(ticks);
}

}  // namespace platform
