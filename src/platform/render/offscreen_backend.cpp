// Offscreen backend: frames are drawn by SDL's software renderer into a surface of our own.
// Supports: render targets, geometry, blend modes, read-back. Needs no display.
#include <algorithm>

#include "platform/render/backend.h"

namespace engine {

namespace {
class OffscreenBackend : public Backend {
 public:
  bool create(int w, int h, std::string& error) {
    token_.reset();
    renderer_.reset();
    surface_.reset();
    w = std::clamp(w, 1, 8192);
    h = std::clamp(h, 1, 8192);
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
      error = std::string("offscreen surface: ") + SDL_GetError();
      return false;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
      error = std::string("software renderer: ") + SDL_GetError();
      return false;
    }
    token_ = std::make_shared<int>(0);
    return true;
  }
  ~OffscreenBackend() override {
    token_.reset();  // before the renderer, so textures are not destroyed twice
    renderer_.reset();
  }
  SDL_Renderer* renderer() const override { return renderer_.get(); }
  std::weak_ptr<void> device() const override { return token_; }
  void size(int& w, int& h) const override {
    w = surface_ ? surface_->w : 0;
    h = surface_ ? surface_->h : 0;
  }
  void present() override { SDL_RenderPresent(renderer_.get()); }
  bool resize(int w, int h) override {
    std::string error;
    return create(w, h, error);
  }
  bool accelerated() const override { return false; }
  bool hasWindow() const override { return false; }

 private:
  std::unique_ptr<SDL_Surface, SdlSurfaceFree> surface_;
  std::unique_ptr<SDL_Renderer, SdlRendererDestroy> renderer_;
  std::shared_ptr<int> token_;
};
}  // namespace

std::unique_ptr<Backend> makeOffscreenBackend(int width, int height, std::string& error) {
  auto b = std::make_unique<OffscreenBackend>();
  if (!b->create(width, height, error)) return nullptr;
  return b;
}

}  // namespace engine
