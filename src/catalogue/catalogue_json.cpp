#include "catalogue/catalogue_json.h"

#include <set>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue_limits.h"
#include "platform/io/data_files.h"

namespace Pelanor {

namespace {

using Json = nlohmann::json;

// One element of a catalogue list, as much of it as the game reads: the text of its "name" and
// "folder" members (when they are text, or an integer for "name"), and a bounded sketch of the
// element for the log.
struct ListEntry {
  bool isObject = false;
  std::optional<std::string> name, folder;
  std::string sketch;
};

enum class Shape { RootArray, TextureNameArray };

struct ListScan {
  bool ok = false;            // the file has the list's shape (and parsed up to where reading stopped)
  std::vector<ListEntry> entries;
  bool tooDeep = false;       // reading stopped at kMaxJsonDepth
  bool tooMany = false;       // reading stopped at kMaxListEntries
};

// A SAX reader that keeps only the list's entries: no tree of the file is built, so neither the
// file's depth nor its size costs more than the limits allow, and nothing here recurses.
class ListReader : public nlohmann::json_sax<Json> {
 public:
  explicit ListReader(Shape shape) : shape_(shape), listDepth_(shape == Shape::RootArray ? 1 : 2) {}

  ListScan scan;
  bool stopped = false;  // by a limit, not by an error
  bool listSeen = false;
  bool wrongShape = false;

  bool null() override { return primitive("null", std::nullopt, false); }
  bool boolean(bool v) override { return primitive(v ? "true" : "false", std::nullopt, false); }
  bool number_integer(number_integer_t v) override { return primitive(std::to_string(v), std::to_string(v), false); }
  bool number_unsigned(number_unsigned_t v) override { return primitive(std::to_string(v), std::to_string(v), false); }
  bool number_float(number_float_t, const string_t& raw) override { return primitive(raw, std::nullopt, false); }
  bool string(string_t& v) override { return primitive("\"" + v + "\"", v, true); }
  bool binary(binary_t&) override { return primitive("<binary>", std::nullopt, false); }

  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close("}"); }
  bool end_array() override { return close("]"); }

  bool key(string_t& k) override {
    if (depth_ == 1 && shape_ == Shape::TextureNameArray) rootKey_ = k;
    if (inEntry()) {
      if (depth_ == listDepth_ + 1) entryKey_ = k;
      sketch(sketchNeedsComma() + "\"" + k + "\":");
      afterKey_ = true;
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool inList() const { return listOpen_ && depth_ >= listDepth_; }
  bool inEntry() const { return inList() && depth_ > listDepth_; }

  // A value or container begins at the list's own level: a new entry, unless there are enough.
  bool beginEntry(bool isObject) {
    if (scan.entries.size() >= limits::kMaxListEntries) {
      scan.tooMany = true;
      stopped = true;
      return false;
    }
    scan.entries.emplace_back();
    scan.entries.back().isObject = isObject;
    return true;
  }

  std::string sketchNeedsComma() {
    if (!inEntry() || afterKey_) return "";
    const std::string& s = scan.entries.back().sketch;
    return !s.empty() && s.back() != '[' && s.back() != '{' ? "," : "";
  }

  void sketch(const std::string& text) {
    afterKey_ = false;
    std::string& s = scan.entries.back().sketch;
    if (s.size() < limits::kQuotedEntryBytes + 1) s.append(text, 0, limits::kQuotedEntryBytes + 1 - s.size());
  }

  bool primitive(const std::string& text, const std::optional<std::string>& asName, bool isText) {
    if (depth_ == 0) {
      wrongShape = true;  // the file is one bare value
      return false;
    }
    if (inList() && depth_ == listDepth_) {
      if (!beginEntry(false)) return false;
      sketch(text);
      return true;
    }
    if (inEntry()) {
      if (depth_ == listDepth_ + 1 && containerIsObject_.back()) {
        ListEntry& e = scan.entries.back();
        if (entryKey_ == "name") e.name = asName;
        if (entryKey_ == "folder") e.folder = isText ? asName : std::nullopt;
      }
      sketch(sketchNeedsComma() + text);
    }
    return true;
  }

  bool open(bool isObject) {
    if (depth_ + 1 > limits::kMaxJsonDepth) {
      scan.tooDeep = true;
      stopped = true;
      if (inEntry()) scan.entries.pop_back();  // half read
      return false;
    }
    if (depth_ == 0) {
      const bool rightRoot = shape_ == Shape::RootArray ? !isObject : isObject;
      if (!rightRoot) {
        wrongShape = true;
        return false;
      }
      if (shape_ == Shape::RootArray) listOpen_ = listSeen = true;
    } else if (depth_ == 1 && shape_ == Shape::TextureNameArray && rootKey_ == "TextureName") {
      // A second "TextureName" replaces the first, as the last of a repeated key counts.
      if (!isObject) {
        listOpen_ = listSeen = true;
        scan.entries.clear();
      } else {
        sawObjectList_ = true;
      }
    } else if (inList() && depth_ == listDepth_) {
      if (!beginEntry(isObject)) return false;
      ++depth_;
      containerIsObject_.push_back(isObject);
      sketch(isObject ? "{" : "[");
      return true;
    } else if (inEntry()) {
      const std::string comma = sketchNeedsComma();
      if (depth_ == listDepth_ + 1 && containerIsObject_.back()) {
        // A member that is not a plain value: it names nothing (the last of a repeated key counts).
        ListEntry& e = scan.entries.back();
        if (entryKey_ == "name") e.name.reset();
        if (entryKey_ == "folder") e.folder.reset();
        entryKey_.clear();
      }
      ++depth_;
      containerIsObject_.push_back(isObject);
      sketch(comma + (isObject ? "{" : "["));
      return true;
    }
    ++depth_;
    containerIsObject_.push_back(isObject);
    return true;
  }

  bool close(const char* text) {
    if (inEntry()) sketch(text);
    --depth_;
    containerIsObject_.pop_back();
    if (depth_ == listDepth_ - 1 && listOpen_) {
      listOpen_ = false;
      scan.ok = true;
    }
    if (depth_ == listDepth_) entryKey_.clear();
    return true;
  }

 public:
  bool sawObjectList_ = false;

 private:
  Shape shape_;
  int listDepth_;
  int depth_ = 0;
  std::vector<bool> containerIsObject_;
  bool listOpen_ = false;
  bool afterKey_ = false;
  std::string rootKey_, entryKey_;
};

ListScan scanList(std::string_view text, Shape shape) {
  ListReader reader(shape);
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &reader);
  ListScan scan = std::move(reader.scan);
  if (reader.wrongShape) return {};
  if (!parsed && !reader.stopped) return {};  // not JSON: the whole file is refused
  if (reader.stopped) scan.ok = reader.listSeen;
  if (shape == Shape::TextureNameArray && reader.sawObjectList_ && !scan.ok) return {};
  return scan;
}

// Skipped entries: the first few quoted, the rest counted in one closing line.
class SkipLog {
 public:
  SkipLog(engine::Log& log, std::string file) : log_(log), file_(std::move(file)) {}
  ~SkipLog() {
    if (skipped_ > limits::kQuotedSkips)
      log_.line(file_ + ": " + std::to_string(skipped_ - limits::kQuotedSkips) + " more entries skipped");
  }
  void skip(const std::string& why) {
    if (++skipped_ <= limits::kQuotedSkips) log_.line(file_ + ": " + why);
  }

