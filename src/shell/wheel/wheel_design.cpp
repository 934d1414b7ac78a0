/*
 * Builds the colour and sticker wheels with their backdrop, then fills them with buttons.
 * addPaintWheels makes the panels and one template for each wheel; addColourButtons and
 * addStickerButtons later clone those templates and register each button through addItem. They
 * only append to the ring, so the wheel's InitItems has to run after them to chain and place the
 * buttons.
 */
#include "shell/wheel/wheel_design.h"

#include "shell/wheel/wheel_hit_area.h"
#include "shell/wheel/wheel_sprites.h"
#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "shell/palette.h"

namespace wheel {

namespace {

constexpr engine::Vector2 kPanelSize{540, 200};

engine::Node* centred(engine::Node& parent, const char* name, engine::Vector2 size, engine::Vector2 at = {}) {
  engine::Node* n = parent.createChild(name);
  n->rect().sizeDelta = size;
  n->rect().anchoredPosition = at;
  return n;
}

CircleScrollRect* addPanel(engine::Node& parent, const char* name, const WheelGeometry& g) {
  engine::Node* panel = centred(parent, name, kPanelSize);
  panel->add<WheelHitArea>();
  // Has to be the panel's first child, since buttonParent finds it by position and not by name.
  centred(*panel, "Content", kPanelSize);
  auto* w = panel->add<CircleScrollRect>();
  w->radius = g.radius;
  w->intervalAngle = g.intervalAngle;
  w->posOffsetY = g.posOffsetY;
  w->updateItemNum = g.updateItemNum;
  return w;
}

engine::Image* addRoundButton(engine::Node& n, const std::shared_ptr<engine::Sprite>& disc, float side) {
  n.rect().sizeDelta = {side, side};
  auto* image = n.add<engine::Image>();
  image->sprite = disc;
  n.add<engine::Button>()->targetGraphic = image;
  n.add<Item>();
  return image;
}

}  // namespace

engine::Node* buttonParent(const CircleScrollRect& wheel) { return wheel.node() ? wheel.node()->child(0) : nullptr; }

PaintWheels addPaintWheels(engine::Node& parent, const WheelGeometry& g) {
  PaintWheels out;
  const auto disc = discSprite();
  const float side = g.button;

  // The band under the buttons: the arc of the top button and its neighbours, with room to spare.
  const engine::Vector2 bandSize{g.bandWidth, g.bandTop - g.bandBottom};
  // The defaults give a height of 250 - 30 = 220 and a centre at 30 + 110 = 140, so the lower edge
  // sits at 30.
  out.bg = centred(parent, "bg", bandSize, {0, g.bandBottom + bandSize.y / 2});
  auto* band = out.bg->add<engine::Image>();
  // The circle's centre lies posOffsetY below the panel's centre, so it is 410 + 30 = 440 below
  // the band's lower edge.
  band->sprite = bandSprite(int(bandSize.x), int(bandSize.y), float(g.radius), float(g.posOffsetY) + g.bandBottom,
                            g.bandHalfWidth);
  band->raycastTarget = false;

  out.colour = addPanel(parent, "colorSelectPanel", g);
  // Made inside the wheel's own content node because it serves as the first colour button as well
  // as the source of the clones.
  out.colorTemplate = buttonParent(*out.colour)->createChild("ColorTemplate");
  addRoundButton(*out.colorTemplate, disc, side);
  engine::Node* gloss = centred(*out.colorTemplate, "Gloss", {side, side});
  auto* shine = gloss->add<engine::Image>();
  shine->sprite = glossSprite();
  shine->raycastTarget = false;

  out.sticker = addPanel(parent, "stickSelectPanel", g);
  // Without an engine the sticker panel still exists but stickerTemplate stays null, so callers
  // must check it before dereferencing.
  if (engine::Engine* e = parent.engine()) {
    out.stickerTemplate = e->makeTemplate("StickerButton");
    addRoundButton(*out.stickerTemplate, disc, side)->color = {0.86f, 0.94f, 1, 1};  // a pale sky badge
    // At the default button size of 76 the face is about 56 units wide, which leaves a rim of the
    // disc visible around it.
    engine::Node* face = centred(*out.stickerTemplate, "sticker", {side * 0.74f, side * 0.74f});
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
      // Cloning needs both the engine and a parent; lacking either, the result holds just the
      // template as the button for entry 0.
      if (!e || !parent) break;
      b = e->instantiate(colorTemplate, parent);
    }
    if (auto* image = b->get<engine::Image>()) image->color = palette[i].color;
    b->setLocalScale({1, 1, 1});
    // The template already carries an Item, so addItem finds the clone's own instead of adding a
    // second. Each call appends again, so filling the same wheel twice would list the template
    // twice.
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
    // The name must match the child made in addPaintWheels; if it is not found, the button is
    // still added, without its sprite.
    if (engine::Node* face = b->find("sticker"))
      if (auto* image = face->get<engine::Image>()) image->sprite = sprite;
    wheel.addItem(*b);
    buttons.push_back(b);
  }
  return buttons;
}

}  // namespace wheel
