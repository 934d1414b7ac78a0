// One picture of an album: its SVG line art, colour map and line image, and how they agree.
#pragma once

#include <string>

#include "fault_list.h"

namespace catalogue_tool {

// base: the album folder's path + "/" + picture name; the files are base + "_svg.svg",
// "_color.png" and "_line.png". Returns the number of regions found (0 when unknown).
size_t checkPicture(const std::string& base, FaultList& faults);

}  // namespace catalogue_tool
