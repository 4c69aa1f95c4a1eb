/*
 * Does calendar and clock arithmetic on a 64-bit tick count, with a kind that tells local from
 * UTC. Calendar fields and ISO text enter through TicksOf, which checks their ranges, and leave
 * through CivilOf and TimeOfDay. Now and UtcNow share the installed clock, or the system's when
 * there is none, while the test override affects Now alone. Conversions between local and UTC take
 * the device's zone rules from localtime_r.
 */
#include "data/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <chrono>
#include <utility>

namespace {
// Ticks of 1970-01-01T00:00:00.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

std::optional<DateTime> gNowForTests;
DateTime::Clock gClock;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count towards the previous year, which puts the leap day at the year's
  // end. For 2000-03-01 era is 5 and yoe and doy are 0, so the result is 5 * 146097 - 719468 =
  // 11017.
  y -= m <= 2;
  // Subtracting 399 first makes the division round down for negative years, which keeps yoe within
  // 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
struct Civil {
  int64_t y;
  unsigned m, d;
};
// The inverse of DaysFromCivil: 11017 becomes 730485, which is era 5 with doe 0, and so
// 2000-03-01.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days so that dividing by 365 gives the year of the era. The last term
  // matters on the era's final day: doe 146096 gives 145999 / 365 = 399, where without it the
  // result would be 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are numbered from March, so mp 0 is March and mp 10 is January, which belongs to the
  // next calendar year.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Rounds down where plain division rounds towards zero: FloorDiv(-1, 10) is -1, not 0. Times
// before 1970 lie at a negative distance from the epoch and would otherwise land on the wrong day
// or second.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Offset of local time from UTC, in seconds, at the UTC instant `unixSeconds`.
int64_t OffsetAtUtc(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  // When the conversion fails the offset is 0, so local time then equals UTC.
  if (localtime_r(&t, &tm) == nullptr) return 0;
  return tm.tm_gmtoff;
}
int64_t UnixSecondsOf(int64_t ticks) { return FloorDiv(ticks - kUnixEpochTicks, DateTime::kTicksPerSecond); }

int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks); }

// Reads exactly n digits; out is written only on success.
bool ReadDigits(std::string_view s, size_t pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}
}  // namespace

// Ticks out of range are pinned to the nearest limit, so a DateTime holds 0 to kMaxTicks.
// TimeOfDay relies on the count not being negative.
DateTime::DateTime(int64_t ticks, Kind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

namespace {
// Ticks of calendar fields, or nothing when a field is out of range.
std::optional<int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second, int64_t fraction) {
  // The month is tested before the day because DaysInMonth uses it as a table index. A second of
  // 60 is refused.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fraction < 0 ||
      fraction >= DateTime::kTicksPerSecond)
    return std::nullopt;
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return kUnixEpochTicks + days * DateTime::kTicksPerDay +
         (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * DateTime::kTicksPerSecond + fraction;
}
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int64_t fractionTicks, Kind kind) {
  auto ticks = TicksOf(year, month, day, hour, minute, second, fractionTicks);
  return ticks ? DateTime(*ticks, kind) : DateTime();
}

DateTime DateTime::SystemUtcNow() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count();
  // One tick is 100 nanoseconds, hence the division.
  return DateTime(kUnixEpochTicks + ns / 100, Kind::Utc);
}

DateTime DateTime::UtcNow() {
  if (gClock) {
    const DateTime now = gClock();
    // A time of no kind is relabelled as UTC here, because ToUniversalTime would take it as local
    // and shift it.
    return now.kind() == Kind::Local ? now.ToUniversalTime() : DateTime(now.Ticks(), Kind::Utc);
  }
  return SystemUtcNow();
}

DateTime DateTime::Now() {
  // An override of no kind is shifted as if it were UTC; a Local one comes back unchanged.
  if (gNowForTests) return gNowForTests->ToLocalTime();
  return UtcNow().ToLocalTime();
}

void DateTime::InstallClock(Clock clock) { gClock = std::move(clock); }

DateTime::Clock DateTime::OffsetClock(DateTime start, std::function<double()> elapsedSeconds) {
  // Kept as UTC ticks so that the offset is added to an instant, not to a wall-clock reading.
  const DateTime from = start.kind() == Kind::Local ? start.ToUniversalTime() : DateTime(start.Ticks(), Kind::Utc);
  return [from, elapsed = std::move(elapsedSeconds)] {
    // Whole milliseconds: the loop's time is a sum of frame lengths whose rounding must not make a
    // wait of 600 s read as 599.9999999 s.
    const double seconds = elapsed ? elapsed() : 0.0;
    // For 599.9999999 s the product rounds to 600000 ms, and 10000 ticks each give 6,000,000,000,
    // exactly 600 s.
    int64_t ticks = from.Ticks() + static_cast<int64_t>(std::llround(seconds * 1000)) * (kTicksPerSecond / 1000);
    if (ticks < 0) ticks = 0;
    if (ticks > kMaxTicks) ticks = kMaxTicks;
    return DateTime(ticks, Kind::Utc);
  };
}

void DateTime::SetNowForTests(std::optional<DateTime> now) { gNowForTests = now; }

