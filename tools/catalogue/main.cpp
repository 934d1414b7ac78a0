// glimmerby-catalogue VERB …: the import verb alone until the program's verb table joins it.
#include <iostream>
#include <string>

#include "verbs.h"

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "import") return catalogue_tool::runImport(catalogue_tool::Args(argv + 2, argv + argc), std::cout, std::cerr);
  std::cerr << "Usage: glimmerby-catalogue import PICTURE.svg --album NAME (see import --help)\n";
  return catalogue_tool::kUsage;
}
