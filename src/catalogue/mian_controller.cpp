/*
 * Runs the picture browser's views: the album chooser, one album's pictures and the saved works.
 * awake wires the tabs, puts the chooser in front and starts the loading routines; update turns
 * the back key into one step outwards. The flags isShowMain, isMyWorkPanelShow and
 * isHistoryPopShow record what is open and decide where that step leads, so they must change
 * together with the panels. A pressed picture is described in the shared Config before the paint
 * screen is loaded, as that is how the choice is handed over.
 */
#include "catalogue/mian_controller.h"

#include "catalogue/catalogue_root.h"
#include "shell/saved_works.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/input.h"
#include "platform/render/image.h"
#include "platform/render/raw_image.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/scroll_view.h"
#include "shell/keys.h"
#include "shell/pelanor_config.h"
#include "shell/screen_shape.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

namespace {

constexpr const char* kHomeScreen = "HomeScene";
constexpr const char* kAlbumTab = "AlbumBtn";
constexpr const char* kMyWorkTab = "MyWorkBtn";
constexpr float kGridContentWidth = 1020;

// An unset reference is skipped, so a screen lacking one of the optional nodes still works.
void setShown(const engine::Ref<engine::Node>& node, bool shown) {
  if (engine::Node* n = node.get()) n->setActive(shown);
}

}  // namespace

// At 1200 by 1920 the single-precision ratio is about 1.60000002, just above the double 1.6, so
// the answer is false; 1536 by 2048 gives 1.33 and true.
bool MianController::isWideScreen(int width, int height) {
  return screenShape::heightPerWidthAtMostDouble(width, height, 1.6);
}

// Takes the effect as a member pointer so that the check for a missing sound manager stands in one
// place; without one the call is silent.
void MianController::playSound(void (SoundManager::*effect)()) {
  if (SoundManager* sound = SoundManager::instance.get()) (sound->*effect)();
}

void MianController::awake() {
  // The cover goes up before any loading starts; LoadHistory takes it down at its end, except on a
  // return from the game.
  setLoadingCover(true);
  // Must come before selectAlbumTab and the album routine, because the tabs and createAlbumButton
  // look their pictures up in this map.
  dict_BtnImagesAsset = loadBtnImagesAssets(*engine());
  if (auto* tab = albumBtn.get()) tab->onClick.add<MianController>(this, "showAlbumPanel", "", [](MianController& c) { c.showAlbumPanel(); });
  if (auto* tab = myWorkBtn.get()) tab->onClick.add<MianController>(this, "showMyWorkPanel", "", [](MianController& c) { c.showMyWorkPanel(); });
  centreGrids();

  textureItemList.clear();
  historyItemList.clear();
  setShown(selectPanel, true);
  setShown(mianPanel, false);
  isShowMain = false;
  // Used instead of showAlbumPanel, which would also play the button sound as the screen opens.
  selectAlbumTab();

  // LoadHistory waits for the root by itself, so it can be started here without waiting for
  // GetAssetsPath to end.
  startRoutine(GetAssetsPath());
  startRoutine(LoadAlbum());
  startRoutine(LoadHistory());
}

void MianController::centreGrids() {
  engine::Node* pictures = textureItemParent.get();
  if (!pictures) return;
  // Half of what the content leaves free: a grid 1080 wide gets (1080 - 1020) / 2 = 30. All three
  // grids take the picture grid's value, and a grid narrower than the content gets a negative one.
  const int left = static_cast<int>((pictures->rectSize().x - kGridContentWidth) * 0.5f);
  for (engine::Node* grid : {pictures, historyItemParent.get(), albumItemParent.get()})
    if (auto* layout = grid ? grid->get<engine::GridLayout>() : nullptr) layout->padding.left = left;
}

void MianController::update() {
  auto* input = engine()->service<engine::Input>();
  if (!input || !input->backWentDown()) return;
  // Only one branch runs per press, and the pop-up is tested before the panels beneath it, so back
  // closes one level at a time.
  if (!isShowMain) backToHome();
  else if (isHistoryPopShow) HideHistoryPop();
  else showSelectPanel();
}

// --- Album buttons

