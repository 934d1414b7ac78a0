/*
 * Runs the import verb from arguments to finished files. importPicture has parseArgs check the
 * command line and catalogueFolder pick the folder, works out the new lists in memory, then has
 * the art converted; only after that does it write the pictures and, last, the lists. A refusal
 * before the writes therefore leaves the catalogue as it was, apart from a folder made for --into.
 * Those two helpers print their own message and return nothing, which becomes exit code 2; later
 * refusals give 1.
 */
#include "import_picture.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "catalogue_lists.h"
#include "picture_files.h"
#include "platform/io/data_files.h"
#include "platform/svg/svg_limits.h"

namespace picture_import {

// The header's extern gives this const pointer external linkage; without that declaration it would
// be local to this file. The text repeats the name rules, the defaults and the exit codes, so it
// has to follow changes to them.
const char* const kImportHelp =
    "Usage: glimmerby-catalogue import PICTURE.svg --album NAME [--name N] [--into DIR] [--force]\n"
    "\n"
    "Turns line art into a picture a child can colour: every area the art's lines close off\n"
    "becomes a region of its own flat colour in the colour map, and the picture gets its line\n"
    "image, its SVG copy and its entry in the album's images.json (the album is added to\n"
    "Album.json when it is new). The lines are what the game draws: strokes of any colour and\n"
    "solid black shapes. A region mostly under one coloured fill of the art takes that colour\n"
    "(a magic stroke shows it); the others take bright colours, the background white.\n"
    "Art of another size or shape is fitted, centred, into the catalogue's 1024 × 1024 pixels;\n"
    "the SVG copy says so in a transform of its own.\n"
    "\n"
    "  --album NAME  the album to add the picture to; a new name makes a new album\n"
    "  --name N      the picture's name (default: the file's name without .svg)\n"
    "  --into DIR    the catalogue folder, the one holding Album.json (default: the current\n"
    "                folder when it holds Album.json, else ./assets when that does; a DIR that\n"
    "                does not exist yet is made, a new catalogue)\n"
    "  --force       replace a picture of that name (by default it is never overwritten)\n"
    "  -h, --help    show this text\n"
    "\n"
    "Names may hold only letters, digits, \"-\" and \".\" (1 to 64 of them, not starting with\n"
    "\".\"). Every file is written whole or not at all; the lists are written last, so the game\n"
    "never lists a picture whose files are missing. Exit status: 0 imported, 1 refused, 2 bad\n"
    "usage.\n";

namespace {

namespace fs = std::filesystem;

// An empty string means the option was not given; parseArgs fills in name, and catalogueFolder
// handles an empty into.
struct Request {
  std::string svg, album, name, into;
  bool force = false, help = false;
};

// Returns nothing once a message has gone to err. --help does not stop the loop, so a bad option
// after it is still refused, but it skips the checks for a missing picture or album.
std::optional<Request> parseArgs(const std::vector<std::string>& args, std::ostream& err) {
  Request r;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it stands, even one starting with "-", and moves i past it. a
    // still refers to the option itself.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        err << "glimmerby-catalogue import: " << a << " needs a value\n";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "-h" || a == "--help") {
      r.help = true;
    } else if (a == "--force") {
      r.force = true;
    } else if (a == "--album" || a == "--name" || a == "--into") {
      if (!value(a == "--album" ? r.album : a == "--name" ? r.name : r.into)) return std::nullopt;
    } else if (a.starts_with("-") && a != "-") {
      err << "glimmerby-catalogue import: unknown option " << a << " (see --help)\n";
      return std::nullopt;
    } else if (r.svg.empty()) {
      // A lone "-" gets here too and is taken as a file name.
      r.svg = a;
    } else {
      err << "glimmerby-catalogue import: one picture at a time (" << r.svg << " and " << a << ")\n";
      return std::nullopt;
    }
  }
  if (r.help) return r;
  if (r.svg.empty() || r.album.empty()) {
    err << "glimmerby-catalogue import: give the SVG file and --album NAME (see --help)\n";
    return std::nullopt;
  }
  // Only the last extension goes: art/owl.svg gives owl, and owl.big.svg gives owl.big.
  if (r.name.empty()) r.name = fs::path(r.svg).stem().string();
  // Both names can end up in paths, so a name taken from the file is held to the same rule. The
  // pointers let the message tell which of the two it is about.
  for (auto [what, name] : {std::pair{"album", &r.album}, std::pair{"picture name", &r.name}})
    if (!engine::isSafeName(*name)) {
      err << "glimmerby-catalogue import: the " << what << " \"" << *name
          << "\" may hold only letters, digits, \"-\" and \".\" (1 to 64, not starting with \".\")"
          << (name == &r.name ? "; give one with --name" : "") << "\n";
      return std::nullopt;
    }
  return r;
}

// The catalogue folder: --into, else the one the author stands in or the repository's assets/.
std::optional<std::string> catalogueFolder(const Request& r, std::ostream& err) {
  if (!r.into.empty()) {
    std::error_code ec;
    // create_directory makes one level only, so a DIR whose parent does not exist is refused.
    if (!fs::is_directory(r.into, ec) && !fs::create_directory(r.into, ec)) {
      err << "glimmerby-catalogue import: cannot make the catalogue folder " << r.into << ": " << ec.message() << "\n";
      return std::nullopt;
    }
    return r.into;
  }
  // The current folder wins when both hold an Album.json.
  for (const char* dir : {".", "assets"})
    if (engine::isFile(std::string(dir) + "/Album.json")) return std::string(dir);
  err << "glimmerby-catalogue import: no catalogue here (no Album.json in this folder or in ./assets); "
         "name one with --into DIR\n";
  return std::nullopt;
}

