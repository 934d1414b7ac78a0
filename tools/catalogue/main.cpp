// glimmerby-catalogue: tools for the people who add pictures to the catalogue. See `--help`.
#include <cstdio>
#include <iostream>
#include <string>

#include "verbs.h"

namespace {

using catalogue_tool::Args;

struct Verb {
  const char* name;
  const char* summary;
  int (*run)(const Args&, std::ostream&, std::ostream&);
};

constexpr Verb kVerbs[] = {
    {"check", "check an assets folder or a content-server folder", catalogue_tool::runCheck},
    {"import", "turn an SVG line drawing into a picture of an album", catalogue_tool::runImport},
    {"serve", "serve a folder on this machine for the game to try", catalogue_tool::runServe},
};

std::string usage() {
  std::string s =
      "Usage: glimmerby-catalogue VERB [ARGS...]\n"
      "Tools for authors of Glimmerby's picture catalogue.\n\nVerbs:\n";
  for (const Verb& v : kVerbs) {
    char line[160];
    std::snprintf(line, sizeof line, "  %-8s %s\n", v.name, v.summary);
    s += line;
  }
  s += "\n  -h, --help     show this help (VERB --help for a verb's own)\n"
       "  --version      show the version\n\n"
       "Exit status: 0 all well, 1 faults found or the work failed, 2 a usage error.\n";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "glimmerby-catalogue: no verb given\n\n" << usage();
    return catalogue_tool::kUsage;
  }
  const std::string first = argv[1];
  if (first == "-h" || first == "--help" || first == "help") return std::cout << usage(), 0;
  if (first == "--version") return std::cout << "glimmerby-catalogue " << GLIMMERBY_VERSION << "\n", 0;
  for (const Verb& v : kVerbs)
    if (first == v.name) return v.run(Args(argv + 2, argv + argc), std::cout, std::cerr);
  std::cerr << "glimmerby-catalogue: unknown verb \"" << first << "\"\n\n" << usage();
  return catalogue_tool::kUsage;
}