namespace {
Civil CivilOf(int64_t ticks) { return CivilFromDays(FloorDiv(ticks - kUnixEpochTicks, DateTime::kTicksPerDay)); }
int64_t TimeOfDay(int64_t ticks) { return ticks % DateTime::kTicksPerDay; }  // ticks >= 0 and epoch is whole days
}  // namespace

int DateTime::Year() const { return static_cast<int>(CivilOf(ticks_).y); }
int DateTime::Month() const { return static_cast<int>(CivilOf(ticks_).m); }
int DateTime::Day() const { return static_cast<int>(CivilOf(ticks_).d); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(ticks_) / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(ticks_) / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(ticks_) / kTicksPerSecond % 60); }
DateTime DateTime::Date() const { return DateTime(ticks_ - TimeOfDay(ticks_), kind_); }

int64_t DateTime::LocalOffsetSeconds() const {
  // Find the offset that maps this local time back onto itself (two rounds settle DST edges).
  int64_t guess = UnixSecondsOf(ticks_);
  // guess reads the local time as if it were UTC, so this first offset may come from the wrong
  // side of a clock change. At UTC+2 a local 12:00 is looked up at 12:00 UTC, then at 10:00 UTC.
  int64_t offset = OffsetAtUtc(guess);
  offset = OffsetAtUtc(guess - offset);
  return offset;
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == Kind::Local) return *this;
  return DateTime(ticks_ + OffsetAtUtc(UnixSecondsOf(ticks_)) * kTicksPerSecond, Kind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == Kind::Utc) return *this;
  return DateTime(ticks_ - LocalOffsetSeconds() * kTicksPerSecond, Kind::Utc);
}

std::string DateTime::ToIsoString() const {
  Civil c = CivilOf(ticks_);
  int64_t tod = TimeOfDay(ticks_);
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(c.y), c.m, c.d,
                        static_cast<int>(tod / (3600 * kTicksPerSecond)),
                        static_cast<int>(tod / (60 * kTicksPerSecond) % 60),
                        static_cast<int>(tod / kTicksPerSecond % 60));
  std::string out(buf, static_cast<size_t>(n));
  int64_t fraction = tod % kTicksPerSecond;
  if (fraction != 0) {
    char f[16];
    // Padding to seven digits keeps the leading zeros: 50 ticks print as 0000050 and end up as
    // ".000005", while 5,000,000 ticks end up as ".5".
    std::snprintf(f, sizeof f, "%07lld", static_cast<long long>(fraction));
    std::string digits(f);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    out += "." + digits;
  }
  if (kind_ == Kind::Utc) {
    out += "Z";
  } else if (kind_ == Kind::Local) {
    int64_t off = LocalOffsetSeconds();
    char sign = off < 0 ? '-' : '+';
    // The sign is split off first so that hours and minutes are both taken from a positive number:
    // -19800 s gives 330 minutes, written "-05:30". Seconds of an offset are dropped.
    int64_t a = (off < 0 ? -off : off) / 60;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, static_cast<int>(a / 60), static_cast<int>(a % 60));
    out += buf;
  }
  return out;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view s) {
  int y, mo, d, h, mi, sec;
  // The length test comes before the separators are indexed, so a short text is refused without
  // reading past its end.
  if (!ReadDigits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !ReadDigits(s, 5, 2, mo) || s[7] != '-' ||
      !ReadDigits(s, 8, 2, d) || s[10] != 'T' || !ReadDigits(s, 11, 2, h) || s[13] != ':' ||
      !ReadDigits(s, 14, 2, mi) || s[16] != ':' || !ReadDigits(s, 17, 2, sec))
    return std::nullopt;
  size_t pos = 19;
  int64_t fraction = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    size_t start = pos;
    int64_t scale = kTicksPerSecond;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      // Digits after the seventh are skipped, not rounded, since a tick is the smallest unit. For
      // ".25" the sum is 2,000,000 + 500,000 ticks.
      if (pos - start < 7) {
        scale /= 10;
        fraction += (s[pos] - '0') * scale;
      }
      ++pos;
    }
    // A point without a digit after it is refused.
    if (pos == start) return std::nullopt;
  }
  auto ticks = TicksOf(y, mo, d, h, mi, sec, fraction);
  if (!ticks) return std::nullopt;
  DateTime base(*ticks, Kind::Unspecified);
  if (pos == s.size()) return base;
  if (s[pos] == 'Z' && pos + 1 == s.size()) return DateTime(base.ticks_, Kind::Utc);
  // The exact length is checked before s[pos + 3] is read, and it also rules out trailing text.
  if ((s[pos] == '+' || s[pos] == '-') && pos + 6 == s.size() && s[pos + 3] == ':') {
    int oh, om;
    if (!ReadDigits(s, pos + 1, 2, oh) || !ReadDigits(s, pos + 4, 2, om) || oh > 23 || om > 59)
      return std::nullopt;
    int64_t offset = (static_cast<int64_t>(oh) * 3600 + om * 60) * (s[pos] == '-' ? -1 : 1);
    // An offset is local minus UTC, so it is subtracted: 12:00 at +02:00 is 10:00 UTC. The text's
    // own offset is not kept, as the result is in the device's zone.
    DateTime utc(base.ticks_ - offset * kTicksPerSecond, Kind::Utc);
    return utc.ToLocalTime();
  }
  return std::nullopt;
}