// A missing file reads as an empty string, which addAlbum and addPicture take as a list to be
// started.
std::string textOf(const std::string& path) {
  auto bytes = engine::readFile(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

int importPicture(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto request = parseArgs(args, err);
  if (!request) return 2;
  const Request& r = *request;
  if (r.help) {
    out << kImportHelp;
    return 0;
  }
  const auto dir = catalogueFolder(r, err);
  if (!dir) return 2;
  auto refuse = [&](const std::string& why) {
    err << "glimmerby-catalogue import: " << why << "\n";
    return 1;
  };

  std::string readError;
  const auto svgBytes = engine::readFile(r.svg, engine::SvgLimits::kMaxTextBytes, &readError);
  if (!svgBytes) {
    std::error_code ec;
    return refuse(r.svg + (fs::exists(r.svg, ec) ? " cannot be read: " + readError : " does not exist"));
  }

  ListUpdate lists = addAlbum(textOf(*dir + "/Album.json"), r.album);
  if (!lists.error.empty()) return refuse(lists.error);
  // The path uses albumFolder rather than the album's name, since a listed album may keep its
  // files under another one; hence addAlbum before addPicture.
  const std::string albumDir = *dir + "/" + lists.albumFolder;
  const std::string stem = albumDir + "/" + r.name;
  addPicture(lists, textOf(albumDir + "/images.json"), r.name);
  if (!lists.error.empty()) return refuse(lists.error);
  const std::string files[3] = {stem + "_color.png", stem + "_line.png", stem + "_svg.svg"};
  // A list entry or one leftover file is enough: if an earlier run wrote the colour map and failed
  // on the line image, this run needs --force.
  const bool there = lists.pictureListed || std::any_of(std::begin(files), std::end(files), engine::isFile);
  if (!r.force && there)
    return refuse("album " + r.album + " has a picture \"" + r.name + "\" already; --force replaces it");

  out << "importing " << r.svg << " as " << r.album << "/" << r.name << " into " << *dir << "\n";
  const PictureFiles picture = makePictureFiles(
      std::string_view(reinterpret_cast<const char*>(svgBytes->data()), svgBytes->size()),
      [&](const std::string& line) { out << "  " << line << "\n" << std::flush; });
  if (!picture.error.empty()) return refuse(r.svg + " " + picture.error);
  if (!picture.undrawn.empty()) {
    err << "glimmerby-catalogue import: warning: the game does not draw";
    for (size_t i = 0; i < picture.undrawn.size(); ++i) err << (i ? ", " : " ") << picture.undrawn[i];
    err << "; what they style or hold is left out of the lines and the regions\n";
  }
  for (const std::string& warning : smallRegionWarnings(picture.regions))
    err << "glimmerby-catalogue import: warning: " << warning << "\n";

  // ec is not looked at: without the folder the first write fails and says so.
  std::error_code ec;
  fs::create_directories(albumDir, ec);
  auto write = [&](const std::string& path, std::span<const uint8_t> bytes) {
    std::string error;
    bool taken = false;
    // Without --force the write itself refuses an existing file, which catches one made since the
    // check above; taken tells that case apart.
    const bool ok = r.force ? engine::writeFileAtomic(path, bytes, &error)
                            : engine::writeNewFileAtomic(path, bytes, &taken, &error);
    if (!ok)
      err << "glimmerby-catalogue import: " << path
          << (taken ? " appeared meanwhile; --force replaces it" : " not written: " + error) << "\n";
    return ok;
  };
  auto bytesOf = [](const std::string& text) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  };
  // Pictures before lists: a list never names files that are not there.
  if (!write(files[0], picture.colourMap) || !write(files[1], picture.lineImage) ||
      !write(files[2], bytesOf(picture.svgCopy)))
    return 1;
  // images.json goes before Album.json, so a new album is not listed until its own list exists.
  // For an album listed already albumList is empty and must not be written.
  std::string error;
  if (!engine::writeFileAtomic(albumDir + "/images.json", lists.pictureList, &error) ||
      (lists.albumIsNew && !engine::writeFileAtomic(*dir + "/Album.json", lists.albumList, &error)))
    return refuse("the lists were not written: " + error);

  const auto& regions = picture.regions.regions;
  // With 12 regions, one of them background, this prints "12 regions (11 inside the lines and the
  // background)".
  const auto inside = std::count_if(regions.begin(), regions.end(), [](const Region& g) { return !g.background; });
  out << "imported " << r.album << "/" << r.name << ": " << regions.size() << " regions (" << inside
      << " inside the lines" << (size_t(inside) < regions.size() ? " and the background)" : ")");
  if (picture.suggestedColours) out << ", " << picture.suggestedColours << " coloured as the art fills them";
  if (const int specks = picture.regions.specks)
    out << ", " << specks << (specks == 1 ? " sliver" : " slivers") << " made outline";
  out << "\n";
  if (lists.albumIsNew) out << "  new album " << r.album << " added to Album.json\n";
  return 0;
}

}  // namespace picture_import
