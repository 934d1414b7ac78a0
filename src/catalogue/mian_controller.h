// MianController: the picture browser "MainMenu" — the album chooser, the picture grid of one album,
// the works grid with its pop-up (continue or delete a work), the two tabs and the new-work badge.
// The catalogue routines (root, album list, picture list) come from CatalogueBrowser; this class
// gives them their look and hands the chosen picture or work to the colouring page through
// Pelanor::Config before loading "PaintGamePage".
//
// Back key, on the frame it goes down: album chooser → "HomeScene"; pop-up open → close it;
// otherwise showSelectPanel (works tab → albums tab → album chooser).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue_browser.h"
#include "platform/anim/animator.h"
#include "shell/carousel/btn_images_asset.h"
#include "shell/grid_cell.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

class MianController : public engine::ComponentOf<MianController, CatalogueBrowser> {
 public:
  const char* typeName() const override { return "MianController"; }
  static constexpr const char* kWorkOperation = "OnHistoryItem";  // argument: work key
  static constexpr const char* kPaintScreenName = "PaintGamePage";

  // --- Designer data (albumItem, textureItem, their grids and `loading` are CatalogueBrowser's)
  engine::Ref<engine::Node> selectPanel;  // the album chooser
  engine::Ref<engine::Node> mianPanel;    // the tabs, the picture grid and the works grid
  engine::Ref<engine::Node> albumPanel;   // the picture grid's page; child "title" with an Image
  engine::Ref<engine::Node> myWorkPanel;  // the works grid's page
  engine::Ref<engine::Node> noWorkImage;  // shown while there are no works
  engine::Ref<engine::Button> albumBtn, myWorkBtn;            // the tabs; their Image shows on/off
  engine::Ref<engine::Node> historyItem, historyItemParent;   // work cell ("mask/history", "mask/line") and grid
  engine::Ref<engine::Animator> popAnim;  // "showHistoryPop", "hideHistoryPop"; child "HistoryPop/bg/history[/line]"
  engine::Ref<engine::Animator> myWorkAnim;  // "myWorkAnim" on newImage
  engine::Ref<engine::Node> newImage;        // the new-work badge on the works tab

  // --- Run-time state
  std::map<std::string, BtnImagesAsset> dict_BtnImagesAsset;
  std::vector<HistoryItem> historyItemList;
  HistoryItem historyObj;
  bool isShowMain = false;
  bool isMyWorkPanelShow = false;
  bool isHistoryPopShow = false;

  // --- Lifecycle
  void awake() override;
  void update() override;

  // --- The works list: newest first, one cell per work image that reads.
  engine::Routine LoadHistory();

  // --- Operations bound to controls
  void showMianPanel();
  void showAlbumPanel();
  void showMyWorkPanel();
  void showSelectPanel();
  void backToHome();
  void ShowHistoryPop();
  void HideHistoryPop();
  void HistoryPop_continueBtn();
  void HistoryPop_deleteBtn();

  // Album buttons shrink when height ÷ width (single precision) is at most 1.6 (double precision),
  // so an exact 16:10 screen keeps them.
  static bool isWideScreen(int width, int height);

  void fields(engine::Fields& f) override;

 protected:
  engine::Button* createAlbumButton(const Album& album, const std::string& root) override;
  void adaptAlbumButtons() override;
  void prepareAlbumView(const Album& album, bool showLoading) override;
  void onPictureCellPressed(const Album& album, const std::string& pictureName) override;

 private:
  void selectAlbumTab();
  static void showAlbumCover(engine::Node& cell, std::shared_ptr<engine::Texture> picture);
  void showTabPictures(bool albumsSelected);
  void centreGrids();
  void openWork(const std::string& workKey, engine::Node* cell);
  engine::Routine showFullWork(std::string workKey);
  void setShownNoWork(bool shown);
  void updateNoWorkImage();
  void playSound(void (SoundManager::*effect)());
};

}  // namespace Pelanor
