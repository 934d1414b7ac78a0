// Adding a picture to a catalogue folder's lists: the album in "Album.json" when it is new, the
// picture in the album's "images.json". Entries written here carry "imported": true (the game reads
// only "name" and "folder"), so `art/generate` knows to keep them when it rewrites the lists.
#pragma once

#include <string>

namespace picture_import {

struct ListUpdate {
  std::string albumFolder;  // where the album's files go (its "folder" when it is listed already)
  std::string albumList;    // the new text of "Album.json" (empty: unchanged)
  std::string pictureList;  // the new text of the album's "images.json"
  bool albumIsNew = false;
  bool pictureListed = false;  // the name was in "images.json" already
  std::string error;
};

// albumListText / pictureListText: the files as they stand (empty when there is none yet);
// pictureListText is read once albumFolder is known, so this is done in two steps.
ListUpdate addAlbum(const std::string& albumListText, const std::string& album);
void addPicture(ListUpdate& update, const std::string& pictureListText, const std::string& picture);

}  // namespace picture_import
