/*
 * Parses by fixed character positions: first the ten characters of the date, then the eight of the
 * clock, then whatever is left as a zone. The helpers check shape and ranges and return false at
 * the first mismatch, while the date library judges whether the day exists. The parts are added up
 * as seconds since the epoch, with the zone offset taken off last.
 */
#include "platform/io/date_parse.h"

#include <date/date.h>

namespace engine {

namespace {

// Reads exactly `count` digits at `pos`; the strict shape is checked here, the calendar by date.
bool digits(std::string_view s, size_t pos, size_t count, int& out) {
  if (pos + count > s.size()) return false;
  int v = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

bool timeOfDay(std::string_view s, size_t pos, std::chrono::seconds& out) {
  int h = 0, m = 0, sec = 0;
  // The separators are indexed without a bounds check, so the caller must guarantee eight
  // characters from pos; both calls pass 11 after checking for at least 19.
  if (!digits(s, pos, 2, h) || s[pos + 2] != ':' || !digits(s, pos + 3, 2, m) || s[pos + 5] != ':' ||
      !digits(s, pos + 6, 2, sec))
    return false;
  if (h > 23 || m > 59 || sec > 59) return false;
  out = std::chrono::hours(h) + std::chrono::minutes(m) + std::chrono::seconds(sec);
  return true;
}

// "Z", "+hh", "+hhmm" or "+hh:mm" (or "-"); the offset is subtracted to reach UTC.
bool zone(std::string_view z, std::chrono::seconds& offset) {
  if (z == "Z") {
    offset = {};
    return true;
  }
  // The size test comes first, so an empty or very short zone is refused before z[0] is read.
  if (z.size() < 3 || (z[0] != '+' && z[0] != '-')) return false;
  int h = 0, m = 0;
  if (!digits(z, 1, 2, h)) return false;
  if (z.size() == 5) {
    if (!digits(z, 3, 2, m)) return false;
  } else if (z.size() == 6) {
    if (z[3] != ':' || !digits(z, 4, 2, m)) return false;
  } else if (z.size() != 3) {
    return false;
  }
  if (h > 23 || m > 59) return false;
  offset = std::chrono::hours(h) + std::chrono::minutes(m);
  if (z[0] == '-') offset = -offset;
  return true;
}

}  // namespace

std::optional<std::chrono::sys_seconds> parseContentDate(std::string_view text) {
  if (text.size() < 10) return std::nullopt;
  const char sep = text[4];
  // The second separator must equal the first, so "2024-05/01" is refused.
  if ((sep != '-' && sep != '/') || text[7] != sep) return std::nullopt;
  int y = 0, mo = 0, d = 0;
  if (!digits(text, 0, 4, y) || !digits(text, 5, 2, mo) || !digits(text, 8, 2, d)) return std::nullopt;
  const date::year_month_day ymd{date::year{y}, date::month{unsigned(mo)}, date::day{unsigned(d)}};
  if (!ymd.ok()) return std::nullopt;
  const std::chrono::sys_seconds day{std::chrono::seconds(date::sys_days(ymd).time_since_epoch())};
  if (text.size() == 10) return day;

  std::chrono::seconds clock{};
  if (sep == '/') {
    if (text.size() != 19 || text[10] != ' ' || !timeOfDay(text, 11, clock)) return std::nullopt;
    return day + clock;
  }
  if (text.size() < 19 || text[10] != 'T' || !timeOfDay(text, 11, clock)) return std::nullopt;
  std::chrono::seconds offset{};
  if (text.size() > 19 && !zone(text.substr(19), offset)) return std::nullopt;
  // "2024-05-01T08:00:00+08:00" is 08:00 minus eight hours, so midnight UTC of that day.
  return day + clock - offset;
}

}  // namespace engine
