// Renderer: the drawing service. Each frame it fits every Canvas, clears with the main camera's
// background, collects the draw list of active nodes and draws it; RenderCache subtrees come
// from their cache textures (see render_cache.h). Provide it with install(engine).
//
// Backends: createWindow() opens a resizable window (GPU when there is one, else software);
// createOffscreen() draws into a software surface and needs no display (tests, --headless).
// The screen size is written into engine.settings() every frame, so a resized window re-lays out.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_stats.h"

namespace engine {

class Camera;
class Engine;
class Log;
class RenderTarget;
class Texture;

class Renderer {
 public:
  // nullptr (with the reason in the log) when the backend cannot start.
  static std::unique_ptr<Renderer> createOffscreen(int width, int height, Log* log = nullptr);
  static std::unique_ptr<Renderer> createWindow(const std::string& title, int width, int height, Log* log = nullptr);
  // Points SDL at the display the environment names (Wayland, else X11; SDL_VIDEODRIVER wins), so
  // it probes no other; false when there is no display at all. Call before any video start.
  static bool chooseDisplayDriver();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Registers as the engine's Renderer service and takes its draw hook.
  void install(Engine& engine);

  int width() const;   // of the window or surface; the game may draw in a part of it
  int height() const;
  // The window in the units of its mouse events (points on a HiDPI display, where width() and
  // height() count more pixels); the surface's size offscreen.
  Vector2 windowUnits() const;
  // Where the last frame was drawn, in window pixels from the top left: all of it, or a centred
  // column when the current screen's design is narrower than the window (Settings::widestAspect).
  RectInt gameArea() const;
  bool hasWindow() const;
  bool accelerated() const;
  // Offscreen: a new surface of that size; window: asks the window to take it.
  bool resize(int width, int height);
  // Window only (no-ops offscreen): the title-bar and task-bar icon, and desktop fullscreen.
  void setWindowIcon(const std::vector<Color32>& rgbaTopFirst, int width, int height);
  bool setFullscreen(bool on);
  bool fullscreen() const;

  // One frame of the engine's live tree through Camera::main, then present.
  void drawFrame(Engine& engine);
  // The whole screen as last drawn, RGBA, top row first (as PNG rows go).
  std::vector<Color32> screenshot();
  // Renders the camera's view into the target (its size; caches are not used) and reads it back
  // into target.pixels(). False when the camera has no engine or the target is empty. Only what
  // lies below belowOrder is drawn (a picture without the controls over it, for instance).
  bool snapshot(Camera& camera, RenderTarget& target, int belowOrder = std::numeric_limits<int>::max());
  // A rectangle of a target's pixels (origin bottom left, clipped to it), bottom row first.
  std::vector<Color32> readPixels(const RenderTarget& target, RectInt rect) const;

  // Uploads what changed in a texture now rather than at its next draw (and for measuring it).
  void prepare(const Texture& texture);
  // A texture as this renderer's copy of it holds it, bottom row first (a device-only texture's
  // only pixels); empty when it cannot be read.
  std::vector<Color32> readBack(const Texture& texture);

  // Off: every frame draws every item (the benchmark's peer, and a debugging aid).
  void setCachesEnabled(bool on);
  const RenderStats& stats() const;  // of the last frame

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
