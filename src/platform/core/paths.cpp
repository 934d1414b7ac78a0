/*
 * Builds the folders and file URLs the game uses from settings, the environment and the running
 * program's link, reporting file system errors through results.
 */
#include "platform/core/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

std::string fileUrl(const std::string& path) {
  std::error_code ec;
  auto abs = std::filesystem::absolute(path, ec);
  // An unresolvable path is used as given; normalising is purely textual, so symbolic links stay
  // as they are.
  std::string p = ec ? path : abs.lexically_normal().string();
  // Normalising keeps a trailing slash, so "/a/b/" is cut to "/a/b" for callers that append their
  // own.
  if (!p.empty() && p.back() == '/' && p.size() > 1) p.pop_back();
  return "file://" + p;
}

std::string Paths::dataUrl(const std::string& fileName) const { return fileUrl(data) + "/" + fileName; }
std::string Paths::assetsUrl() const { return fileUrl(assets) + "/"; }

std::string Paths::defaultDataFolder() {
  // An empty variable counts as unset.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/glimmerby";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/glimmerby";
  return "glimmerby-data";
}

std::string Paths::defaultPicturesFolder() {
  if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x) return std::string(x) + "/Glimmerby";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/Pictures/Glimmerby";
  return "Glimmerby-pictures";
}

std::string Paths::executableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

bool Paths::ensureFolder(const std::string& path) {
  std::error_code ec;
  // The result is ignored because it is also false for a folder that already exists; is_directory
  // decides.
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
