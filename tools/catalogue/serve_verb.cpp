// `glimmerby-catalogue serve`.
#include <cstdio>

#include "verbs.h"

namespace catalogue_tool {

int runServe(const Args&) {
  std::fprintf(stderr, "glimmerby-catalogue serve: not built yet\n");
  return kFaults;
}

}  // namespace catalogue_tool
