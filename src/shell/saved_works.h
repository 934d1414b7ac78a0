// Saved works as the data folder holds them. The work files are the truth: a new work's number
// lies past every file present, whatever the store remembers, and works whose keys the store lost
// (a crash between writes, a store moved aside) are listed again from their files.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/io/image_codec.h"
#include "shell/pelanor_config.h"

namespace Pelanor {

// One past the largest of the picture's stored counter, its highest work file in the data folder
// and its highest listed work.
int nextWorkIndex(const engine::Paths& paths, const Config& config, const std::string& albumFolder,
                  const std::string& pictureName);

// Writes a saved work's image. A continued work (isNew false) replaces its own file only; a new
// work never replaces anything: when its number is taken (a counter the store lost) it takes the
// next free one. Returns the number written, or 0 with *error set.
int writeWorkImage(const engine::Paths& paths, const Config& config, const std::string& albumFolder,
                   const std::string& pictureName, int workIndex, bool isNew, std::span<const uint8_t> png,
                   std::string* error = nullptr);

// Lists a saved work: its key appended to the works list when absent and the picture's counter
// raised to its number (never lowered), both in one transaction. False when that did not land.
bool recordWork(Config& config, const std::string& albumFolder, const std::string& pictureName, int workIndex);

// Appends the work files present but not listed to the works list (by number, then key, so the
// newest shows first), logs how many, and returns the works list as it now stands.
std::vector<std::string> relistWorksOnDisk(const engine::Paths& paths, Config& config, engine::Log& log);

// The works grid shows works this large at most (its cells are 480 units); the pop-up reads the work itself.
inline constexpr int kWorkThumbnailSide = 384;

// Writes the work's thumbnail (replacing any), made from the work image. False with *error set
// when it cannot be written; the work itself is untouched either way.
bool writeWorkThumbnail(const engine::Paths& paths, const std::string& albumFolder, const std::string& pictureName,
                        int workIndex, const engine::DecodedImage& work, std::string* error = nullptr);

}  // namespace Pelanor
