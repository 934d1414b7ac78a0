/*
 * Keeps three records of saved works in step: the image files in the data folder, the works list
 * and the counter of each picture. Saving writes the file first with writeWorkImage, and the
 * number that call returns is the one recordWork has to be given, since it can differ from the
 * number asked for. relistWorksOnDisk goes the other way and rebuilds list entries and counters
 * from the files. Both directions change list and counters inside Config::writeTogether, so the
 * two cannot drift apart halfway.
 */
#include "shell/saved_works.h"

#include <algorithm>
#include <set>

#include "platform/io/data_files.h"
#include "platform/io/image_shrink.h"
#include "shell/keys.h"

namespace Pelanor {

namespace {

// Work files whose names could have been written by this game.
std::vector<WorkKeyParts> workFilesOnDisk(const engine::Paths& paths) {
  // Numbers below 1 are passed over because works count from 1 and writeWorkImage returns 0 for
  // failure.
  std::vector<WorkKeyParts> out;
  for (const std::string& file : engine::listFiles(paths.data)) {
    auto parts = parseWorkFileName(file);
    if (parts && parts->workIndex > 0 && engine::isSafeName(parts->albumFolder) &&
        engine::isSafeName(parts->pictureName))
      out.push_back(std::move(*parts));
  }
  return out;
}

}  // namespace

int nextWorkIndex(const engine::Paths& paths, const Config& config, const std::string& albumFolder,
                  const std::string& pictureName) {
  // The floor of 0 makes 1 the first number even if the stored counter is negative. With counter
  // 3, files 1 and 5 and a listed work 4, the result is 6.
  int highest = std::max(0, config.GetHistoryIndex(pictureKey(albumFolder, pictureName)));
  const auto ofThisPicture = [&](const WorkKeyParts& p) {
    return p.albumFolder == albumFolder && p.pictureName == pictureName;
  };
  for (const WorkKeyParts& p : workFilesOnDisk(paths))
    if (ofThisPicture(p)) highest = std::max(highest, p.workIndex);
  // A listed work counts even when its file is gone, so its key is not handed to a different
  // image.
  for (const std::string& key : config.HistoryImages())
    if (auto p = splitWorkKey(key); p && ofThisPicture(*p)) highest = std::max(highest, p->workIndex);
  return highest + 1;
}

int writeWorkImage(const engine::Paths& paths, const Config& config, const std::string& albumFolder,
                   const std::string& pictureName, int workIndex, bool isNew, std::span<const uint8_t> png,
                   std::string* error) {
  if (!isNew) return engine::writeFileAtomic(paths.dataFile(workFileName(albumFolder, pictureName, workIndex)), png, error)
                         ? workIndex
                         : 0;
  // The number asked for is only a lower bound: asking for 4 when 6 is the highest known starts
  // the tries at 7.
  int n = std::max(workIndex, nextWorkIndex(paths, config, albumFolder, pictureName));
  // The scan above can be out of date by the time of the write, so the write itself reports a
  // taken name and the next number is tried, 1000 times at most.
  for (int tries = 0; tries < 1000; ++tries, ++n) {
    bool taken = false;
    if (engine::writeNewFileAtomic(paths.dataFile(workFileName(albumFolder, pictureName, n)), png, &taken, error))
      return n;
    // Any failure other than a taken name ends the search, with the error as the write left it.
    if (!taken) return 0;
  }
  if (error) *error = "no free work number";
  return 0;
}

bool recordWork(Config& config, const std::string& albumFolder, const std::string& pictureName, int workIndex) {
  return config.writeTogether([&] {
    const std::string key = workKey(albumFolder, pictureName, workIndex);
    std::vector<std::string> works = config.HistoryImages();
    // A continued work is already listed, so it keeps its place and the list is not written again.
    if (std::find(works.begin(), works.end(), key) == works.end()) {
      works.push_back(key);
      config.setHistoryImages(works);
    }
    const std::string counter = pictureKey(albumFolder, pictureName);
    // Continuing work 2 while the counter stands at 5 leaves 5, so later numbers still lie past
    // every earlier one.
    if (config.GetHistoryIndex(counter) < workIndex) config.SetHistoryIndex(counter, workIndex);
  });
}

std::vector<std::string> relistWorksOnDisk(const engine::Paths& paths, Config& config, engine::Log& log) {
  std::vector<std::string> works = config.HistoryImages();
  const std::set<std::string> listed(works.begin(), works.end());
  std::vector<WorkKeyParts> found;
  for (WorkKeyParts& p : workFilesOnDisk(paths))
    if (!listed.count(workKey(p.albumFolder, p.pictureName, p.workIndex))) found.push_back(std::move(p));
  if (found.empty()) return works;
  // The order does not depend on how the folder was listed: work 2 of one picture comes before
  // work 3 of another, and the picture key only breaks ties.
  std::sort(found.begin(), found.end(), [](const WorkKeyParts& a, const WorkKeyParts& b) {
    if (a.workIndex != b.workIndex) return a.workIndex < b.workIndex;
    return pictureKey(a.albumFolder, a.pictureName) < pictureKey(b.albumFolder, b.pictureName);
  });
  for (const WorkKeyParts& p : found) works.push_back(workKey(p.albumFolder, p.pictureName, p.workIndex));
  // The returned list already holds the found works, so they appear even if this transaction does
  // not land; they then stay unlisted in the store and the next call finds them again.
  const bool stored = config.writeTogether([&] {
    config.setHistoryImages(works);
    for (const WorkKeyParts& p : found) {
      const std::string counter = pictureKey(p.albumFolder, p.pictureName);
      if (config.GetHistoryIndex(counter) < p.workIndex) config.SetHistoryIndex(counter, p.workIndex);
    }
  });
  log.line("saved works: " + std::to_string(found.size()) + " work file(s) in the data folder were not listed" +
           (stored ? "; listed again" : "; shown, but the list could not be stored"));
  return works;
}

bool writeWorkThumbnail(const engine::Paths& paths, const std::string& albumFolder, const std::string& pictureName,
                        int workIndex, const engine::DecodedImage& work, std::string* error) {
  // Both names become part of the file name, so they are checked before any pixels are processed.
  if (!engine::isSafeName(albumFolder) || !engine::isSafeName(pictureName)) {
    if (error) *error = "not a safe file name";
    return false;
  }
  const engine::DecodedImage small = engine::shrinkImage(work, kWorkThumbnailSide);
  const engine::PngEncoded png = engine::encodePngRgba(small.pixels, small.width, small.height);
  // Nothing has been written at this point, so a failed encoding leaves an earlier thumbnail in
  // place.
  if (!png.ok) {
    if (error) *error = png.error;
    return false;
  }
  return engine::writeFileAtomic(paths.dataFile(workThumbnailFileName(albumFolder, pictureName, workIndex)), png.bytes,
                                 error);
}

}  // namespace Pelanor
