/*
 * Draws frames through the SDL renderer that a Backend owns. Impl::render() fits the screen to the
 * window, clears it, collects the draw list and passes each item either to the CacheBaker or
 * straight to the Painter; screenshot() runs the same path without presenting, and snapshot()
 * borrows the Painter for a texture of its own. Painter and CacheBaker are tied to the backend's
 * SDL renderer by bind(), so both must let go of what they keep before the backend changes size
 * and be bound again afterwards, as resize() does.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/render/backend.h"
#include "platform/render/cache_baker.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_library.h"
#include "platform/render/render_target.h"

namespace engine {

namespace {
// Clamping comes before scaling, so colours outside 0..1 saturate instead of wrapping: 0.5 gives
// 128, 1.7 gives 255.
Uint8 byteOf(float c) { return Uint8(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

void clearWith(SDL_Renderer* r, Color c) {
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a));
  SDL_RenderClear(r);
}
}  // namespace

struct Renderer::Impl {
  Log* log;
  std::unique_ptr<Backend> backend;
  RenderStats stats;
  FontLibrary fonts;
  Painter painter;
  CacheBaker caches;  // after backend: released before it
  // The engine of the last frame, which screenshot() needs to draw again; null until the first
  // one.
  Engine* engine = nullptr;
  bool useCaches = true;
  // Cleared by resize(), so that the next screenshot() draws before it reads.
  bool drawn = false;
  SDL_Rect area{};  // where the game draws inside the window, top left origin
  // Around a portrait design shown in a wider window.
  static constexpr Color kBorder{0.08f, 0.08f, 0.1f, 1};

  // Members start in declaration order, so fonts and stats exist when painter takes them, and
  // painter when caches does.
  Impl(Log* l, std::unique_ptr<Backend> b)
      : log(l), backend(std::move(b)), fonts(l), painter(fonts, stats), caches(painter, stats) {
    bind();
  }
  void bind() {
    painter.bind(backend->renderer(), backend->device());
    caches.bind(backend->renderer());
  }
  SDL_Renderer* sdl() const { return backend->renderer(); }

  // Scale comes from the width alone: a taller target shows more world at the same scale. A camera
  // without a node looks at the origin, and a zero width takes the cameraless branch so that no
  // scale is worked out from it.
  static View viewFor(const Camera* cam, int w, int h) {
    View v;
    v.width = w;
    v.height = h;
    if (cam && w > 0) {
      v.centre = cam->node() ? cam->node()->worldPosition().xy() : Vector2{};
      v.unitsPerPixel = Camera::unitsPerPixelOf(cam->worldWidth, float(w));
    } else {
      v.centre = {float(w) * 0.5f, float(h) * 0.5f};  // no camera: world units are pixels
    }
    return v;
  }

  // The order matters: settings get the window size first, the screen size follows from it,
  // canvases are fitted to that, and the draw list is collected last so it sees this frame's
  // layout. With present false the frame stays in the back buffer for screenshot() to read.
  void render(Engine& e, bool present) {
    engine = &e;
    int ww = 0, wh = 0;
    backend->size(ww, wh);
    Camera* cam = Camera::main(e);
    Settings& s = e.settings();
    s.windowWidth = ww;
    s.windowHeight = wh;
    s.fitScreenToWindow();
    const int w = s.screenWidth, h = s.screenHeight;
    // Centres the screen: 608 × 1080 in a 1920 × 1080 window starts at x = 656. An odd spare pixel
    // goes to the right or bottom.
    area = {(ww - w) / 2, (wh - h) / 2, w, h};
    for (Canvas* c : *e.liveComponents<Canvas>())
      if (c->enabled) c->fit();
    stats = {};
    painter.strokeSurfaces()->nextFrame();
    painter.setView(viewFor(cam, w, h));
    // Viewport, clip and clear all act on the current target, so the screen is selected before
    // them.
    SDL_SetRenderTarget(sdl(), nullptr);
    if (w != ww || h != wh) {
      SDL_RenderSetViewport(sdl(), nullptr);
      clearWith(sdl(), kBorder);
      // SDL measures drawing from the viewport's corner, so the painter's view needs just w and h,
      // not the offset of the area.
      SDL_RenderSetViewport(sdl(), &area);
      const Color bg = cam ? cam->background : Color::black();
      SDL_SetRenderDrawColor(sdl(), byteOf(bg.r), byteOf(bg.g), byteOf(bg.b), byteOf(bg.a));
      // A filled rectangle, because SDL_RenderClear ignores the viewport and would paint over the
      // borders.
      SDL_RenderFillRect(sdl(), nullptr);
    } else {
      SDL_RenderSetViewport(sdl(), nullptr);
      clearWith(sdl(), cam ? cam->background : Color::black());
    }
    auto list = collectDrawList(e, painter.view(), useCaches);
    drawList(list);
    caches.forgetDead();
    SDL_RenderSetClipRect(sdl(), nullptr);
    drawn = true;
    if (present) backend->present();
  }

  // Shared by screen frames and snapshots. A cached item goes through the baker, which calls back
  // into drawItem() with a clip it supplies; a live item uses its own clip.
  void drawList(const std::vector<DrawItem>& list) {
    for (const DrawItem& item : list) {
      ++stats.drawables;
      if (item.cache) {
        caches.draw(item, [this](const DrawItem& d, const std::optional<Rect>& clip) { drawItem(d, clip); });
      } else {
        drawItem(item, item.clip);
        ++stats.drawnLive;
      }
    }
  }

  void drawItem(const DrawItem& item, const std::optional<Rect>& clip) {
    // Clip and alpha are set for each item, so neither carries over from the item before.
    painter.setClip(clip);
    painter.setAlpha(item.alpha);
    item.drawable->draw(painter);
  }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because deleting Impl needs its full type, which the header only declares.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, Log* log) {
  std::string error;
  auto b = makeOffscreenBackend(width, height, error);
  if (!b) {
    if (log) log->line("Renderer: offscreen backend failed: " + error);
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<Renderer>(new Renderer(std::make_unique<Impl>(log, std::move(b))));
}

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, int width, int height, Log* log) {
  std::string error;
  auto b = makeWindowBackend(title, width, height, error);
  if (!b) {
    if (log) log->line("Renderer: no window: " + error);
    return nullptr;
  }
  return std::unique_ptr<Renderer>(new Renderer(std::make_unique<Impl>(log, std::move(b))));
}

void Renderer::install(Engine& engine) {
  engine.provide<Renderer>(this);
  // The hook holds this renderer and the engine by address: both must outlive its last call.
  engine.hooks().draw = [this, &engine] { drawFrame(engine); };
  Settings& s = engine.settings();
  // Gives code that runs before the first frame a real screen size.
  s.windowWidth = width();
  s.windowHeight = height();
  s.fitScreenToWindow();
}

int Renderer::width() const {
  int w, h;
  impl_->backend->size(w, h);
  return w;
}

int Renderer::height() const {
  int w, h;
  impl_->backend->size(w, h);
  return h;
}

Vector2 Renderer::windowUnits() const {
  int w, h;
  impl_->backend->windowSize(w, h);
  return {float(w), float(h)};
}

RectInt Renderer::gameArea() const {
  // An empty rectangle until a frame has been drawn.
  const SDL_Rect& a = impl_->area;
  return {a.x, a.y, a.w, a.h};
}

bool Renderer::hasWindow() const { return impl_->backend->hasWindow(); }
bool Renderer::accelerated() const { return impl_->backend->accelerated(); }

void Renderer::setWindowIcon(const std::vector<Color32>& rgba, int width, int height) {
  static_assert(sizeof(Color32) == 4);
  // A picture whose length does not match is ignored: 32 × 32 needs exactly 1024 colours. The
  // assertion above lets them be passed on as plain bytes, four a pixel.
  if (width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height))
    impl_->backend->setIcon(reinterpret_cast<const uint8_t*>(rgba.data()), width, height);
}
bool Renderer::setFullscreen(bool on) { return impl_->backend->setFullscreen(on); }
bool Renderer::fullscreen() const { return impl_->backend->fullscreen(); }

bool Renderer::resize(int width, int height) {
  // SDL textures die with their renderer, so caches and kept pictures go before the backend may
  // replace it. Binding follows even when the resize fails.
  impl_->caches.clear();
  impl_->painter.forgetKept();
  const bool ok = impl_->backend->resize(width, height);
  impl_->bind();
  impl_->drawn = false;
  return ok;
}

void Renderer::drawFrame(Engine& engine) { impl_->render(engine, true); }

std::vector<Color32> Renderer::screenshot() {
  // A window's back buffer is gone after present: draw the frame again and read it first.
  if (impl_->engine && (!impl_->drawn || hasWindow())) impl_->render(*impl_->engine, false);
  int w = 0, h = 0;
  impl_->backend->size(w, h);
  // The result has width × height entries even when reading fails; the failure shows only in the
  // log.
  std::vector<Color32> out(size_t(w) * size_t(h));
  SDL_SetRenderTarget(impl_->sdl(), nullptr);
  // The whole window, borders included: reading goes through the viewport otherwise.
  SDL_RenderSetViewport(impl_->sdl(), nullptr);
  if (w > 0 && h > 0 &&
      SDL_RenderReadPixels(impl_->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0 && impl_->log)
    impl_->log->line(std::string("Renderer: cannot read the screen: ") + SDL_GetError());
  // Without borders the area is the whole window, so this suits both layouts render() sets up.
  SDL_RenderSetViewport(impl_->sdl(), &impl_->area);
  return out;
}

bool Renderer::snapshot(Camera& camera, RenderTarget& target, int belowOrder) {
  Engine* e = camera.engine();
  const int w = target.width(), h = target.height();
  if (!e || w <= 0 || h <= 0) return false;
  SDL_Renderer* r = impl_->sdl();
  std::unique_ptr<SDL_Texture, SdlTextureDestroy> tex(
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!tex) {
    if (impl_->log) impl_->log->line(std::string("Renderer: snapshot target failed: ") + SDL_GetError());
    return false;
  }
  // The painter is shared with screen frames, so its view is put back below before either outcome
  // returns.
  const View saved = impl_->painter.view();
  SDL_SetRenderTarget(r, tex.get());
  impl_->painter.setView(Impl::viewFor(&camera, w, h));
  clearWith(r, camera.background);
  auto list = collectDrawList(*e, impl_->painter.view(), false);
  // The limit itself is excluded: with belowOrder 100, order 99 is drawn and 100 is not.
  std::erase_if(list, [belowOrder](const DrawItem& item) { return item.order >= belowOrder; });
  impl_->drawList(list);
  SDL_RenderSetClipRect(r, nullptr);
  std::vector<Color32> top(size_t(w) * size_t(h));
  // Must run while the texture is still the target.
  const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), w * 4) == 0;
  SDL_SetRenderTarget(r, nullptr);
  impl_->painter.setView(saved);
  if (!ok) return false;
  auto& px = target.pixels();
  // SDL delivers the top row first and the target stores the bottom row first: with h = 3, row 0
  // lands in row 2. The target's pixels must still hold width × height entries.
  for (int y = 0; y < h; ++y)
    std::memcpy(px.data() + size_t(h - 1 - y) * size_t(w), top.data() + size_t(y) * size_t(w), size_t(w) * 4);
  return true;
}

std::vector<Color32> Renderer::readPixels(const RenderTarget& target, RectInt rect) const {
  // Clipping shrinks the result: x = -10 with width 30 returns columns 0 to 19, packed without
  // padding.
  const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  const int x1 = std::min(target.width(), rect.x + rect.width), y1 = std::min(target.height(), rect.y + rect.height);
  std::vector<Color32> out;
  if (x1 <= x0 || y1 <= y0) return out;
  out.reserve(size_t(x1 - x0) * size_t(y1 - y0));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) out.push_back(target.pixels()[size_t(y) * size_t(target.width()) + size_t(x)]);
  return out;
}

void Renderer::prepare(const Texture& texture) { impl_->painter.upload(texture); }
std::vector<Color32> Renderer::readBack(const Texture& texture) { return impl_->painter.readBack(texture); }

void Renderer::setCachesEnabled(bool on) {
  // Takes effect when the next frame collects its list; nothing baked is cleared here.
  impl_->useCaches = on;
  impl_->painter.setKeeping(on);
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

}  // namespace engine
