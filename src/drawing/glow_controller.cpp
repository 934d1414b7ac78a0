/*
 * Turns one touch into several matching glow strokes. TouchBegun clones the template once per copy
 * and starts one path for each, TouchesMoved extends every path and redraws its stroke, and
 * TouchesEnded hands the stroke nodes to HistoryOperations. Strokes, paths and computed points
 * belong together by index, so the order in which symmetricCopies lists its points must be the
 * same on every call for a given count. The flags hasLineRenderers and hasPaths tell the later
 * handlers whether a stroke is in progress or the touch was blocked.
 */
#include "drawing/glow_controller.h"

#include <string>

#include "platform/core/fields.h"

#include "drawing/stroke_kit.h"
#include "platform/core/engine.h"
#include "platform/render/stroke_renderer.h"
#include "platform/render/text.h"
#include "shell/pelanor_config.h"

namespace Pelanor {

namespace {

// Single-precision cos and sin of 30°, 36°, 45° and 72°.
constexpr float kC30 = 0.8660254f, kC36 = 0.809017f, kS36 = 0.5877852f, kC72 = 0.309017f, kS72 = 0.9510565f,
                kR45 = 0.70710677f;

}  // namespace

// Replaces the contents of out with the copies and keeps pos.z in those it computes. The original
// point comes first. For count 3 the point (1, 0) gives (1, 0), (-0.5, 0.866) and (-0.5, -0.866),
// which are turns of 0, 120 and 240 degrees.
void GlowController::symmetricCopies(int count, engine::Vector3 pos, std::vector<engine::Vector3>& out) {
  const float x = pos.x, y = pos.y, z = pos.z;
  out.clear();
  auto add = [&](float px, float py) { out.push_back({px, py, z}); };
  auto mirrors = [&] {  // the first group of 4, 12 and 16
    add(x, y), add(-x, y), add(-x, -y), add(x, -y);
  };
  // The four mirror images of an already turned point. The order differs from mirrors, which does
  // no harm as long as each stays fixed.
  auto Q = [&](float u, float v) { add(u, v), add(-u, v), add(u, -v), add(-u, -v); };
  switch (count) {
    case 2: add(x, y), add(-x, y); break;
    case 3:
      add(x, y);
      add(-0.5f * x - kC30 * y, kC30 * x - 0.5f * y);
      add(-0.5f * x + kC30 * y, -kC30 * x - 0.5f * y);
      break;
    case 4: mirrors(); break;
    // Turns in steps of 72 degrees. The cosine and sine of 144 and 216 degrees are written with
    // those of 36 degrees and a changed sign.
    case 5:
      add(x, y);
      add(kC72 * x - kS72 * y, kS72 * x + kC72 * y);
      add(-kC36 * x - kS36 * y, kS36 * x - kC36 * y);
      add(-kC36 * x + kS36 * y, -kS36 * x - kC36 * y);
      add(kC72 * x + kS72 * y, -kS72 * x + kC72 * y);
      break;
    case 6:
      add(x, y);
      add(0.5f * x - kC30 * y, kC30 * x + 0.5f * y);
      add(-0.5f * x - kC30 * y, kC30 * x - 0.5f * y);
      add(-x, -y);
      add(-0.5f * x + kC30 * y, -kC30 * x - 0.5f * y);
      add(0.5f * x + kC30 * y, -kC30 * x + 0.5f * y);
      break;
    // Four sign combinations of (x, y) and four of (y, x). A point on an axis or a diagonal yields
    // only four different places, each listed twice, so the count still holds.
    case 8: add(x, y), add(y, x), add(-x, y), add(-y, x), add(-x, -y), add(-y, -x), add(x, -y), add(y, -x); break;
    case 12:
      // Three groups of four: the point itself, then the point turned by 120 and by -120 degrees,
      // each with its mirror images.
      mirrors();
      Q(-0.5f * x - kC30 * y, kC30 * x - 0.5f * y);
      Q(-0.5f * x + kC30 * y, -kC30 * x - 0.5f * y);
      break;
    case 16:
      // Four groups of four: the point unturned, then turned by 45, -45 and 90 degrees, each with
      // its mirror images.
      mirrors();
      Q(kR45 * x - kR45 * y, kR45 * x + kR45 * y);
      Q(kR45 * x + kR45 * y, -kR45 * x + kR45 * y);
      Q(-y, x);
      break;
    // A count without a case, such as 7, gets the point once here, and the loop below repeats it
    // until there are seven.
    default: add(x, y); break;
  }
  while (out.size() < size_t(count)) out.push_back(pos);
}

// The reference is to a member that the next call overwrites, so use the points before calling
// again.
const std::vector<engine::Vector3>& GlowController::calculatePoints(engine::Vector3 pos) {
  symmetricCopies(nPathPerStroke, pos, points2Return);  // clear and refill: the buffer's storage stays
  return points2Return;
}

// Both values go into the shared configuration, where TouchesMoved reads the distance again on
// each move. The template gets its width here, ahead of the clones made from it.
void GlowController::start() {
  Config& config = Config::sharedConfig();
  config.lineWidth = 15;
  config.minPointDistance = 3;
  if (engine::StrokeRenderer* t = GlowLineTemplate.get()) t->startWidth = t->endWidth = config.lineWidth;
}

void GlowController::TouchBegun(engine::Vector2 pos) {
  engine::Engine& e = *engine();
  // Clearing both flags makes TouchesMoved and TouchesEnded return at once for the rest of this
  // touch.
  if (beganOnButton(pos)) {
    currentLineRenderers.clear();
    hasLineRenderers = false;
    paths.clear();
    hasPaths = false;
    return;
  }
  const engine::Color colour = randomPaletteColour(e.random());
  // A list of the right size is reused, as the loop below overwrites every slot.
  if (!hasLineRenderers || currentLineRenderers.size() != size_t(nPathPerStroke))
    currentLineRenderers.assign(size_t(nPathPerStroke), nullptr);
  hasLineRenderers = true;
  const engine::StrokeRenderer* templ = GlowLineTemplate.get();
  for (int i = 0; i < nPathPerStroke; ++i) {
    // Without a template the slots stay null. The paths are still recorded, and the later handlers
    // skip the null strokes.
    engine::StrokeRenderer* stroke = templ ? cloneStroke(e, *templ) : nullptr;
    currentLineRenderers[size_t(i)] = stroke;
    if (!stroke) continue;
    stroke->node()->name = "GlowLine";
    stroke->setSortingOrder(currentOrder);
    startAt(*stroke, pos);
    stroke->material.setColor("_Color", colour);
  }
  // pos0 is the last point taken into the paths, from which TouchesMoved measures.
  pos0 = {pos.x, pos.y, 0};
  paths.assign(size_t(nPathPerStroke), Path());
  hasPaths = true;
  const auto& copies = calculatePoints(pos0);
  for (int i = 0; i < nPathPerStroke; ++i) paths[size_t(i)].AddPoint(copies[size_t(i)]);
  e.log().line("Touch\u3000Begun..." + touchPointText(pos));
}

void GlowController::TouchesMoved(engine::Vector2 pos1, engine::Vector2) {
  if (!hasPaths) return;
  const engine::Vector3 p{pos1.x, pos1.y, 0};
  // A distance of exactly the minimum is still too short. Since pos0 moves only with accepted
  // points, slow movement adds up: with a minimum of 3, moves from 0 to 2 and then to 4 drop the
  // first and take the second.
  if (!(engine::Vector3::distance(pos0, p) > Config::sharedConfig().minPointDistance)) return;
  // The stroke's own count of copies, whatever the button says by now.
  std::vector<engine::Vector3>& copies = moveCopies_;
  symmetricCopies(int(paths.size()), p, copies);
  for (size_t i = 0; i < paths.size() && i < copies.size(); ++i) {
    paths[i].AddPoint(copies[i]);
    if (engine::StrokeRenderer* stroke = i < currentLineRenderers.size() ? currentLineRenderers[i].get() : nullptr)
      showPath(*stroke, paths[i]);
  }
  pos0 = p;
}

void GlowController::TouchesEnded(engine::Vector2, engine::Vector2) {
  if (!hasLineRenderers) return;
  for (auto& slot : currentLineRenderers) {
    // Each copy becomes its own history entry, so a stroke of six adds six. Emptying the slot
    // keeps a second end from entering the same node again.
    if (engine::StrokeRenderer* stroke = slot.get()) HistoryOperations.emplace_back(stroke->node());
    slot = nullptr;
  }
}

void GlowController::UpdateMode() {
  switch (nPathPerStroke) {
    case 1: case 2: case 3: case 4: case 5: nPathPerStroke += 1; break;
    case 6: nPathPerStroke = 8; break;
    case 8: nPathPerStroke = 12; break;
    case 12: nPathPerStroke = 16; break;
    // 16 wraps round to 1, and so does a value that is not on the list.
    default: nPathPerStroke = 1; break;
  }
  if (engine::Text* label = nPathPerStrokeText.get()) label->text = "x" + std::to_string(nPathPerStroke);
}

void GlowController::fields(engine::Fields& f) {
  Controller::fields(f);
  f("GlowLineTemplate", GlowLineTemplate)("nPathPerStrokeText", nPathPerStrokeText)("nPathPerStroke", nPathPerStroke)
   ("currentLineRenderers", currentLineRenderers)("pos0", pos0)("currentOrder", currentOrder)
   ("HistoryOperations", HistoryOperations)("points2Return", points2Return, [](const auto& p) { return p.size(); });
  f.show("touchCount", touches.touchCount).show("lastTouchCount", touches.lastTouchCount);
  // Null, not 0, stands for no paths, which keeps a blocked touch apart from an empty list.
  f.show("paths", hasPaths ? nlohmann::json(paths.size()) : nlohmann::json());
}

}  // namespace Pelanor
