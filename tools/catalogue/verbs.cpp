#include "verbs.h"

#include <cstdio>

namespace catalogue_tool {

int usageError(const std::string& verb, const std::string& why, const char* verbUsage) {
  std::fprintf(stderr, "glimmerby-catalogue %s: %s\n\n%s", verb.c_str(), why.c_str(), verbUsage);
  return kUsage;
}

}  // namespace catalogue_tool
