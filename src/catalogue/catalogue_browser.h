// CatalogueBrowser: the catalogue side of the picture browser's controller — the routines that
// decide the root, list the albums and list one album's pictures into reused grid cells. The
// screen's own controller derives from it (ComponentOf<MianController, CatalogueBrowser>) and
// supplies the look through the hooks below.
//
//   awake():  startRoutine(GetAssetsPath()); startRoutine(LoadAlbum());
//   album button pressed → pressAlbum(key, root) → LoadTextures(key, root, true)
//   picture cell pressed → onPictureCellPressed(album, pictureName)
//
// Cells: the listing puts its n-th line image into textureItemList[n] when that cell exists (its
// name and picture change, its old press action goes), else clones `textureItem` under
// `textureItemParent`; cells beyond the last picture placed are destroyed at the end. A line image
// that cannot be read logs "加载texture失败:" + address and the next picture takes its place.
// IMPORTANT: starting a listing ends the one still running (it stops at its next wait), so two
// listings never write into one grid.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/controller.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "shell/album.h"
#include "shell/grid_cell.h"

namespace Pelanor {

class CatalogueBrowser : public engine::Controller {
 public:
  // Operation names on the buttons the listing binds (replays click them as @Name(argument)).
  static constexpr const char* kAlbumOperation = "LoadTextures";       // argument: album key
  static constexpr const char* kPictureOperation = "OnTextureItem";    // argument: picture key

  // --- Designer data
  engine::Ref<engine::Node> albumItem, albumItemParent;      // album button template and its grid
  engine::Ref<engine::Node> textureItem, textureItemParent;  // picture cell template ("mask/line" raw image, a button)
  engine::Ref<engine::Node> loading;                         // the loading cover

  // --- Listing state
  std::map<std::string, Album> dict_Album;
  std::map<std::string, engine::Ref<engine::Button>> dict_AlbumBtn;
  std::vector<TextureItem> textureItemList;

  // --- Timed routines
  engine::Routine GetAssetsPath();
  engine::Routine LoadAlbum();
  engine::Routine LoadTextures(std::string albumKey, std::string root, bool showLoading);

  // Waits until there is a root to read from: the one the probe found, or the installed albums
  // shown while the first probe of a run is still out.
  engine::WaitAwaiter waitForRoot();

  // What an album button does: the click sound, then LoadTextures(albumKey, root, true).
  void pressAlbum(const std::string& albumKey, const std::string& root);
  // True while a picture list is running.
  bool isListing() const { return listingRunning_; }

  void fields(engine::Fields& f) override;

 protected:
  // --- Hooks for the screen
  // The album's button, for the album list read from root: by default a clone of albumItem under
  // albumItemParent. Null skips the album.
  virtual engine::Button* createAlbumButton(const Album& album, const std::string& root);
  // After all album buttons are made.
  virtual void adaptAlbumButtons() {}
  // Start of every picture list: by default the cover is shown when showLoading says so.
  virtual void prepareAlbumView(const Album& album, bool showLoading);
  virtual void setLoadingCover(bool shown);
  // A cell was filled with a picture (new or reused), after its press action was bound.
  virtual void onPictureCellShown(TextureItem&) {}
  // A picture cell was pressed.
  virtual void onPictureCellPressed(const Album&, const std::string& /*pictureName*/) {}

  // The line image of the album's first picture under root (its cached copy when the cache lists
  // one), handed to `arrived`; a list or image that cannot be read is logged and hands nothing.
  engine::Routine firstLineImage(Album album, std::string root,
                                 std::function<void(std::shared_ptr<engine::Texture>)> arrived);

 private:
  bool placePictureCell(size_t index, const Album& album, const std::string& pictureName,
                        std::shared_ptr<engine::Texture> image);
  void trimPictureCells(size_t count);
  void albumListFailed();
  // One album list from root: on success the buttons are made anew and *listed set; on failure the
  // buttons stay as they are.
  engine::Routine listAlbums(std::string root, bool replacing, bool* listed);

  uint64_t listingSerial_ = 0;
  bool listingRunning_ = false;
  bool installedShown_ = false;
};

}  // namespace Pelanor
