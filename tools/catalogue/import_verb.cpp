// `glimmerby-catalogue import`: the verb's entry; the work is in tools/picture_import.
#include "import_picture.h"
#include "verbs.h"

namespace catalogue_tool {

int runImport(const Args& args, std::ostream& out, std::ostream& err) {
  return picture_import::importPicture(args, out, err);
}

}  // namespace catalogue_tool
