#include "shell/wheel/wheel_design.h"

#include "shell/wheel/wheel_hit_area.h"
#include "shell/wheel/wheel_sprites.h"
#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "shell/palette.h"

namespace wheel {

namespace {

// Tall-screen values: 7 buttons of 76 units fit the colouring side's 540-unit width.
constexpr int kRadius = 580, kInterval = 8, kDepth = 410;
constexpr float kButton = 76;
constexpr engine::Vector2 kPanelSize{540, 200};

engine::Node* centred(engine::Node& parent, const char* name, engine::Vector2 size, engine::Vector2 at = {}) {
  engine::Node* n = parent.createChild(name);
  n->rect().sizeDelta = size;
  n->rect().anchoredPosition = at;
  return n;
}

CircleScrollRect* addPanel(engine::Node& parent, const char* name) {
  engine::Node* panel = centred(parent, name, kPanelSize);
  panel->add<WheelHitArea>();
  centred(*panel, "Content", kPanelSize);
  auto* w = panel->add<CircleScrollRect>();
  w->radius = kRadius;
  w->intervalAngle = kInterval;
  w->posOffsetY = kDepth;
  return w;
}

engine::Image* addRoundButton(engine::Node& n, const std::shared_ptr<engine::Sprite>& disc) {
  n.rect().sizeDelta = {kButton, kButton};
  auto* image = n.add<engine::Image>();
  image->sprite = disc;
  n.add<engine::Button>()->targetGraphic = image;
  n.add<Item>();
  return image;
}

}  // namespace

engine::Node* buttonParent(const CircleScrollRect& wheel) { return wheel.node() ? wheel.node()->child(0) : nullptr; }

PaintWheels addPaintWheels(engine::Node& parent) {
  PaintWheels out;
  const auto disc = discSprite();

  // The band under the buttons: the arc of the top button and its neighbours, with room to spare.
  const engine::Vector2 bandSize{560, 220};
  const float bandBottom = 30;
  out.bg = centred(parent, "bg", bandSize, {0, bandBottom + bandSize.y / 2});
  auto* band = out.bg->add<engine::Image>();
  band->sprite = bandSprite(int(bandSize.x), int(bandSize.y), kRadius, kDepth + bandBottom, 52);
  band->raycastTarget = false;

  out.colour = addPanel(parent, "colorSelectPanel");
  out.colorTemplate = buttonParent(*out.colour)->createChild("ColorTemplate");
  addRoundButton(*out.colorTemplate, disc);
  engine::Node* gloss = centred(*out.colorTemplate, "Gloss", {kButton, kButton});
  auto* shine = gloss->add<engine::Image>();
  shine->sprite = glossSprite();
  shine->raycastTarget = false;

  out.sticker = addPanel(parent, "stickSelectPanel");
  if (engine::Engine* e = parent.engine()) {
    out.stickerTemplate = e->makeTemplate("StickerButton");
    addRoundButton(*out.stickerTemplate, disc)->color = {0.86f, 0.94f, 1, 1};  // a pale sky badge
    engine::Node* face = centred(*out.stickerTemplate, "sticker", {kButton * 0.74f, kButton * 0.74f});
    auto* picture = face->add<engine::Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
  }
  return out;
}

std::vector<engine::Node*> addColourButtons(CircleScrollRect& wheel, engine::Node& colorTemplate,
                                            const Pelanor::Palette& palette) {
  std::vector<engine::Node*> buttons;
  engine::Node* parent = colorTemplate.parent();
  engine::Engine* e = colorTemplate.engine();
  for (size_t i = 0; i < palette.size(); ++i) {
    engine::Node* b = &colorTemplate;
    if (i > 0) {
      if (!e || !parent) break;
      b = e->instantiate(colorTemplate, parent);
    }
    if (auto* image = b->get<engine::Image>()) image->color = palette[i].color;
    b->setLocalScale({1, 1, 1});
    wheel.addItem(*b);
    buttons.push_back(b);
  }
  return buttons;
}

std::vector<engine::Node*> addStickerButtons(CircleScrollRect& wheel, const engine::Node& stickerTemplate,
                                             const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
  std::vector<engine::Node*> buttons;
  engine::Node* parent = buttonParent(wheel);
  engine::Engine* e = wheel.engine();
  if (!parent || !e) return buttons;
  for (const auto& sprite : sprites) {
    engine::Node* b = e->instantiate(stickerTemplate, parent);
    if (engine::Node* face = b->find("sticker"))
      if (auto* image = face->get<engine::Image>()) image->sprite = sprite;
    wheel.addItem(*b);
    buttons.push_back(b);
  }
  return buttons;
}

}  // namespace wheel
