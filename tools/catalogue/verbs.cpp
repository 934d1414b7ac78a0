/*
 * Words a verb's usage error; callers return its result straight as the exit code.
 */
#include "verbs.h"


namespace catalogue_tool {

int usageError(std::ostream& err, const std::string& verb, const std::string& why, const char* verbUsage) {
  err << "glimmerby-catalogue " << verb << ": " << why << "\n\n" << verbUsage;
  return kUsage;
}

}  // namespace catalogue_tool
