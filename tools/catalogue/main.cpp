// glimmerby-catalogue VERB …: tools for the people who add pictures to the catalogue.
#include <iostream>
#include <string>
#include <vector>

#include "import_picture.h"

namespace {

const char* const kHelp =
    "Usage: glimmerby-catalogue VERB [options]\n"
    "\n"
    "  import PICTURE.svg --album NAME   turn line art into a catalogue picture\n"
    "\n"
    "glimmerby-catalogue VERB --help says more about each.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 1 ? 2 : 1), argv + argc);
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "import") return catalogue_tool::runImport(args, std::cout, std::cerr);
  if (verb == "-h" || verb == "--help") {
    std::cout << kHelp;
    return 0;
  }
  std::cerr << (verb.empty() ? "glimmerby-catalogue: give a verb\n" : "glimmerby-catalogue: no verb \"" + verb + "\"\n")
            << kHelp;
  return 2;
}
