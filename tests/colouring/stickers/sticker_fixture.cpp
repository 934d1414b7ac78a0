/*
 * Builds the small screen the sticker tests run on and the undo step they call. SetUp makes a
 * fresh game, open registers and opens a screen with the picture, the sticker layer and an
 * optional undo host, and place then adds stickers to that layer, so open has to come first.
 */
#include "sticker_fixture.h"

#include "colouring/stickers/sticker_template.h"
#include "platform/core/engine.h"
#include "platform/input/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"

namespace stickertest {

using namespace engine;

// An entry whose node is already gone still counts as a step: it is popped and currentOrder drops.
// An empty list leaves currentOrder alone.
void UndoHost::ClearLastOne() {
  if (HistoryOperations.empty()) return;
  if (Node* n = HistoryOperations.back().get()) n->destroy();
  HistoryOperations.pop_back();
  --currentOrder;
}

void StickerPage::SetUp() {
  // The selection is static and would otherwise carry over from the previous test.
  Pelanor::StickersController::currentSticker = nullptr;
  game = std::make_unique<enginetest::TestGame>();
}

// With an empty hostName, host keeps its old value, so a test that opens again clears it first.
void StickerPage::open(const std::string& screen, const std::string& hostName) {
  game->engine().screens().add(screen, [this, hostName](Engine& e) {
    auto* cam = e.createRoot("Main Camera")->add<Camera>();
    cam->worldWidth = 540;
    cam->background = {1.0f, 0.95f, 0.86f, 1};  // warm page around the white picture
    if (!hostName.empty()) {
      // Below the stickers, as the colouring page's picture input is.
      Node* scripts = e.createRoot(hostName);
      scripts->add<BoxCollider2D>()->size = {100000, 100000};
      host = scripts->add<UndoHost>();
    }
    Node* canvas = e.createRoot("Canvas");
    canvas->add<engine::Canvas>();
    canvas->rect();
    Node* scaler = canvas->createChild("ImageScaler");
    scaler->rect().sizeDelta = {kPicture, kPicture};
    Node* paper = scaler->createChild("Paper");
    paper->rect().sizeDelta = {kPicture, kPicture};
    auto* white = paper->add<Image>();
    // The paper must not take presses meant for the host's collider below.
    white->raycastTarget = false;
    stickers = Pelanor::addStickersHolder(e, *scaler, {kPicture, kPicture}, 10);
    // The layer follows the picture as the colouring page makes it: flat in z.
    stickers->node()->setLocalScale({1, 1, 0});
    if (host) stickers->passPointersTo = host->node();
  });
  ASSERT_TRUE(game->open(screen));
}

Node* StickerPage::layer() const { return stickers ? stickers->node() : nullptr; }

Node* StickerPage::place(const std::string& sprite) {
  Node* s = stickers->InstantiateSticker(game->engine().resources().load<Sprite>("stickers/" + sprite));
  game->frame();
  return s;
}

bool StickerPage::controlsShown(const Node& sticker) {
  // A missing child counts as not shown, and activeSelf ignores whether a parent is hidden.
  for (size_t i = 0; i < 3; ++i)
    if (!sticker.child(i) || !sticker.child(i)->activeSelf()) return false;
  return true;
}

}  // namespace stickertest
