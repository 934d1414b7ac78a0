/*
 * Each line goes to a bounded in-memory deque, then to stderr while echo is on, then to the file
 * if one is open. line() lets rotateIfFull() make room before it writes, working from the path and
 * byte count that openFile() sets. quoted() uses none of this state: it escapes text for callers
 * to put in a line.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Log::Log() = default;
Log::~Log() = default;

void Log::line(std::string_view text) {
  if (lines_.size() >= kMaxLines) lines_.pop_front();
  lines_.emplace_back(text);
  ++written_;
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (file_) {
    // The extra 1 is the newline. Rotation leaves file_ null when the reopen fails, hence the
    // second test below.
    rotateIfFull(text.size() + 1);
    if (file_) {
      std::fprintf(file_.get(), "%.*s\n", static_cast<int>(text.size()), text.data());
      std::fflush(file_.get());
      fileBytes_ += long(text.size()) + 1;
    }
  }
}

void Log::rotateIfFull(size_t nextBytes) {
  // An empty file is not rotated, so a line longer than the limit still gets written. With 1048570
  // bytes in the file, 6 more fit exactly and 7 rotate it.
  if (fileBytes_ == 0 || fileBytes_ + long(nextBytes) <= kMaxFileBytes) return;
  // Closed before the rename, because some systems refuse to rename an open file.
  file_.reset();
  std::rename(filePath_.c_str(), (filePath_ + ".1").c_str());
  file_.reset(std::fopen(filePath_.c_str(), "w"));
  fileBytes_ = 0;
}

bool Log::openFile(const std::string& path) {
  file_.reset();
  filePath_ = path;
  fileBytes_ = 0;
  if (path.empty()) return true;
  file_.reset(std::fopen(path.c_str(), "a"));
  if (!file_) return false;
  // A file opened for appending need not start positioned at its end, and ftell must give the
  // existing size.
  std::fseek(file_.get(), 0, SEEK_END);
  fileBytes_ = std::ftell(file_.get());
  if (fileBytes_ < 0) fileBytes_ = 0;
  return true;
}

bool Log::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

std::string quoted(std::string_view text, size_t maxBytes) {
  // text[end] is the first byte left out. For "aé" (3 bytes) with maxBytes 2 it is a continuation
  // byte, so end drops to 1 and the result is "a…".
  size_t end = std::min(text.size(), maxBytes);
  // Never cut inside a UTF-8 sequence: back up over continuation bytes.
  if (end < text.size())
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  std::string out;
  out.reserve(end + 8);
  for (size_t i = 0; i < end; ++i) {
    // As a signed char, UTF-8 bytes from 0x80 up would be negative, pass the c < 0x20 test and be
    // escaped.
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += char(c);
        }
    }
  }
  if (end < text.size()) out += "…";
  return out;
}

}  // namespace engine
