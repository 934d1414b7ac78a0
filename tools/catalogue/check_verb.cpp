// `glimmerby-catalogue check`.
#include <cstdio>

#include "verbs.h"

namespace catalogue_tool {

int runCheck(const Args&) {
  std::fprintf(stderr, "glimmerby-catalogue check: not built yet\n");
  return kFaults;
}

}  // namespace catalogue_tool
