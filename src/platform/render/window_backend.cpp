// Window backend: a resizable window; the GPU renderer when the driver offers one, else software.
// Supports: render targets (needed by caches), geometry, blend modes, read-back before present.
#include <algorithm>

#include "platform/render/backend.h"
#include "platform/render/renderer.h"

namespace engine {

namespace {
// Owns the SDL window, its renderer and one use of the video subsystem. create() must succeed
// before the other methods are used; the destructor also cleans up after a create() that stopped
// halfway.
class WindowBackend : public Backend {
 public:
  bool create(const std::string& title, int w, int h, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("video: ") + SDL_GetError();
      return false;
    }
    // Set as soon as the subsystem is up, so a failure further down still releases it, while a
    // failed start releases nothing.
    videoUp_ = true;
    // Without a display SDL falls back to drivers that draw nowhere; a game nobody can see is worse
    // than a clear error. Asking for one by name (SDL_VIDEODRIVER) is still allowed.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not asking.
    if (driver && (!asked || !*asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
                                          SDL_strcmp(driver, "evdev") == 0)) {
      error = std::string("no display (SDL found only its \"") + driver + "\" video driver)";
      return false;
    }
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, w),
                                   std::max(1, h), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
      error = std::string("window: ") + SDL_GetError();
      return false;
    }
    // The software renderer is tried only when no accelerated one can be made; both must support
    // render targets.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_)
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) {
      error = std::string("renderer: ") + SDL_GetError();
      return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    // Read from the renderer actually obtained. info starts zeroed, so a failed query reads as not
    // accelerated.
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // The number means nothing; only the token's lifetime matters. device() hands out weak
    // pointers to it, which expire when this backend goes.
    token_ = std::make_shared<int>(0);
    return true;
  }
  ~WindowBackend() override {
    // The order matters: the token expires first, so holders of device() already see the device as
    // gone when the renderer is destroyed. The renderer goes before its window, and the video
    // subsystem last.
    token_.reset();
    renderer_.reset();
    window_.reset();
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Renderer* renderer() const override { return renderer_.get(); }
  std::weak_ptr<void> device() const override { return token_; }
  // Size in pixels, which can exceed windowSize() on a high-DPI display: an 800 × 600 window at
  // scale 2 gives 1600 × 1200. Both report 0 × 0 before creation.
  void size(int& w, int& h) const override {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  }
  void windowSize(int& w, int& h) const override {
    w = h = 0;
    if (window_) SDL_GetWindowSize(window_.get(), &w, &h);
  }
  void present() override { SDL_RenderPresent(renderer_.get()); }
  bool resize(int w, int h) override {
    SDL_SetWindowSize(window_.get(), std::max(1, w), std::max(1, h));
    return true;
  }
  bool accelerated() const override { return accelerated_; }
  bool hasWindow() const override { return true; }
  void setIcon(const uint8_t* rgba, int w, int h) override {
    // The surface borrows rgba without copying it, so the buffer must hold w * h * 4 bytes, rows
    // tightly packed, until the surface is freed below.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), w, h, 32, w * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_.get(), icon);
    SDL_FreeSurface(icon);
  }
  bool setFullscreen(bool on) override {
    // Desktop fullscreen keeps the desktop's display mode instead of switching it. SDL returns 0
    // on success.
    return SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
  }
  bool fullscreen() const override {
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
  }

 private:
  bool videoUp_ = false;
  bool accelerated_ = false;
  std::unique_ptr<SDL_Window, SdlWindowDestroy> window_;
  std::unique_ptr<SDL_Renderer, SdlRendererDestroy> renderer_;
  std::shared_ptr<int> token_;
};
}  // namespace

// Call before the video subsystem starts, since SDL reads the driver hint then. False means that
// none of the three variables is set to a non-empty value.
bool Renderer::chooseDisplayDriver() {
  auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
  };
  if (set("SDL_VIDEODRIVER")) return true;
  // With both displays announced, Wayland is tried first and X11 is the fallback. The comma makes
  // the result true whether or not the hint was accepted.
  if (set("WAYLAND_DISPLAY")) return SDL_SetHint(SDL_HINT_VIDEODRIVER, set("DISPLAY") ? "wayland,x11" : "wayland"), true;
  if (set("DISPLAY")) return SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11"), true;
  return false;
}

std::unique_ptr<Backend> makeWindowBackend(const std::string& title, int width, int height, std::string& error) {
  auto b = std::make_unique<WindowBackend>();
  // On failure error says why, and destroying b releases whatever create() had set up.
  if (!b->create(title, width, height, error)) return nullptr;
  return b;
}

}  // namespace engine