 private:
  engine::Log& log_;
  std::string file_;
  size_t skipped_ = 0;
};

std::string shown(const std::string& text) { return "\"" + engine::quoted(text, limits::kQuotedEntryBytes) + "\""; }

std::string describe(const ListEntry& e) {
  return (e.isObject ? "" : "a non-object ") + engine::quoted(e.sketch, limits::kQuotedEntryBytes);
}

void logStop(engine::Log& log, const std::string& file, const ListScan& scan) {
  if (scan.tooDeep)
    log.line(file + ": nested deeper than " + std::to_string(limits::kMaxJsonDepth) + " levels after " +
             std::to_string(scan.entries.size()) + " entries; the rest is ignored");
  if (scan.tooMany)
    log.line(file + ": more than " + std::to_string(limits::kMaxListEntries) + " entries; the rest is ignored");
}

void logOverLimit(engine::Log& log, const std::string& file, size_t kept, size_t over, const char* what) {
  if (over > 0)
    log.line(file + ": only the first " + std::to_string(kept) + " " + what + " are listed; " + std::to_string(over) +
             " more are ignored");
}

}  // namespace

std::optional<std::vector<Album>> parseAlbumList(std::string_view text, engine::Log& log) {
  const ListScan scan = scanList(text, Shape::RootArray);
  if (!scan.ok) {
    log.line("Album.json is not a JSON array; no albums are listed");
    return std::nullopt;
  }
  std::vector<Album> albums;
  size_t overLimit = 0;
  {
    SkipLog skips(log, "Album.json");
    std::set<std::string> seen;
    for (const ListEntry& entry : scan.entries) {
      if (!entry.name || !entry.folder) {
        skips.skip("skipped an entry without a text \"name\" and \"folder\": " + describe(entry));
        continue;
      }
      // Only the folder becomes part of addresses and file names; the album key is a lookup key.
      if (entry.name->empty() || !engine::isSafeName(*entry.folder)) {
        skips.skip("skipped album " + shown(*entry.name) + " in folder " + shown(*entry.folder) +
                   ": a folder name must be 1 to 64 letters, digits, \"-\" or \".\"");
        continue;
      }
      if (!seen.insert(*entry.name).second) {
        skips.skip("skipped a second album named " + shown(*entry.name));
        continue;
      }
      if (albums.size() >= limits::kMaxAlbums) {
        ++overLimit;
        continue;
      }
      albums.emplace_back(*entry.name, *entry.folder);
    }
  }
  logOverLimit(log, "Album.json", limits::kMaxAlbums, overLimit, "albums");
  logStop(log, "Album.json", scan);
  return albums;
}

std::optional<std::vector<std::string>> parsePictureList(std::string_view text, engine::Log& log) {
  const ListScan scan = scanList(text, Shape::TextureNameArray);
  if (!scan.ok) {
    log.line("images.json has no \"TextureName\" array; the album is not listed");
    return std::nullopt;
  }
  std::vector<std::string> names;
  size_t overLimit = 0;
  {
    SkipLog skips(log, "images.json");
    for (const ListEntry& entry : scan.entries) {
      if (!entry.name) {
        skips.skip("skipped an entry without a text \"name\": " + describe(entry));
        continue;
      }
      if (!engine::isSafeName(*entry.name)) {
        skips.skip("skipped picture " + shown(*entry.name) + ": names must be 1 to 64 letters, digits, \"-\" or \".\"");
        continue;
      }
      if (names.size() >= limits::kMaxPicturesPerAlbum) {
        ++overLimit;
        continue;
      }
      names.push_back(*entry.name);
    }
  }
  logOverLimit(log, "images.json", limits::kMaxPicturesPerAlbum, overLimit, "pictures");
  logStop(log, "images.json", scan);
  return names;
}

}  // namespace Pelanor
