/*
 * Presses, drags and calls from code all end in setValue, which limits the value, stores it,
 * updates the visuals and then runs the handlers. Two mappings through the track's local
 * rectangle, inverse to each other, link screen points and values, and reversed directions flip
 * the fraction in both. The fill and handle are placed purely by their anchors.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/pointer_raycaster.h"
#include "platform/render/camera.h"

namespace engine {

void Slider::setValue(float v, bool notify) {
  // The limits may be given in descending order, but std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through the clamp and never equal the stored value. Either infinity also ends
  // up at the lower limit.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  // Stored and shown before the handlers run, so a handler that reads value() gets the new one.
  value_ = v;
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t, bool notify) { setValue(lerp(minValue, maxValue, t), notify); }

const Node* Slider::trackNode() const {
  if (const Node* t = track.get()) return t;
  return node();
}

float Slider::valueAtScreenPoint(Vector2 screenPoint) const {
  const Node* t = trackNode();
  const Engine* e = engine();
  if (!t || !e) return value_;
  const Vector2 w = PointerRaycaster::screenToWorld(*e, screenPoint);
  // Uses the track's own depth, as the screen point supplies only x and y.
  const Vector2 local = t->toLocal(Vector3(w.x, w.y, t->worldPosition().z)).xy();
  const Rect r = t->localRect();
  const float span = vertical() ? r.height : r.width;
  if (!(span > 0)) return value_;
  float n = std::clamp(vertical() ? (local.y - r.y) / span : (local.x - r.x) / span, 0.0f, 1.0f);
  // For RightToLeft on a track 200 wide starting at x = -100, local x 50 gives 150 / 200 = 0.75,
  // flipped to 0.25; a range of 0 to 10 then yields 2.5.
  if (reversed()) n = 1 - n;
  return lerp(minValue, maxValue, n);
}

Vector2 Slider::screenPointForValue(float v) const {
  const Node* t = trackNode();
  const Engine* e = engine();
  if (!t || !e) return {};
  float n = maxValue == minValue ? 0.0f : std::clamp((v - minValue) / (maxValue - minValue), 0.0f, 1.0f);
  if (reversed()) n = 1 - n;
  const Rect r = t->localRect();
  // Across the track the point sits on the middle line.
  const Vector2 local = vertical() ? Vector2{r.x + r.width / 2, r.y + r.height * n} : Vector2{r.x + r.width * n, r.y + r.height / 2};
  const Vector2 w = t->toWorld(local).xy();
  const Camera* cam = Camera::main(*e);
  return cam ? cam->worldToScreen(w) : w;
}

void Slider::onPointerDown(PointerEvent& e) {
  if (!isInteractable()) return;
  pressFeedback();
  setValue(valueAtScreenPoint(e.position));
}

// Not conditional on being interactable, so a slider disabled during a press still loses its tint.
void Slider::onPointerUp(PointerEvent&) { releaseFeedback(); }

void Slider::onDrag(PointerEvent& e) {
  if (isInteractable()) setValue(valueAtScreenPoint(e.position));
}

void Slider::updateVisuals() {
  float n = normalizedValue();
  if (reversed()) n = 1 - n;
  const int axis = vertical() ? 1 : 0;
  auto set = [axis](Vector2& v, float x) { (axis ? v.y : v.x) = x; };
  // The fill stretches from the starting end: at a quarter of the range its anchors span 0 to
  // 0.25, or 0.75 to 1 when reversed.
  if (Node* f = fillRect.get()) {
    RectTransform& r = f->rect();
    set(r.anchorMin, reversed() ? n : 0.0f);
    set(r.anchorMax, reversed() ? 1.0f : n);
  }
  if (Node* h = handleRect.get()) {
    RectTransform& r = h->rect();
    set(r.anchorMin, n);
    set(r.anchorMax, n);
  }
}

void Slider::fields(Fields& f) {
  Selectable::fields(f);
  f("track", track)("fillRect", fillRect)("handleRect", handleRect)("onValueChanged", onValueChanged);
  f("value", value_)("minValue", minValue)("maxValue", maxValue);
}



}  // namespace engine
