// Zoom and pan of the colouring page: the zoom buttons, the two-finger pinch in any mode, the
// one-finger pan in Fill mode, and the clamp that keeps the picture over its home area.
#include <algorithm>
#include <cmath>

#include "colouring/paint_controller.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "shell/pelanor_config.h"

namespace Pelanor {

void PaintController::Zoom(bool isZoomIn) {
  originalScale = scale;
  scale *= isZoomIn ? 2.0f : 0.5f;
  if (scale < minScale) scale = minScale;
  if (scale > maxScale) scale = maxScale;
  onScaleUpdated();
  clampPosition();
}

void PaintController::clampPosition() {
  engine::Node* s = ImageScaler.get();
  if (!s) return;
  const Config& config = Config::sharedConfig();
  const float halfX = float(config.Width) * scale * 0.5f - float(config.Width) * minScale * 0.5f;
  const float halfY = float(config.Height) * scale * 0.5f - float(config.Height) * minScale * 0.5f;
  const engine::Vector3 at = s->localPosition();
  // std::clamp needs lo <= hi; a scale below minScale (never set by zoom) would break that.
  auto clampTo = [](float v, float home, float half) {
    return half <= 0 ? home : std::clamp(v, home - half, home + half);
  };
  s->setLocalPosition({clampTo(at.x, originalPos.x, halfX), clampTo(at.y, originalPos.y, halfY), 0});
  onPositionUpdated();
}

void PaintController::pinchStart() {
  const auto* input = engine()->service<engine::Input>();
  const engine::Touch* a = input ? input->touchById(0) : nullptr;
  const engine::Touch* b = input ? input->touchById(1) : nullptr;
  if (!a || !b) return;
  twoFingerDrag = true;
  p0a = a->position;
  p0b = b->position;
}

void PaintController::pinchStep() {
  const auto* input = engine()->service<engine::Input>();
  if (!twoFingerDrag || !input || input->touchCount() != 2) return;
  const engine::Touch* a = input->touchById(0);
  const engine::Touch* b = input->touchById(1);
  engine::Node* s = ImageScaler.get();
  if (!a || !b || !s) return;
  oneFingerDrag = false;
  originalScale = scale;
  const engine::Vector2 p1a = a->position, p1b = b->position;
  const float before = engine::Vector2::distance(p0a, p0b);
  if (before > 0) {
    const float old = scale;
    const float next = std::clamp(scale * (engine::Vector2::distance(p1a, p1b) / before), minScale, maxScale);
    scale = next;
    onScaleUpdated();
    // The picture point under the first finger stays under it.
    const engine::Node* c = Canvas.get();
    auto local = [&](engine::Vector2 screen) {
      const engine::Vector2 w = worldPoint(screen);
      return c ? c->toLocal({w.x, w.y, 0}).xy() : w;
    };
    const engine::Vector2 q1 = local(p1a), q0 = local(p0a);
    const engine::Vector2 at = s->localPosition().xy();
    const engine::Vector2 moved = q1 - (q0 - at) * (next / old);
    s->setLocalPosition({moved.x, moved.y, 0});
    onPositionUpdated();
  }
  p0a = p1a;
  p0b = p1b;
}

// The mouse wheel: each notch scales by 1.25 within the buttons' limits, and the picture point
// under the pointer stays under it, as with a pinch.
void PaintController::wheelZoom() {
  const auto* input = engine()->service<engine::Input>();
  engine::Node* s = ImageScaler.get();
  if (!input || !s || input->wheelSteps() == 0 || twoFingerDrag || isMessagePopShow) return;
  const float old = scale;
  const float next = std::clamp(scale * std::pow(1.25f, input->wheelSteps()), minScale, maxScale);
  if (next == old) return;
  originalScale = scale;
  scale = next;
  onScaleUpdated();
  const engine::Node* c = Canvas.get();
  const engine::Vector2 w = worldPoint(input->wheelPosition());
  const engine::Vector2 q = c ? c->toLocal({w.x, w.y, 0}).xy() : w;
  const engine::Vector2 at = s->localPosition().xy();
  const engine::Vector2 moved = q - (q - at) * (next / old);
  s->setLocalPosition({moved.x, moved.y, 0});
  clampPosition();
}

void PaintController::pinchEnd(int pointerId) {
  if (pointerId == 1 && Config::sharedConfig().Mode != GameMode::Fill) clampPosition();
}

void PaintController::fillPan() {
  const auto* input = engine()->service<engine::Input>();
  engine::Node* s = ImageScaler.get();
  if (twoFingerDrag || !s || (input && input->touchCount() > 1)) return;
  const engine::Vector2 to = imageScalerBeginDragPos + (onDragPos - beginDragPos);
  s->setLocalPosition({to.x, to.y, 0});
  onPositionUpdated();
}

}  // namespace Pelanor