engine::Button* MianController::createAlbumButton(const Album& album, const std::string& root) {
  // The base class makes the cell; the rest here only gives it a name and a look.
  engine::Button* button = CatalogueBrowser::createAlbumButton(album, root);
  if (!button) return nullptr;
  engine::Node* cell = button->node();
  cell->name = album.name();
  auto* image = cell->get<engine::Image>();
  const auto set = dict_BtnImagesAsset.find(album.name());
  if (set != dict_BtnImagesAsset.end()) {
    // The chooser uses the set's sprite_off; prepareAlbumView shows sprite_on of the same set as
    // the page title. The label is hidden because the picture stands in for it.
    if (image) image->sprite = set->second.sprite_off;
    if (engine::Node* label = cell->find("label")) label->setActive(false);
    return button;
  }
  // An album without pictures of its own (one an author has just added): the template's plain card
  // with its name, and its first picture on the card as soon as it arrives, as the bundled albums
  // show theirs, so a child who cannot read still knows it.
  engine()->log().line("MianController: no button image set \"" + engine::quoted(album.name()) +
                     "\"; its button shows its name and first picture");
  if (engine::Node* label = cell->find("label"))
    if (auto* text = label->get<engine::Text>()) text->text = album.name();
  // The picture arrives later, when the cell may already be gone, so the callback holds a Ref and
  // checks it instead of keeping the raw pointer.
  startRoutine(firstLineImage(album, root, [card = engine::Ref<engine::Node>(cell)](std::shared_ptr<engine::Texture> picture) {
    if (engine::Node* c = card.get()) showAlbumCover(*c, std::move(picture));
  }));
  return button;
}

void MianController::showAlbumCover(engine::Node& cell, std::shared_ptr<engine::Texture> picture) {
  engine::Node* cover = cell.find("cover");
  auto* raw = cover ? cover->get<engine::RawImage>() : nullptr;
  if (!raw || !picture) return;
  // Fitted into the cover's square, keeping the picture's shape.
  const engine::Vector2 box = cover->rectSize();
  const float w = float(picture->width()), h = float(picture->height());
  // The smaller ratio makes both sides fit: an 800 by 600 picture in a 400 by 400 box gets
  // min(0.5, 0.67) = 0.5 and becomes 400 by 300.
  const float fit = std::min(box.x / w, box.y / h);
  cover->setRectSize({w * fit, h * fit});
  raw->texture = std::move(picture);
  cover->setActive(true);
  // The name moves under the picture, smaller.
  if (engine::Node* label = cell.find("label")) {
    engine::RectTransform& r = label->rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    // The anchors stretch the label across the cell's bottom edge, so -60 means 60 units narrower
    // than the cell, 30 on each side, while 70 is its actual height.
    r.sizeDelta = {-60, 70};
    r.anchoredPosition = {0, 40};
    if (auto* text = label->get<engine::Text>()) text->fontSize = 40;
  }
}

// Scales only the buttons already in dict_AlbumBtn, so it has to run after they are made. The
// negative vertical spacing draws the rows together to suit the smaller buttons.
void MianController::adaptAlbumButtons() {
  const engine::Settings& s = engine()->settings();
  if (!isWideScreen(s.screenWidth, s.screenHeight)) return;
  for (auto& [key, button] : dict_AlbumBtn)
    if (engine::Button* b = button.get()) b->node()->setLocalScale({0.8f, 0.8f, 1});
  if (engine::Node* grid = albumItemParent.get())
    if (auto* layout = grid->get<engine::GridLayout>()) layout->spacing = {20, -50};
}

// --- Album view and picture cells

void MianController::prepareAlbumView(const Album& album, bool showLoading) {
  setLoadingCover(showLoading);
  showMianPanel();
  selectAlbumTab();
  // The same grid serves every album, so the scroll position of the last one must not carry over.
  if (engine::Node* grid = textureItemParent.get())
    if (auto* scroll = grid->getInParent<engine::ScrollView>()) scroll->scrollToTop();
  engine::Node* title = albumPanel.get() ? albumPanel->find("title") : nullptr;
  auto* image = title ? title->get<engine::Image>() : nullptr;
  if (!image) return;
  const auto set = dict_BtnImagesAsset.find(album.name());
  // Without a title picture the node is hidden; otherwise the previously opened album's title
  // would stay on the page.
  const bool hasTitle = set != dict_BtnImagesAsset.end() && set->second.sprite_on;
  title->setActive(hasTitle);
  if (!hasTitle) return;
  image->sprite = set->second.sprite_on;
  title->setRectSize({image->sprite->rect.width, image->sprite->rect.height});
}

