// Internal: where frames go. Two backends share this face:
//   offscreen  SDL_Surface + software SDL_Renderer; no display or video driver needed
//   window     resizable SDL_Window + SDL_Renderer, accelerated when there is a GPU, else software
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual SDL_Renderer* renderer() const = 0;
  // Textures made on the current SDL_Renderer live while this does.
  virtual std::weak_ptr<void> device() const = 0;
  virtual void size(int& width, int& height) const = 0;
  // In the units of the window's mouse events: fewer than its pixels on a HiDPI display.
  virtual void windowSize(int& width, int& height) const { size(width, height); }
  virtual void present() = 0;
  virtual bool resize(int width, int height) = 0;
  virtual bool accelerated() const = 0;
  virtual bool hasWindow() const = 0;
  // Window only; rows top first, RGBA bytes.
  virtual void setIcon(const uint8_t* /*rgba*/, int /*width*/, int /*height*/) {}
  virtual bool setFullscreen(bool /*on*/) { return false; }
  virtual bool fullscreen() const { return false; }
};

std::unique_ptr<Backend> makeOffscreenBackend(int width, int height, std::string& error);
std::unique_ptr<Backend> makeWindowBackend(const std::string& title, int width, int height, std::string& error);

struct SdlRendererDestroy { void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); } };
struct SdlTextureDestroy { void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); } };
struct SdlSurfaceFree { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
struct SdlWindowDestroy { void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); } };

}  // namespace engine
