#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// A calendar date and time with 100-nanosecond ticks counted from 0001-01-01 00:00:00, and a kind
/// that says whether it is a local time, a UTC time or neither. The user record stores these in the
/// ISO 8601 form of ToIsoString.
class DateTime {
 public:
  enum class Kind { Unspecified, Utc, Local };
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  /// Ticks of 9999-12-31 23:59:59.9999999, the largest value.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  /// The minimum date-time (year 1, January 1, midnight) of no kind.
  DateTime() = default;
  DateTime(int64_t ticks, Kind kind);
  /// From calendar fields (month 1-12, day 1-31); out-of-range fields give the minimum date-time.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int64_t fractionTicks = 0, Kind kind = Kind::Unspecified);
  static DateTime MinValue() { return DateTime(); }
  /// What a clock answers: the current instant, of any kind (no kind counts as UTC).
  using Clock = std::function<DateTime()>;

  /// The current local time: the installed clock's, else the system's (SetNowForTests wins over both).
  static DateTime Now();
  /// The current UTC time, from the same clock as Now (SetNowForTests leaves it alone).
  static DateTime UtcNow();
  /// The system's own current UTC time, whatever clock is installed.
  static DateTime SystemUtcNow();
  /// Makes Now and UtcNow read `clock`; an empty one goes back to the system clock.
  static void InstallClock(Clock clock);
  /// A clock that starts at `start` and moves on by `elapsedSeconds()` (seconds since it started).
  static Clock OffsetClock(DateTime start, std::function<double()> elapsedSeconds);
  /// Tests only: makes Now() answer `now` (converted to local) until called with nothing.
  static void SetNowForTests(std::optional<DateTime> now);

  int64_t Ticks() const { return ticks_; }
  Kind kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  /// The date at midnight, same kind.
  DateTime Date() const;

  /// The same instant as a local time (a time of no kind is taken as UTC).
  DateTime ToLocalTime() const;
  /// The same instant as a UTC time (a time of no kind is taken as local).
  DateTime ToUniversalTime() const;
  /// The device's UTC offset in seconds for this local time.
  int64_t LocalOffsetSeconds() const;

  /// "yyyy-MM-ddTHH:mm:ss", then "." and up to seven fraction digits (trailing zeros dropped) when the
  /// fraction is not zero, then "Z" for UTC or the local offset as "+HH:MM" / "-HH:MM" for local.
  std::string ToIsoString() const;
  /// Reads the form ToIsoString writes; an offset gives a local time (converted to the device's zone),
  /// "Z" a UTC time, no suffix a time of no kind. Nothing for any other text.
  static std::optional<DateTime> ParseIso(std::string_view text);

  /// Compares the ticks only, as the record's consumers do.
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }

 private:
  int64_t ticks_ = 0;
  Kind kind_ = Kind::Unspecified;
};
