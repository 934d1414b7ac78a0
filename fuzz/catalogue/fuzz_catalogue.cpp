// The catalogue's JSON readers on arbitrary text: the album list, the picture list and the daily
// update file. Whatever comes in, every name that comes out may become a key and a file name, the
// lists stay within their limits, and the log stays bounded.
#include <cstdlib>
#include <map>
#include <string_view>

#include "catalogue/catalogue_json.h"
#include "catalogue/catalogue_limits.h"
#include "catalogue/day_action.h"
#include "platform/io/data_files.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"

namespace {

class MemoryStore : public Pelanor::PrefStore {
 public:
  bool hasKey(const std::string& k) const override { return text_.count(k) || ints_.count(k); }
  void deleteKey(const std::string& k) override { text_.erase(k), ints_.erase(k); }
  int getInt(const std::string& k, int d) const override { return ints_.count(k) ? ints_.at(k) : d; }
  float getFloat(const std::string&, float d) const override { return d; }
  std::string getString(const std::string& k, const std::string& d) const override {
    return text_.count(k) ? text_.at(k) : d;
  }
  void setInt(const std::string& k, int v) override { ints_[k] = v; }
  void setFloat(const std::string&, float) override {}
  void setString(const std::string& k, const std::string& v) override { text_[k] = v; }

 private:
  std::map<std::string, std::string> text_;
  std::map<std::string, int> ints_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Log log;
  log.setEchoToStderr(false);
  if (const auto albums = Pelanor::parseAlbumList(text, log)) {
    if (albums->size() > Pelanor::limits::kMaxAlbums) std::abort();
    for (const Album& a : *albums)
      if (a.name().empty() || !engine::isSafeName(a.folder())) std::abort();
  }
  if (const auto names = Pelanor::parsePictureList(text, log)) {
    if (names->size() > Pelanor::limits::kMaxPicturesPerAlbum) std::abort();
    for (const std::string& n : *names)
      if (!engine::isSafeName(n)) std::abort();
  }
  if (log.written() > 2 * (Pelanor::limits::kQuotedSkips + 4)) std::abort();

  MemoryStore store;
  store.setString("cacheToLocal", "a_b_line\n");
  store.setString("DayAction", "2024-01-01");
  Pelanor::Config config("", &store);
  Pelanor::applyDayAction(config, std::string(text), log);
  return 0;
}
