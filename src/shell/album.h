// One album of the catalogue: its key (also the key of its button images) and its folder under the root.
#pragma once

#include <string>
#include <utility>

class Album {
 public:
  Album() = default;
  Album(std::string name, std::string folder) : name_(std::move(name)), folder_(std::move(folder)) {}

  const std::string& name() const { return name_; }
  void setName(std::string value) { name_ = std::move(value); }
  const std::string& folder() const { return folder_; }
  void setFolder(std::string value) { folder_ = std::move(value); }

 private:
  std::string name_;
  std::string folder_;
};
