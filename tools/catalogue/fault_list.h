// The faults one check finds: one line each, naming the file.
#pragma once

#include <string>
#include <vector>

namespace catalogue_tool {

class FaultList {
 public:
  void add(const std::string& file, const std::string& what) { lines_.push_back(file + ": " + what); }
  const std::vector<std::string>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace catalogue_tool
