// Strokes of the colouring page (free, magic, assisted), the brush button and the width slider.
#include <charconv>
#include <string>

#include "colouring/paint_controller.h"
#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/render/region_mask.h"
#include "platform/render/stroke_renderer.h"
#include "platform/render/text.h"
#include "platform/ui/slider.h"
#include "shell/pelanor_config.h"

namespace Pelanor {

namespace {

// Shortest text that reads back as the same float: 16 → "16", 10.9 → "10.9".
std::string decimal(float v) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is built from the range that ends at end.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

// Only the finger with id 0 starts a stroke, and only while oneFingerDrag is set; pinchStep clears
// that flag.
void PaintController::onBeginDrag(engine::PointerEvent& e) {
  beginDragPos = worldPoint(e.position);
  if (!oneFingerDrag || e.pointerId != 0) return;
  strokeStart(beginDragPos);
}

void PaintController::onDrag(engine::PointerEvent& e) {
  const GameMode mode = Config::sharedConfig().Mode;
  if (mode == GameMode::Sticker || !oneFingerDrag) return;
  // Stored before the branch below because fillPan and strokeGrow read onDragPos instead of taking
  // a point.
  onDragPos = worldPoint(e.position);
  if (e.pointerId != 0) return;
  if (mode == GameMode::Fill) return fillPan();
  strokeGrow();
}

void PaintController::onEndDrag(engine::PointerEvent& e) {
  if (e.pointerId != 0) return;
  // fillPan moves the picture without a limit, so the release brings it back into range. strokeEnd
  // then returns at once in Fill mode.
  if (Config::sharedConfig().Mode == GameMode::Fill) clampPosition();
  strokeEnd();
}

// Fill only records where the picture stands, Sticker does nothing, and the line modes clone a
// template and seed the path with the first point. isDrawingLine stays true except when an
// assisted drag begins off a region, which is strokeGrow's cue to try again.
void PaintController::strokeStart(engine::Vector2 point) {
  Config& config = Config::sharedConfig();
  isDrawingLine = true;
  engine::StrokeRenderer* stroke = nullptr;
  switch (config.Mode) {
    case GameMode::Fill:
      // fillPan adds the whole finger travel since beginDragPos to this position, so it is taken
      // once, at the start of the drag.
      if (engine::Node* s = ImageScaler.get()) imageScalerBeginDragPos = s->localPosition().xy();
      return;
    case GameMode::Sticker: return;
    case GameMode::Free:
      if (auto* t = FreeLineTemplate.get()) stroke = cloneStroke(*t);
      break;
    case GameMode::Magic:
      if (auto* t = MagicLineTemplate.get()) stroke = cloneStroke(*t);
      if (stroke) stroke->material.setTexture("_MainTex", ImageTexture);
      break;
    case GameMode::Assisted: {
      // colors is stored row by row: column 5 of row 2 in a picture 1000 wide is entry 2005. The
      // size test rejects an array that does not match the configured picture.
      const int W = config.Width, H = config.Height;
      const Cell cell = cellAt(point);
      // Column and row are checked apart: a point left of the picture must not wrap onto the row below.
      const bool inside = cell.column >= 0 && cell.column < W && cell.row >= 0 && cell.row < H &&
                          colors.size() == size_t(W) * size_t(H);
      const engine::Color32 C = inside ? colors[size_t(cell.column) + size_t(cell.row) * size_t(W)] : engine::Color32{};
      // Opaque black and opaque white do not count as regions to paint.
      const bool onRegion = inside && !(C == engine::Color32{0, 0, 0, 255}) && !(C == engine::Color32{255, 255, 255, 255});
      if (!onRegion) {
        isDrawingLine = false;
        return;
      }
      if (auto* t = AssistedLineTemplate.get()) stroke = cloneStroke(*t);
      if (stroke) {
        stroke->material.setTexture("_MainTex", ImageTexture);
        stroke->material.setColor("_Color", C.toColor());
        stroke->material.setColor("_NewColor", config.currentColor.toColor());
        // The renderer paints through this mask: the region as the page keys it (alpha normalised).
        stroke->material.setTexture("_MaskTex", regionMask(C));
      }
      break;
    }
  }
  if (stroke) {
    currentLineRenderer = stroke;
    stroke->setSortingOrder(currentOrder);
    stroke->startColor = stroke->endColor = config.currentColor.toColor();
    const engine::Vector3 first{point.x, point.y, 0};
    stroke->setPositions(std::span<const engine::Vector3>(&first, 1));
  }
  pathPos = point;
  // A new path drops the previous stroke's points, while pathPos keeps the last accepted point for
  // strokeGrow to measure from.
  path = Path();
  path.AddPoint({point.x, point.y, 0});
}

void PaintController::strokeGrow() {
  if (isDrawingLine) {
    engine::StrokeRenderer* stroke = currentLineRenderer.get();
    if (!stroke) return;
    // Moves up to minPointDistance, in world units, add no point; pathPos stays put, so slow
    // movement adds up until it passes the threshold.
    if (engine::Vector2::distance(pathPos, onDragPos) > Config::sharedConfig().minPointDistance) {
      path.AddPoint({onDragPos.x, onDragPos.y, 0});
      const auto points = path.GetPositions();
      stroke->setPositionCount(size_t(path.GetPointsCount()));
      stroke->setPositions(points);
      pathPos = onDragPos;
    }
    return;
  }
  // An assisted drag that has not found a region yet tries again here.
  isDrawingLine = true;
  // With the flag set again, strokeEnd gets past its own check and files any renderer still held
  // before strokeStart replaces it.
  strokeEnd();
  beginDragPos = onDragPos;
  if (oneFingerDrag) strokeStart(beginDragPos);
}

// The history entry and the raised order go together, so a drag that made no stroke uses up
// neither. isDrawingLine stays set; strokeGrow then stops at the null renderer until the next
// strokeStart.
void PaintController::strokeEnd() {
  const GameMode mode = Config::sharedConfig().Mode;
  if (mode == GameMode::Fill) return;  // the pan's clamp belongs to zoom and pan
  if (mode == GameMode::Sticker || !isDrawingLine) return;
  if (engine::StrokeRenderer* stroke = currentLineRenderer.get()) {
    HistoryOperations.emplace_back(stroke->node());
    ++currentOrder;
  }
  currentLineRenderer = nullptr;
}

// Returns null when HistoryBack or the template's node is missing, which strokeStart accepts. If
// HistoryBack has world scale 2 and the template 1, the clone gets local scale 0.5: it is drawn at
// the template's size now and grows with the picture later.
engine::StrokeRenderer* PaintController::cloneStroke(const engine::StrokeRenderer& templ) {
  engine::Node* parent = HistoryBack.get();
  if (!parent || !templ.node()) return nullptr;
  const engine::Matrix4 world = templ.node()->worldMatrix();
  engine::Node* node = engine()->instantiate(*templ.node(), parent);
  // Keep the template's world placement, so the finger's world points are the stroke's own.
  const engine::Matrix4 local = parent->worldMatrix().inverse() * world;
  // The length of a matrix column is the scale along that axis. Rotation and mirroring are not
  // carried over, so this relies on upright nodes.
  auto column = [&](int c) { return engine::Vector3{local.m[c][0], local.m[c][1], local.m[c][2]}.length(); };
  node->setLocalPosition(local.translation());
  node->setLocalScale({column(0), column(1), column(2)});
  node->name = "Stroke" + std::to_string(currentOrder);
  return node->get<engine::StrokeRenderer>();
}

// The cache holds weak pointers, so a mask lasts only while something else, such as a stroke's
// material, keeps it. Strokes on one region share a mask, and dead entries are swept out on each
// call.
std::shared_ptr<engine::Texture> PaintController::regionMask(engine::Color32 regionColour) {
  const uint32_t key = regionColour.packed();
  std::erase_if(masks_, [](auto& m) { return m.second.expired(); });
  for (auto& [k, weak] : masks_)
    if (k == key)
      if (auto mask = weak.lock()) return mask;
  const Config& config = Config::sharedConfig();
  // A colour with no region gives an empty run list, and the mask is built from that.
  const RegionIndex::Region* region = regions_->find(regionColour);
  auto mask = engine::regionMask(config.Width, config.Height,
                                 region ? std::span<const engine::PixelRun>(region->runs) : std::span<const engine::PixelRun>());
  masks_.emplace_back(key, mask);
  return mask;
}

void PaintController::UpdateLineWidth() {
  Config& config = Config::sharedConfig();
  const float value = lineWidthSlider ? lineWidthSlider->value() : 0.0f;
  // A slider value of 0.5 gives 16, and a missing slider gives the minimum of 1. The label cuts
  // the fraction off, so 10.9 shows as 10, while the log keeps it.
  config.lineWidth = value * 30 + 1;
  engine()->log().line("Line Width = " + decimal(config.lineWidth));
  if (auto* t = lineWidthText.get()) t->text = std::to_string(static_cast<int>(config.lineWidth));
  // Strokes are cloned from these templates, so the new width applies to the ones started
  // afterwards.
  for (auto* t : {AssistedLineTemplate.get(), FreeLineTemplate.get(), MagicLineTemplate.get()})
    if (t) t->startWidth = t->endWidth = config.lineWidth;
}

// Steps round the cycle solid, crayon, waterColor, paint and back to solid. Each case returns the
// type, label and texture of the brush being switched to, not of the one passed in.
void PaintController::UpdateBrush() {
  struct Step {
    BrushType next;
    const char* label;
    std::shared_ptr<engine::Texture> PaintController::*texture;
  };
  auto step = [](BrushType b) -> Step {
    switch (b) {
      case BrushType::solid: return {BrushType::crayon, "蜡笔", &PaintController::crayonTexture};
      case BrushType::crayon: return {BrushType::waterColor, "水彩笔", &PaintController::waterColorTexture};
      case BrushType::waterColor: return {BrushType::paint, "刷子", &PaintController::paintTexture};
      case BrushType::paint: break;
    }
    return {BrushType::solid, "画笔", &PaintController::solidTexture};
  };
  Config& config = Config::sharedConfig();
  const Step s = step(config.brushType);
  config.brushType = s.next;
  if (auto* t = burshText.get()) t->text = s.label;
  const auto& texture = this->*s.texture;
  // Only the free line takes the brush texture; strokeStart gives magic and assisted strokes
  // ImageTexture. This must come before refreshBrushSample, which copies the texture from the
  // template.
  if (auto* t = FreeLineTemplate.get()) t->material.setTexture("_MainTex", texture);
  refreshBrushSample();
}

void PaintController::refreshBrushSample() {
  engine::StrokeRenderer* sample = brushSample.get();
  if (!sample) return;
  if (const auto* t = FreeLineTemplate.get()) sample->material.setTexture("_MainTex", t->material.getTexture("_MainTex"));
  const engine::Color colour = Config::sharedConfig().currentColor.toColor();
  sample->startColor = sample->endColor = colour;
  // A very light colour would vanish on the white paper behind the sample: the paper turns grey.
  engine::Node* paper = sample->node() ? sample->node()->parent() : nullptr;
  if (auto* image = paper ? paper->get<engine::Image>() : nullptr) {
    // Weighted brightness from 0 to 1: pure yellow gives 0.89 and turns the paper grey, pure green
    // gives 0.59 and leaves it white.
    const float light = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    image->color = light > 0.85f ? engine::Color{0.7f, 0.74f, 0.82f, 1} : engine::Color::white();
  }
}

}  // namespace Pelanor
