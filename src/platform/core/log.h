// The engine log: free-text lines with no level, to stderr, a log file and a capture for tests.
// Both the capture and the file are bounded, so no amount of logging can exhaust memory or disk:
// the capture keeps the latest kMaxLines lines, and the file is rotated to "<file>.1" whenever it
// would pass kMaxFileBytes (at most two files of that size).
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  static constexpr size_t kMaxLines = 4096;
  static constexpr long kMaxFileBytes = 1L << 20;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void line(std::string_view text);

  // Lines also go to this file (appended); empty path stops file output. Returns false when it cannot open.
  bool openFile(const std::string& path);
  void setEchoToStderr(bool on) { echo_ = on; }

  // The latest lines since start or the last clear; kept for tests, replays and dumps.
  const std::deque<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  void clear() { lines_.clear(); }
  // Lines written since start, including those the capture no longer holds.
  size_t written() const { return written_; }

 private:
  struct FileCloser { void operator()(std::FILE* f) const { if (f) std::fclose(f); } };
  void rotateIfFull(size_t nextBytes);

  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string filePath_;
  long fileBytes_ = 0;
  std::deque<std::string> lines_;
  size_t written_ = 0;
  bool echo_ = true;
};

// Outside text made safe to quote in a log line: control characters escaped ("\n", "\x00"), cut
// to at most maxBytes of the original on a character boundary, with "…" when cut.
std::string quoted(std::string_view text, size_t maxBytes = 80);

}  // namespace engine
