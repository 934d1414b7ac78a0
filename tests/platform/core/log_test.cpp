// The log cannot be turned against the game: bounded in memory and on disk, outside text quoted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;

TEST(Log, TheCaptureKeepsOnlyTheLatestLines) {
  engine::Log log;
  log.setEchoToStderr(false);
  const size_t total = engine::Log::kMaxLines + 10;
  for (size_t i = 0; i < total; ++i) log.line("line " + std::to_string(i));
  EXPECT_EQ(log.lines().size(), engine::Log::kMaxLines);
  EXPECT_EQ(log.lines().front(), "line 10");
  EXPECT_EQ(log.lines().back(), "line " + std::to_string(total - 1));
  EXPECT_EQ(log.written(), total);
}

TEST(Log, TheFileRotatesIntoOneOlderFile) {
  // The process id keeps test runs side by side out of each other's folder, and clearing it first
  // removes what an earlier run left.
  const fs::path dir = fs::path(::testing::TempDir()) / ("log-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "glimmerby.log").string();
  {
    // The block ends the log's life before the file sizes are read.
    engine::Log log;
    log.setEchoToStderr(false);
    ASSERT_TRUE(log.openFile(path));
    const std::string text(1000, 'x');
    for (int i = 0; i < 3500; ++i) log.line(text);  // 3.5 MiB written
    log.line("last");
  }
  EXPECT_LE(fs::file_size(path), size_t(engine::Log::kMaxFileBytes));
  EXPECT_LE(fs::file_size(path + ".1"), size_t(engine::Log::kMaxFileBytes));
  // A line takes 1001 bytes with its newline. The file is set aside only when the next line would
  // not fit, so less than one line's room is left in it.
  EXPECT_GT(fs::file_size(path + ".1"), size_t(engine::Log::kMaxFileBytes) - 1001);
  EXPECT_FALSE(fs::exists(path + ".2"));
  // A reopened file counts what it already holds.
  {
    engine::Log log;
    log.setEchoToStderr(false);
    ASSERT_TRUE(log.openFile(path));
    for (int i = 0; i < 1100; ++i) log.line(std::string(1000, 'y'));
  }
  EXPECT_LE(fs::file_size(path), size_t(engine::Log::kMaxFileBytes));
  fs::remove_all(dir);
}

TEST(Log, QuotedEscapesControlCharactersAndCutsOnACharacter) {
  struct Row {
    // A std::string and not a C string, because one row holds a zero byte and gives its length of
    // 3.
    std::string in;
    // Counts bytes, not characters, and leaves the ellipsis out. The three-byte character fits a
    // limit of 3 on its own, but after "ab" the cut would fall inside it, so it goes whole.
    size_t max;
    std::string out;
  };
  const Row rows[] = {
      {"plain", 80, "plain"},
      {"a\nb", 80, "a\\nb"},
      {std::string("a\0b", 3), 80, "a\\x00b"},
      {"tab\there\r\x7f\x1b", 80, "tab\\there\\r\\x7f\\x1b"},
      {"back\\slash", 80, "back\\\\slash"},
      {"abcdef", 3, "abc…"},
      {"ab\xe7\x8c\xab", 3, "ab…"},  // never half a character
      {"\xe7\x8c\xab", 3, "\xe7\x8c\xab"},
  };
  for (const Row& r : rows) EXPECT_EQ(engine::quoted(r.in, r.max), r.out) << r.in;
}

}  // namespace
