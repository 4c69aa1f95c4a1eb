/*
 * Checks date-times mostly through their ISO text: writing, parsing, refusing and moving between
 * zones, then the clock behind Now and UtcNow. Tests whose results depend on the device zone set
 * one first through a scoped TimeZone object. The installed clock and the fixed test time are
 * static state, so the last test has to remove both before it ends.
 */
#include <gtest/gtest.h>

#include "RecordsTestSupport.h"
#include "data/DateTime.h"

TEST(DateTime, WritesTheStoredIsoForm) {
  records_test::TimeZone zone("XYZ+5:30");  // POSIX sign: 5:30 behind UTC
  using K = DateTime::Kind;
  struct Case {
    DateTime value;
    const char* text;
  };
  // Fractions count ticks of 100 ns, 10,000,000 to the second, and lose their trailing zeros:
  // 1,234,500 ticks are written as .12345. The kind picks the suffix: none, Z or the zone's
  // offset.
  const Case cases[] = {
      {DateTime::MinValue(), "0001-01-01T00:00:00"},
      {DateTime::FromParts(2024, 2, 29, 23, 59, 59, 0, K::Unspecified), "2024-02-29T23:59:59"},
      {DateTime::FromParts(2024, 2, 29, 23, 59, 59, 5'000'000, K::Unspecified), "2024-02-29T23:59:59.5"},
      {DateTime::FromParts(1999, 12, 31, 1, 2, 3, 1, K::Utc), "1999-12-31T01:02:03.0000001Z"},
      {DateTime::FromParts(2024, 7, 1, 12, 0, 0, 1'234'500, K::Local), "2024-07-01T12:00:00.12345-05:30"},
      {DateTime::FromParts(9999, 12, 31, 23, 59, 59, 9'999'999, K::Unspecified), "9999-12-31T23:59:59.9999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.ToIsoString(), c.text);
    auto back = DateTime::ParseIso(c.text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Ticks(), c.value.Ticks());
    // Equal ticks alone would not show that a Z or an offset was lost.
    EXPECT_EQ(back->kind(), c.value.kind());
  }
}

TEST(DateTime, ReadsAnOffsetIntoTheDeviceZone) {
  records_test::TimeZone zone("JST-9");
  // 14:00 at +01:00 is 13:00 UTC, which is 22:00 in a zone nine hours ahead.
  auto t = DateTime::ParseIso("2024-03-09T14:00:00+01:00");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->kind(), DateTime::Kind::Local);
  EXPECT_EQ(t->ToIsoString(), "2024-03-09T22:00:00+09:00");
  EXPECT_EQ(t->Hour(), 22);
  EXPECT_EQ(t->ToUniversalTime().ToIsoString(), "2024-03-09T13:00:00Z");
  // Digits past the seventh are cut, not rounded; rounding would give 1,234,568.
  EXPECT_EQ(DateTime::ParseIso("2024-03-09T14:00:00.1234567891Z")->Ticks() % DateTime::kTicksPerSecond, 1'234'567);
}

TEST(DateTime, RefusesOtherTexts) {
  for (const char* bad : {"", "2024-03-09", "2024-03-09 14:00:00", "2024-13-01T00:00:00", "2023-02-29T00:00:00",
                          "2024-03-09T24:00:00", "2024-03-09T14:00:00+9:00", "2024-03-09T14:00:00.Z",
                          "2024-03-09T14:00:00Zjunk", "0000-01-01T00:00:00", "yesterday"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(DateTime::ParseIso(bad).has_value());
  }
  // No error is raised, so a caller can tell a bad date only by comparing with the minimum.
  EXPECT_EQ(DateTime::FromParts(2024, 2, 30), DateTime::MinValue()) << "out-of-range fields give the minimum";
}

TEST(DateTime, CalendarFields) {
  // 2000 is a leap year because it divides by 400, unlike most century years.
  DateTime t = DateTime::FromParts(2000, 2, 29, 6, 7, 8, 0, DateTime::Kind::Utc);
  EXPECT_EQ(t.Year(), 2000);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Minute(), 7);
  EXPECT_EQ(t.Second(), 8);
  // Date clears the time but keeps the kind, hence the Z.
  EXPECT_EQ(t.Date().ToIsoString(), "2000-02-29T00:00:00Z");
  EXPECT_LT(DateTime::MinValue(), t);
}

// The installed clock: a start date-time moved on by the elapsed seconds it is given, read by Now (as
// local time) and UtcNow; removing it gives the system clock back; the tests' fixed time still wins.
TEST(DateTime, AnInstalledClockMovesOnFromItsStart) {
  records_test::TimeZone zone("XYZ-2");  // POSIX sign: 2 hours ahead of UTC
  using K = DateTime::Kind;
  double elapsed = 0;
  const DateTime startLocal = DateTime::FromParts(2026, 3, 5, 10, 0, 0, 0, K::Local);
  // The lambda holds elapsed by reference, so setting the variable moves the clock without
  // installing it again, and the clock must be removed before elapsed goes out of scope.
  DateTime::InstallClock(DateTime::OffsetClock(startLocal, [&] { return elapsed; }));

  EXPECT_EQ(DateTime::Now().ToIsoString(), "2026-03-05T10:00:00+02:00");
  EXPECT_EQ(DateTime::UtcNow().ToIsoString(), "2026-03-05T08:00:00Z");
  elapsed = 600;
  EXPECT_EQ(DateTime::Now().ToIsoString(), "2026-03-05T10:10:00+02:00");
  elapsed = 86'400 + 0.5;  // across midnight, with a fraction
  EXPECT_EQ(DateTime::Now().ToIsoString(), "2026-03-06T10:00:00.5+02:00");

  // A start of UTC or of no kind is an instant in UTC.
  DateTime::InstallClock(DateTime::OffsetClock(DateTime::FromParts(2026, 3, 5, 10, 0, 0), [&] { return elapsed; }));
  elapsed = 60;
  EXPECT_EQ(DateTime::UtcNow().ToIsoString(), "2026-03-05T10:01:00Z");

  DateTime::SetNowForTests(DateTime::FromParts(2020, 1, 1, 0, 0, 0, 0, K::Utc));
  EXPECT_EQ(DateTime::Now().ToIsoString(), "2020-01-01T02:00:00+02:00");
  // The fixed time has to go first, or it would hide the system clock read below.
  DateTime::SetNowForTests(std::nullopt);

  DateTime::InstallClock(nullptr);
  // The system time can't be known beforehand, so the reading is held between two others.
  const DateTime before = DateTime::SystemUtcNow();
  const DateTime now = DateTime::UtcNow();
  EXPECT_GE(now, before);
  EXPECT_LE(now, DateTime::SystemUtcNow());
  EXPECT_EQ(DateTime::Now().kind(), K::Local);
}
