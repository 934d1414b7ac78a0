#include "platform/core/log.h"

namespace engine {

Log::Log() = default;
Log::~Log() = default;

void Log::line(std::string_view text) {
  lines_.emplace_back(text);
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (file_) {
    std::fprintf(file_.get(), "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(file_.get());
  }
}

bool Log::openFile(const std::string& path) {
  file_.reset();
  if (path.empty()) return true;
  file_.reset(std::fopen(path.c_str(), "a"));
  return file_ != nullptr;
}

bool Log::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
