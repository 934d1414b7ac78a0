/*
 * Saves the canvas as a picture through two routines. KeepThisDrawing sets busy and starts keep,
 * which waits for the end of the frame, renders the canvas, reads the pixels of the area, encodes
 * them and writes the file. Each failure leaves path empty and fills error instead of returning
 * early, so success and failure share one ending that logs the result, clears busy and starts
 * confirm.
 */
#include "drawing/keep_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/fields.h"

#include "platform/core/engine.h"
#include "platform/io/data_files.h"
#include "platform/io/image_codec.h"
#include "platform/render/camera.h"
#include "platform/render/render_target.h"
#include "platform/render/renderer.h"
#include "shell/sound/sound_manager.h"

#include "colouring/stickers/stickers_controller.h"

namespace Glimmerby {

void KeepDrawing::KeepThisDrawing() {
  if (busy) return;  // a second tap while one picture is being kept keeps nothing more
  busy = true;
  if (Pelanor::SoundManager* s = Pelanor::SoundManager::instance.get()) s->PlayCameraSFX();
  startRoutine(keep());
}

// Projects two opposite corners of the area to the screen and sorts them, so it does not matter
// which one lands lower. Without an area or a main camera the whole screen is used.
engine::RectInt KeepDrawing::pixelRect() const {
  engine::Engine& e = *engine();
  const int W = e.settings().screenWidth, H = e.settings().screenHeight;
  const engine::Camera* cam = engine::Camera::main(e);
  const engine::Node* n = area.get();
  if (!n || !cam) return {0, 0, W, H};
  const engine::Rect r = n->localRect();
  const engine::Vector2 a = cam->worldToScreen(n->toWorld({r.x, r.y, 0}).xy());
  const engine::Vector2 b = cam->worldToScreen(n->toWorld({r.x + r.width, r.y + r.height, 0}).xy());
  // Low edges round up and high edges round down, which leaves out pixels only partly covered:
  // 10.4 to 200.7 becomes 11 to 200. The small tolerance keeps an edge at 10.0004 from being
  // pushed to 11 by float error.
  const int x0 = std::clamp(int(std::ceil(std::min(a.x, b.x) - 1e-3f)), 0, W);
  const int y0 = std::clamp(int(std::ceil(std::min(a.y, b.y) - 1e-3f)), 0, H);
  const int x1 = std::clamp(int(std::floor(std::max(a.x, b.x) + 1e-3f)), 0, W);
  const int y1 = std::clamp(int(std::floor(std::max(a.y, b.y) + 1e-3f)), 0, H);
  return {x0, y0, x1 - x0, y1 - y0};
}

engine::Routine KeepDrawing::keep() {
  engine::Engine& e = *engine();
  // A selected sticker's handles are not part of the drawing.
  engine::Ref<engine::Node> selected = Pelanor::StickersController::currentSticker;
  // This has to come before the wait, so that the handles are gone by the time the picture is
  // taken.
  Pelanor::StickersController::SelectSticker(nullptr);
  co_await engine::endOfFrame();
  auto* renderer = e.service<engine::Renderer>();
  engine::Camera* cam = engine::Camera::main(e);
  const engine::RectInt rect = pixelRect();
  const int W = e.settings().screenWidth, H = e.settings().screenHeight;
  std::string error;
  std::optional<std::string> path;
  // An area wholly off the screen is clamped to zero width or height and ends here.
  if (!renderer || !cam || rect.empty() || W <= 0 || H <= 0) {
    error = "nothing to take a picture of";
  } else {
    engine::RenderTarget target(W, H);
    if (!renderer->snapshot(*cam, target, belowOrder)) {
      error = "the picture of the canvas failed";
    } else {
      const std::vector<engine::Color32> pixels = renderer->readPixels(target, rect);
      std::vector<uint8_t> rgb;
      rgb.reserve(pixels.size() * 3);
      // Alpha is dropped, leaving three bytes per pixel in the order read; 100 by 50 pixels make
      // 15000 bytes.
      for (const engine::Color32& p : pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
      const engine::PngEncoded png = engine::encodePngRgb(rgb, rect.width, rect.height);
      const std::string& folder = e.paths().pictures;
      if (!png.ok) error = png.error;
      else if (!engine::Paths::ensureFolder(folder)) error = "cannot make the folder " + folder;
      else path = engine::writeNewNumberedFile(folder, "drawing", ".png", png.bytes, &error);
    }
  }
  // The sticker is looked up again after the wait and selected only if it still exists and is
  // active.
  if (engine::Node* s = selected.get(); s && s->activeInHierarchy()) Pelanor::StickersController::SelectSticker(s);
  if (path) {
    lastKept = path;
    e.log().line("Kept the drawing as " + *path);
  } else {
    e.log().line("Could not keep the drawing: " + error);
  }
  // Cleared before the confirmation starts, so the button works again while the mark is still
  // showing.
  busy = false;
  startRoutine(confirm(path.has_value()));
}

engine::Routine KeepDrawing::confirm(bool ok) {
  engine::Node* show = ok ? kept.get() : notKept.get();
  // Switches off the other mark too, in case it is still showing from an earlier picture. Either
  // node may be unset.
  for (engine::Node* n : {kept.get(), notKept.get()})
    if (n) n->setActive(n == show);
  co_await engine::seconds(confirmationSeconds);
  if (show) show->setActive(false);
}

void KeepDrawing::fields(engine::Fields& f) {
  Controller::fields(f);
  f("area", area)("belowOrder", belowOrder)("kept", kept)("notKept", notKept)
   ("confirmationSeconds", confirmationSeconds)("busy", busy);
  f.show("lastKept", lastKept ? nlohmann::json(*lastKept) : nlohmann::json());
}

}  // namespace Glimmerby
