/*
 * Runs the content date parser over a table of accepted texts with their UTC times, then over near
 * misses that must give no date.
 */
#include <gtest/gtest.h>

#include "platform/io/date_parse.h"

using namespace engine;
using namespace std::chrono;

namespace {

// Builds the expected time from calendar parts, apart from the parser, as UTC.
sys_seconds at(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
  return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(mi) + seconds(s);
}

TEST(ContentDate, AcceptedForms) {
  struct Row {
    const char* text;
    sys_seconds expected;
  };
  // A date alone means midnight, and no zone means UTC. An offset is subtracted: 01:30 at +02:00
  // is 23:30 on the day before, and 08:00 at -05 is 13:00.
  const Row rows[] = {
      {"2024-05-01", at(2024, 5, 1)},
      {"2024-05-01T08:00:00", at(2024, 5, 1, 8)},
      {"2024-05-01T08:00:00Z", at(2024, 5, 1, 8)},
      {"2024-05-01T08:00:00+08:00", at(2024, 5, 1, 0)},
      {"2024-05-01T08:00:00+0800", at(2024, 5, 1, 0)},
      {"2024-05-01T08:00:00-05", at(2024, 5, 1, 13)},
      {"2024-05-01T01:30:00+02:00", at(2024, 4, 30, 23, 30)},
      {"2024/05/01", at(2024, 5, 1)},
      {"2024/05/01 23:59:59", at(2024, 5, 1, 23, 59, 59)},
      {"2024-02-29", at(2024, 2, 29)},
  };
  for (const Row& r : rows) {
    auto got = parseContentDate(r.text);
    // Stops here on failure, because the next line reads the value.
    ASSERT_TRUE(got) << r.text;
    EXPECT_EQ(*got, r.expected) << r.text;
  }
}

TEST(ContentDate, EverythingElseIsNoDate) {
  // Separators may not be mixed: dashes go with T, slashes with a space and no zone.
  for (const char* text : {"", "2024", "2024-5-1", "2024-05-1", "24-05-01", "2024-13-01", "2023-02-29", "2024-04-31",
                           "2024-05-01 08:00:00", "2024/05/01T08:00:00", "2024-05/01", "2024/05/01 08:00",
                           "2024/05/01 08:00:00Z", "2024-05-01T24:00:00", "2024-05-01T08:60:00", "2024-05-01T08:00:61",
                           "2024-05-01T08:00:00+8", "2024-05-01T08:00:00+08:0", "2024-05-01T08:00:00 ",
                           " 2024-05-01", "2024-05-01x", "May 1, 2024", "2024-05-01T08:00:00.5Z", "+024-05-01",
                           "2024-05-01T08:00:00+24:00"})
    EXPECT_FALSE(parseContentDate(text)) << '"' << text << '"';
}

}  // namespace
