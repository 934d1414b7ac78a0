// Pointer events of the colouring page and the region fill: a tap gives every pixel of the tapped
// colour to the current fill layer, which writes only that region's runs into its texture.
#include <algorithm>

#include "colouring/paint_controller.h"
#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

uint32_t PaintController::pointerMask() const {
  return engine::kPointerDown | engine::kPointerUp | engine::kBeginDrag | engine::kDrag | engine::kEndDrag;
}

void PaintController::onPointerDown(engine::PointerEvent& e) {
  oneFingerDrag = true;
  pointerDownPos = worldPoint(e.position);
  if (engine::Node* s = ImageScaler.get()) imageScalerBeginDragPos = s->localPosition().xy();
  if (e.pointerId > 0 && currentLineRenderer) strokeEnd();
  if (e.pointerId == 1) pinchStart();
}

void PaintController::onPointerUp(engine::PointerEvent& e) {
  oneFingerDrag = false;
  twoFingerDrag = false;
  pointerUpPos = worldPoint(e.position);
  pinchEnd(e.pointerId);
  if (Config::sharedConfig().Mode != GameMode::Fill || e.pointerId != 0) return;
  if (engine::Vector2::distance(pointerDownPos, pointerUpPos) < 15.0f) tapFill();
}

void PaintController::tapFill() {
  const Config& config = Config::sharedConfig();
  const int W = config.Width, H = config.Height;
  if (colors.empty() || colors.size() != size_t(W) * size_t(H)) return;
  const Cell cell = cellAt(pointerUpPos);
  if (cell.column < 0 || cell.column >= W) return;
  if (cell.row < 0 || cell.row >= H) return;
  const engine::Color32 T = colors[size_t(cell.column) + size_t(cell.row) * size_t(W)];
  if (T.r == 0 && T.g == 0 && T.b == 0) {
    engine()->log().line("你选中的颜色是黑色");
    return;
  }
  if (needsNewFillLayer()) makeFillLayer();
  FillLayer* layer = currentFillingPanel.get();
  if (!layer) return;

  const engine::Color32 F = config.currentColor;
  // Only a record: the region's runs go straight into the layer's texture when it is next drawn.
  if (const RegionIndex::Region* region = regions_->find(T)) layer->add(*region, F);
  ++nFillingColor;
  if (SoundManager* sound = SoundManager::instance.get()) sound->GamePlayCilck();
}

bool PaintController::needsNewFillLayer() const {
  const FillLayer* layer = currentFillingPanel.get();
  if (!layer || layer->node()->destroyPending()) return true;
  if (layer->node()->drawOrder() < currentOrder - 1) return true;
  return nFillingColor >= Config::sharedConfig().maxFillPerImage;
}

void PaintController::makeFillLayer() {
  engine::Image* templ = FillingTemplate.get();
  engine::Node* parent = HistoryBack.get();
  if (!templ || !parent || !fillTextures_) return;
  engine::Node* node = engine()->instantiate(*templ->node(), parent);
  node->name = "FillLayer" + std::to_string(currentOrder);
  // The template's image gives way to one that keeps its fills rather than a picture of them.
  engine::Image* cloned = node->get<engine::Image>();
  auto* layer = node->add<FillLayer>();
  if (cloned) {
    layer->color = cloned->color;
    layer->raycastTarget = cloned->raycastTarget;
    node->removeComponent(cloned);
  }
  layer->textures = fillTextures_;
  node->setDrawOrder(currentOrder);
  currentFillingPanel = layer;
  nFillingColor = 0;
  ++currentOrder;
  FillingColors.follow(layer);  // a new layer starts clear
  HistoryOperations.emplace_back(node);
}

}  // namespace Pelanor
