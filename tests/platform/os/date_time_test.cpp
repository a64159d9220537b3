/*
 * Converts between local calendar time and a stored 64-bit form under several time zones, and
 * checks date parts and day counts. The zone tests set TZ for the whole process before converting,
 * and the fixture puts the old value back for the tests that follow. A local time comes back
 * unchanged when it is written and read under the same zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/os/date_time.h"

using namespace platform;

namespace {

// Runs the test in a time zone given by rule, so no zone files are needed; restores the old one.
class InZone : public ::testing::Test {
 protected:
  void Zone(const char* rule) {
    setenv("TZ", rule, 1);
    // Makes the C library take up the changed TZ.
    tzset();
  }
  void TearDown() override {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // POSIX offsets count westward, so CET-1 is one hour ahead of UTC. Summer time runs from the
  // last Sunday in March to the last Sunday in October.
  static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

 private:
  // Copied before a test can call Zone, because setenv may invalidate the pointer getenv returned.
  std::optional<std::string> old_ = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

// The parts must form a valid date, since the optional is dereferenced directly.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromParts(y, mo, d, h, mi, s); }

TEST_F(InZone, TheBinaryFormIsUtcTicksWithTheLocalMarkAndReadsAsANegativeNumber) {
  Zone(kCentralEurope);
  struct Case {
    DateTime local;
    const char* text;  // the stored decimal text
  };
  // Adding 2^63 to the first number leaves 638409132000000000 ticks of 100 ns, which is 11:00 UTC.
  // In the third the UTC time is 30 minutes, or 18000000000 ticks, before zero, so the low 62 bits
  // hold 2^62 minus that.
  const Case cases[] = {
      {At(2024, 1, 15, 12), "-8584962904854775808"},  // winter: 11:00 UTC
      {At(2024, 7, 1, 12), "-8584817788854775808"},   // summer time: 10:00 UTC
      {At(1, 1, 1, 0, 30), "-4611686036427387904"},   // 23:30 the day before year 1 in UTC: wrapped
  };
  for (const Case& c : cases) {
    const int64_t binary = ToBinary(c.local);
    EXPECT_EQ(std::to_string(binary), c.text) << c.local.ToString();
    EXPECT_LT(binary, 0);
    const auto back = FromBinary(std::stoll(c.text));
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, c.local) << back->ToString();
  }
}

TEST_F(InZone, LocalTimesRoundTripAcrossZonesAndClockChanges) {
  for (const char* zone : {"UTC0", kCentralEurope, "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
    Zone(zone);
    // In Central Europe the first two are the seconds on either side of the spring jump, and 02:30
    // on 27 October occurs twice.
    for (const DateTime& t : {At(2024, 3, 31, 1, 59, 59), At(2024, 3, 31, 3, 0, 0), At(2024, 10, 27, 2, 30),
                              At(1999, 12, 31, 23, 59, 59), At(9999, 12, 31, 23, 0), LocalNow()}) {
      const auto back = FromBinary(ToBinary(t));
      ASSERT_TRUE(back);
      EXPECT_EQ(back->Ticks(), t.Ticks()) << zone << " " << t.ToString() << " came back as " << back->ToString();
    }
  }
  Zone("UTC0");
  EXPECT_EQ(ToBinary(At(2024, 1, 15, 11)), ToBinary(At(2024, 1, 15, 11)));
  Zone(kCentralEurope);
  EXPECT_NE(FromBinary(ToBinary(At(2024, 1, 15, 11)))->Hour(), 10) << "read with the offset of that moment";
}

TEST_F(InZone, ReadingOtherFormsAndInvalidOnes) {
  Zone(kCentralEurope);
  const int64_t utcTicks = At(2024, 1, 15, 11).Ticks();
  // Bit 62 marks UTC, and 11:00 UTC is 12:00 in Central Europe in winter.
  EXPECT_EQ(FromBinary(utcTicks | (int64_t(1) << 62))->Hour(), 12) << "a UTC form is turned into local time";
  EXPECT_EQ(FromBinary(utcTicks)->Hour(), 11) << "a form without a mark is taken as it is";
  EXPECT_FALSE(FromBinary(kMaxDateTicks + 1)) << "past the year 9999";
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(2024, 4, 31));
  EXPECT_TRUE(DateTime::FromParts(2024, 2, 29));
}

TEST(DateTimes, CalendarPartsAndWholeDays) {
  const DateTime t = At(2024, 2, 29, 13, 45, 7);
  EXPECT_EQ(t.ToString(), "2024-02-29 13:45:07");
  EXPECT_EQ(At(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(At(1970, 1, 1).Ticks(), 621355968000000000);
  struct Case {
    DateTime now, then;
    int64_t days;
  };
  // The last difference is minus 2 days and 1 minute; rounding down would give -3.
  const Case cases[] = {
      {At(2024, 3, 2, 12), At(2024, 3, 1, 12), 1},
      {At(2024, 3, 2, 11, 59), At(2024, 3, 1, 12), 0},  // 23 h 59 min: still the same day
      {At(2024, 3, 1, 0, 1), At(2024, 2, 29, 23, 59), 0},  // a new date is not a whole day
      {At(2024, 3, 1, 12), At(2024, 3, 3, 12, 1), -2},  // the clock set back: truncated toward zero
  };
  for (const Case& c : cases) EXPECT_EQ((c.now - c.then).Days(), c.days) << c.now.ToString() << " − " << c.then.ToString();
}

}  // namespace
