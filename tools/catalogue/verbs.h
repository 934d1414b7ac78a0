// The verbs of glimmerby-catalogue. Each takes its own arguments (after the verb) and returns the
// program's exit code: 0 all well, 1 faults found (or the work failed), 2 a usage error.
#pragma once

#include <string>
#include <vector>

namespace catalogue_tool {

using Args = std::vector<std::string>;

inline constexpr int kOk = 0;
inline constexpr int kFaults = 1;
inline constexpr int kUsage = 2;

int runCheck(const Args& args);
int runServe(const Args& args);
int runImport(const Args& args);

// Prints "glimmerby-catalogue VERB: WHY" and the verb's usage on stderr; returns kUsage.
int usageError(const std::string& verb, const std::string& why, const char* usage);

}  // namespace catalogue_tool
