// The colouring page's colour and sticker buttons on their two wheels, the mode switch, the colour
// choice and the mask overlay.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "colouring/paint_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"

#include "shell/wheel/circle_scroll_rect.h"

namespace Pelanor {

namespace {

void playButtonSound() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBtnSound();
}

void show(const engine::Ref<engine::Node>& node, bool on) {
  if (engine::Node* n = node.get()) n->setActive(on);
}

// The wheel's button parent: the panel's first child, else the panel itself.
engine::Node* buttonParentOf(const engine::Ref<engine::Node>& panel) {
  engine::Node* p = panel.get();
  return p && p->child(0) ? p->child(0) : p;
}

void appendItem(const engine::Ref<CircleScrollRect>& wheel, engine::Node& button) {
  if (CircleScrollRect* w = wheel.get()) w->addItem(button);
}

}  // namespace

void PaintController::wideScreenLayout() {
  if (!isWideScreen()) return;
  CircleScrollRect* colours = colorCircleScrollRect.get();
  // Both wheels hang under one panel, so scaling the colour wheel's parent shrinks the sticker
  // wheel too. The band inside is stretched back: 0.9 × 1.12 = 1.008, so it keeps nearly its full
  // width.
  if (engine::Node* parent = colours && colours->node() ? colours->node()->parent() : nullptr) {
    parent->setLocalScale({0.9f, 0.9f, 1});
    if (engine::Node* bg = parent->find("bg")) bg->setLocalScale({1.12f, 1, 1});
  }
  // Radius and offset belong together: 600 - 430 = 170, which is kPaintWheelTop, just as
  // childSizedWheels() gives 704 - 534. Changing one alone moves the top button off its marker.
  for (CircleScrollRect* w : {colours, stickCircleScrollRect.get()}) {
    if (!w) continue;
    w->radius = 600;
    w->intervalAngle = 8;
    w->posOffsetY = 430;
  }
  engine::Node* modeBackground = nullptr;
  engine()->forEachNode([&](engine::Node& n) {
    if (!modeBackground && n.name == "ModeSelectBG") modeBackground = &n;
  });
  if (modeBackground) modeBackground->setLocalScale({1.12f, 1, 1});
}

// Fills both wheels, then sets the starting sticker, colour and visible panel. The templates,
// panels and stickerSprites must be in place before, as addPaintControls leaves them; a missing
// template skips its own wheel's buttons and the rest still runs.
void PaintController::InitPenAndSticker() {
  Config& config = Config::sharedConfig();
  engine::Engine& e = *engine();

  // Sticker buttons, in the order of the sprites.
  if (engine::Node* templ = stickerButtonTemplate.get()) {
    engine::Node* parent = buttonParentOf(stickSelectPanel);
    // A null parent, when the panel is missing, ends the loop before any button is made.
    for (size_t i = 0; i < stickerSprites.size() && parent; ++i) {
      engine::Node* button = e.instantiate(*templ, parent);
      button->name = "Sticker" + std::to_string(i);
      button->setActive(true);
      appendItem(stickCircleScrollRect, *button);
      if (engine::Node* face = button->find("sticker"))
        if (auto* image = face->get<engine::Image>()) image->sprite = stickerSprites[i];
      if (stickerButtonAction) stickerButtonAction(*button, stickerSprites[i]);
    }
  }
  if (!stickerSprites.empty()) curStickSprite = stickerSprites.front();

  // Colour buttons: the template itself is the first palette colour, clones the rest.
  SelectedColorButton = ColorTemplate;
  if (engine::Node* templ = ColorTemplate.get()) {
    engine::Node* parent = buttonParentOf(colorSelectPanel);
    bool first = true;
    for (const auto& [name, colour] : config.ColorDict) {
      // Only the first entry reuses the template, so n colours give n buttons and no blank one.
      // Clones are copied from a template that already carries the first name and colour, so both
      // are set again on each pass.
      engine::Node* button = first ? templ : e.instantiate(*templ, parent);
      first = false;
      button->name = name;
      appendItem(colorCircleScrollRect, *button);
      if (auto* image = button->get<engine::Image>()) image->color = colour;
      button->setLocalScale({1, 1, 1});
    }
    // By now the template shows the first palette colour, so currentColor agrees with
    // SelectedColorButton; with an empty ColorDict the template's own colour is taken.
    if (auto* image = templ->get<engine::Image>()) config.currentColor = image->color.to32();
  }

  const bool stickers = config.Mode == GameMode::Sticker;
  show(colorSelectPanel, !stickers);
  show(stickSelectPanel, stickers);
  config.isPenAndStickerLoaded = true;
}

// The name must match a table entry exactly, capitals included; any other is logged and leaves the
// mode and the panels as they were.
void PaintController::OnSelectMode(std::string_view gameMode) {
  static constexpr std::array<std::pair<std::string_view, GameMode>, 5> kModes{{{"Free", GameMode::Free},
                                                                                 {"Fill", GameMode::Fill},
                                                                                 {"Assisted", GameMode::Assisted},
                                                                                 {"Magic", GameMode::Magic},
                                                                                 {"Sticker", GameMode::Sticker}}};
  const auto* found = std::find_if(kModes.begin(), kModes.end(), [&](auto& m) { return m.first == gameMode; });
  if (found == kModes.end()) {
    engine()->log().line("PaintController: no mode is named \"" + std::string(gameMode) + "\"");
    return;
  }
  const GameMode mode = found->second;
  Config::sharedConfig().Mode = mode;
  // Free, Fill and Assisted show the colour wheel and the marker, Sticker shows its own wheel with
  // the same marker, and Magic swaps wheels and marker for its band.
  show(colorSelectPanel, mode != GameMode::Sticker && mode != GameMode::Magic);
  show(stickSelectPanel, mode == GameMode::Sticker);
  show(pointer, mode != GameMode::Magic);
  show(magicModeBG, mode == GameMode::Magic);
  playButtonSound();
}

// The button's image is the source of the colour, and each clone passes its own node here. A null
// sender or one without an image keeps the previous choice.
void PaintController::OnColorSelected(engine::Node* sender) {
  const auto* image = sender ? sender->get<engine::Image>() : nullptr;
  if (!image) return;
  SelectedColorButton = sender;
  Config::sharedConfig().currentColor = image->color.to32();
  refreshBrushSample();
}

// Both the tool button and a tap on the veil itself call this, so it flips the current state.
void PaintController::ShowMask() {
  if (engine::Node* mask = maskObj.get()) mask->setActive(!mask->activeSelf());
}

}  // namespace Pelanor
