// A whole catalogue folder: an assets folder or a content server's folder (the same layout, the
// server's with "CheckUpdateLocalData.json" beside "Album.json").
#pragma once

#include <functional>
#include <string>

#include "fault_list.h"

namespace catalogue_tool {

struct CheckProgress {
  // Called before each picture: its album folder and name, its place and the count of all.
  std::function<void(const std::string& album, const std::string& picture, size_t index, size_t total)> picture;
};

struct CheckSummary {
  size_t albums = 0, pictures = 0, regions = 0;
};

// dir holds "Album.json"; a folder holding "assets/Album.json" (a source tree, an install's
// share folder) is checked as its assets folder.
CheckSummary checkCatalogue(const std::string& dir, FaultList& faults, const CheckProgress& progress = {});

// The folder checkCatalogue reads for dir.
std::string catalogueFolder(const std::string& dir);

}  // namespace catalogue_tool
