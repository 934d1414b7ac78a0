// A small screen with a sticker layer over a 512-unit picture, and an undo list host that holds the
// page's steps the way the colouring page does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colouring/stickers/sticker_undo_list.h"
#include "colouring/stickers/stickers_controller.h"
#include "platform/core/controller.h"
#include "test_game.h"

namespace stickertest {

// The undo list of the screen: steps in order; undo destroys the last one.
class UndoHost : public engine::ComponentOf<UndoHost, engine::Controller>, public Pelanor::StickerUndoList {
 public:
  const char* typeName() const override { return "UndoHost"; }
  std::vector<engine::Ref<engine::Node>> HistoryOperations;
  int currentOrder = 10;
  int presses = 0;  // presses that reached the picture below the stickers

  std::vector<engine::Ref<engine::Node>>& stickerUndoList() override { return HistoryOperations; }
  void ClearLastOne();
  uint32_t pointerMask() const override { return engine::kPointerDown; }
  void onPointerDown(engine::PointerEvent&) override { ++presses; }
};

struct StickerPage : ::testing::Test {
  static constexpr float kPicture = 512;  // the picture and the sticker layer, centred on the screen

  std::unique_ptr<enginetest::TestGame> game;
  Pelanor::StickersController* stickers = nullptr;
  UndoHost* host = nullptr;

  void SetUp() override;
  void TearDown() override { game.reset(); }

  // Opens `screen` with the undo host on the node `hostName` ("" for none).
  void open(const std::string& screen = "PaintGamePage", const std::string& hostName = "Scripts");
  engine::Node* layer() const;
  engine::Node* place(const std::string& sprite = "star");
  static bool controlsShown(const engine::Node& sticker);
  static engine::Node* control(engine::Node& sticker, const char* path) { return sticker.find(path); }
  static engine::Vector2 at(const engine::Node& n) { return n.worldPosition().xy(); }

  void pressW(engine::Vector2 w, int id = 0) { game->press(game->toScreen(w), id); }
  void moveW(engine::Vector2 w, int id = 0) { game->move(game->toScreen(w), id); }
  void releaseW(engine::Vector2 w, int id = 0) { game->release(game->toScreen(w), id); }
};

}  // namespace stickertest
