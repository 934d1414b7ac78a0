// `glimmerby-catalogue import`: not built yet; its own change replaces this file.

#include "verbs.h"

namespace catalogue_tool {

namespace {
constexpr const char* kUsageText =
    "Usage: glimmerby-catalogue import PICTURE.svg --album NAME [--name N]\n"
    "Turns an SVG line drawing into a picture of the album NAME (not built yet).\n";
}

int runImport(const Args& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) return out << kUsageText, kOk;
  err << "glimmerby-catalogue import: not built yet\n";
  return kFaults;
}

}  // namespace catalogue_tool
