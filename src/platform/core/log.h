// The engine log: free-text lines with no level, to stderr, a log file and a capture for tests.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void line(std::string_view text);

  // Lines also go to this file (appended); empty path stops file output. Returns false when it cannot open.
  bool openFile(const std::string& path);
  void setEchoToStderr(bool on) { echo_ = on; }

  // Every line since start or the last clear; kept for tests, replays and dumps.
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  struct FileCloser { void operator()(std::FILE* f) const { if (f) std::fclose(f); } };
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::vector<std::string> lines_;
  bool echo_ = true;
};

}  // namespace engine
