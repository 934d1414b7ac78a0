// Window backend: a resizable window; the GPU renderer when the driver offers one, else software.
// Supports: render targets (needed by caches), geometry, blend modes, read-back before present.
#include <algorithm>

#include "platform/render/backend.h"

namespace engine {

namespace {
class WindowBackend : public Backend {
 public:
  bool create(const std::string& title, int w, int h, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("video: ") + SDL_GetError();
      return false;
    }
    videoUp_ = true;
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, w),
                                   std::max(1, h), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
      error = std::string("window: ") + SDL_GetError();
      return false;
    }
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_)
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) {
      error = std::string("renderer: ") + SDL_GetError();
      return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    token_ = std::make_shared<int>(0);
    return true;
  }
  ~WindowBackend() override {
    token_.reset();
    renderer_.reset();
    window_.reset();
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Renderer* renderer() const override { return renderer_.get(); }
  std::weak_ptr<void> device() const override { return token_; }
  void size(int& w, int& h) const override {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  }
  void present() override { SDL_RenderPresent(renderer_.get()); }
  bool resize(int w, int h) override {
    SDL_SetWindowSize(window_.get(), std::max(1, w), std::max(1, h));
    return true;
  }
  bool accelerated() const override { return accelerated_; }
  bool hasWindow() const override { return true; }

 private:
  bool videoUp_ = false;
  bool accelerated_ = false;
  std::unique_ptr<SDL_Window, SdlWindowDestroy> window_;
  std::unique_ptr<SDL_Renderer, SdlRendererDestroy> renderer_;
  std::shared_ptr<int> token_;
};
}  // namespace

std::unique_ptr<Backend> makeWindowBackend(const std::string& title, int width, int height, std::string& error) {
  auto b = std::make_unique<WindowBackend>();
  if (!b->create(title, width, height, error)) return nullptr;
  return b;
}

}  // namespace engine
