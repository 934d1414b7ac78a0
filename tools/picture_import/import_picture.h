// `glimmerby-catalogue import`: line art in an SVG file becomes a picture of a catalogue folder.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace picture_import {

// The verb's --help text.
extern const char* const kImportHelp;

// args: what follows the verb. Progress and the result go to out, refusals and warnings to err.
// 0: imported; 1: refused (bad art, a picture in the way, a file not written); 2: bad usage.
int importPicture(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace picture_import
