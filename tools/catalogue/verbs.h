// The verbs of glimmerby-catalogue. Each takes its own arguments (after the verb), writes results
// to out and refusals to err, and returns the program's exit code: 0 all well, 1 faults found (or
// the work failed), 2 a usage error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace catalogue_tool {

using Args = std::vector<std::string>;

inline constexpr int kOk = 0;
inline constexpr int kFaults = 1;
inline constexpr int kUsage = 2;

int runCheck(const Args& args, std::ostream& out, std::ostream& err);
int runServe(const Args& args, std::ostream& out, std::ostream& err);
int runImport(const Args& args, std::ostream& out, std::ostream& err);

// Writes "glimmerby-catalogue VERB: WHY" and the verb's usage to err; returns kUsage.
int usageError(std::ostream& err, const std::string& verb, const std::string& why, const char* usage);

}  // namespace catalogue_tool