// Everything the paint screen needs goes into Config first. For root "R", folder "cats" and
// picture "cat1" the addresses are "R/cats/cat1_color.png" and "R/cats/cat1_svg.svg". isNewTexture
// marks a fresh start, where openWork sets it to false, and the index comes from nextWorkIndex
// rather than from an existing work.
void MianController::onPictureCellPressed(const Album& album, const std::string& pictureName) {
  Config& config = Config::sharedConfig();
  const std::string root = config.assetsPath.value_or("");
  config.albumFolder = album.folder();
  config.textureName = pictureName;
  config.ImageUrl = root + "/" + album.folder() + "/" + pictureName + "_color.png";
  config.svgUrl = root + "/" + album.folder() + "/" + pictureName + "_svg.svg";
  config.isNewTexture = true;
  config.historyIndex = nextWorkIndex(engine()->paths(), config, album.folder(), pictureName);
  playSound(&SoundManager::PlayBtnSound);
  // Tested before the cover goes up, since with no screen to load nothing here would take it down
  // again.
  if (!engine()->screens().has(kPaintScreenName)) {
    engine()->log().line(std::string("MianController: no screen \"") + kPaintScreenName + "\" to open");
    return;
  }
  setLoadingCover(true);
  engine()->loadScreenInBackground(kPaintScreenName);
}

// --- Panels and tabs

void MianController::showTabPictures(bool albumsSelected) {
  // A tab with a picture set swaps its sprite; one without changes only its opacity. The two calls
  // below pass opposite values, so exactly one tab looks selected.
  const auto show = [this](const engine::Ref<engine::Button>& tab, const char* setName, bool selected) {
    engine::Button* b = tab.get();
    auto* image = b ? b->node()->get<engine::Image>() : nullptr;
    if (!image) return;
    const auto set = dict_BtnImagesAsset.find(setName);
    if (set != dict_BtnImagesAsset.end()) image->sprite = selected ? set->second.sprite_on : set->second.sprite_off;
    else image->color.a = selected ? 1.0f : 0.55f;  // without pictures the selected tab still stands out
  };
  show(albumBtn, kAlbumTab, albumsSelected);
  show(myWorkBtn, kMyWorkTab, !albumsSelected);
}

// Changes only what is visible: isMyWorkPanelShow and the sound are left to the caller.
void MianController::selectAlbumTab() {
  showTabPictures(true);
  setShown(albumPanel, true);
  setShown(myWorkPanel, false);
}

void MianController::showMianPanel() {
  isShowMain = true;
  setShown(selectPanel, false);
  setShown(mianPanel, true);
  // Every entry into this panel shows the badge again while Config reports a newly saved work.
  if (Config::sharedConfig().isSaveNewTexture) {
    setShown(newImage, true);
    if (auto* anim = myWorkAnim.get()) anim->play("myWorkAnim");
  }
}

void MianController::showAlbumPanel() {
  selectAlbumTab();
  isMyWorkPanelShow = false;
  playSound(&SoundManager::PlayBtnSound);
}

void MianController::showMyWorkPanel() {
  showTabPictures(false);
  setShown(albumPanel, false);
  setShown(myWorkPanel, true);
  isMyWorkPanelShow = true;
  // Opening the works page answers the badge, so it is hidden; its rotation goes back to zero so
  // that it starts upright when next shown.
  if (engine::Node* badge = newImage.get()) {
    badge->setActive(false);
    badge->setLocalEulerAngles({0, 0, 0});
  }
  if (auto* anim = myWorkAnim.get()) anim->stop();
  playSound(&SoundManager::PlayBtnSound);
}

// The works tab leads to the albums tab, and only from there does the next call return to the
// chooser. With the chooser already open no panel changes.
void MianController::showSelectPanel() {
  if (isShowMain && isMyWorkPanelShow) {
    showAlbumPanel();
  } else if (isShowMain) {
    setShown(selectPanel, true);
    setShown(mianPanel, false);
    isShowMain = false;
  }
  playSound(&SoundManager::PlayBtnSound);
}

void MianController::backToHome() {
  engine()->loadScreenInBackground(kHomeScreen);
  playSound(&SoundManager::PlayBtnSound);
}

void MianController::fields(engine::Fields& f) {
  CatalogueBrowser::fields(f);
  f("selectPanel", selectPanel)("mianPanel", mianPanel)("albumPanel", albumPanel)("myWorkPanel", myWorkPanel)
   ("noWorkImage", noWorkImage)("albumBtn", albumBtn)("myWorkBtn", myWorkBtn)("historyItem", historyItem)
   ("historyItemParent", historyItemParent)("popAnim", popAnim)("myWorkAnim", myWorkAnim)("newImage", newImage);
  // The map is reported by its number of sets, not by its contents.
  f("dict_BtnImagesAsset", dict_BtnImagesAsset, [](const auto& sets) { return sets.size(); });
  f("historyItemList", historyItemList)("historyObj", historyObj)("isShowMain", isShowMain)
   ("isMyWorkPanelShow", isMyWorkPanelShow)("isHistoryPopShow", isHistoryPopShow);
}



}  // namespace Pelanor
