/*
 * Runs the colouring screen inside a test game and plays the child's part: it hands pointer events
 * straight to the screen's PaintController, then runs and times frames. The constructor sets pc_
 * only once the picture has finished loading, and the painting and zooming code dereferences it
 * without a check. Mode, colour and picture sit in the one shared Config, so whatever a call sets
 * there stays set for the next. A live stroke goes beginLive, growLive, endLive, with live_ and
 * liveStart_ carrying the finger between them.
 */
#include "page.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

#include "colouring/paint_screen.h"
#include "platform/io/image_codec.h"
#include "platform/render/renderer.h"
#include "shell/pelanor_config.h"
#include "shell/wheel/circle_scroll_rect.h"

namespace bench {

using namespace engine;

Color32 paletteColour(size_t i) {
  static constexpr Color32 kPalette[] = {{230, 40, 40, 255}, {40, 200, 60, 255}, {30, 90, 250, 255},
                                         {250, 200, 30, 255}, {160, 60, 220, 255}, {250, 130, 30, 255},
                                         {20, 180, 200, 255}, {240, 100, 170, 255}};
  return kPalette[i % std::size(kPalette)];
}

Page::Page(const std::string& album, const std::string& picture, int width, int height, const std::string& svgFile) {
  enginetest::TestGameOptions options;
  options.width = width;
  options.height = height;
  width_ = width;
  game_ = std::make_unique<enginetest::TestGame>(options);
  game_->log().setEchoToStderr(false);
  prefs_ = std::make_unique<Pelanor::PrefStoreAdapter<PreferenceStore>>(game_->game().store());
  Pelanor::Config& config = Pelanor::Config::sharedConfig();
  const std::string assets = game_->engine().paths().assets;
  config.startRun(assets, prefs_.get());
  game_->engine().screens().add("PaintGamePage", [](Engine& e) { Pelanor::buildPaintGamePage(e); });
  config.albumFolder = album;
  config.textureName = svgFile.empty() ? picture : picture + "-own-line-art";  // not the picture's saved copy
  config.ImageUrl = assets + "/" + album + "/" + picture + "_color.png";
  config.svgUrl = svgFile.empty() ? assets + "/" + album + "/" + picture + "_svg.svg" : svgFile;
  config.isNewTexture = true;
  config.Mode = Pelanor::GameMode::Fill;
  if (!game_->open("PaintGamePage")) return;
  auto* pc = game_->engine().find("Scripts")->get<Pelanor::PaintController>();
  // Loading is spread over frames, so they are run until loadHistory is set, 600 at most. Every
  // early return here leaves pc_ unset.
  for (int i = 0; i < 600 && pc && !pc->loadHistory; ++i) game_->frame();
  if (!pc || !pc->loadHistory) return;
  game_->frame(2);
  pc_ = pc;
}

// The shared Config outlives this page but was given a pointer to prefs_, which dies with it; the
// store is detached while prefs_ still exists.
Page::~Page() { Pelanor::Config::sharedConfig().attachStore(nullptr); }

PointerEvent Page::event(Vector2 screen) const {
  PointerEvent e;
  e.pointerId = 0;
  e.position = screen;
  e.pressPosition = liveStart_;
  e.dragging = true;
  return e;
}

// Finds a tap point for each colour of the map, largest area first. A row is read as runs of equal
// colour, and the middle of a colour's widest run becomes its point, well away from the edges: a
// run from x = 10 up to 20 gives column 15. The points hold only for the zoom and pan at the time
// of the call.
std::vector<Vector2> Page::regionTaps(size_t n) const {
  const Pelanor::Config& config = Pelanor::Config::sharedConfig();
  struct Seen {
    size_t pixels = 0;
    int column = -1, row = -1, run = 0;
  };
  std::unordered_map<uint32_t, Seen> seen;
  const auto& colors = pc_->colors;
  for (int y = 0; y < config.Height; ++y)
    for (int x = 0; x < config.Width;) {
      const Color32 c = colors[size_t(y) * size_t(config.Width) + size_t(x)];
      int end = x;
      while (end < config.Width && colors[size_t(y) * size_t(config.Width) + size_t(end)] == c) ++end;
      if (!(c.r == 0 && c.g == 0 && c.b == 0) && !(c == Color32{255, 255, 255, 255})) {
        Seen& s = seen[c.packed()];
        s.pixels += size_t(end - x);
        // A wider run replaces the point but must carry the pixel total over, since the sort
        // depends on it.
        if (end - x > s.run) s = {s.pixels, (x + end) / 2, y, end - x};
      }
      x = end;
    }
  std::vector<Seen> all;
  for (auto& kv : seen) all.push_back(kv.second);
  std::sort(all.begin(), all.end(), [](const Seen& a, const Seen& b) { return a.pixels > b.pixels; });
  const Vector3 s = game_->engine().find("Canvas/ImageScaler")->localPosition();
  std::vector<Vector2> taps;
  // Map pixels count from a corner, the canvas from the picture's centre: in a map 1024 wide,
  // column 512 lies half a pixel, times scale, right of the scaler's position.
  for (size_t i = 0; i < all.size() && i < n; ++i)
    taps.push_back(game_->toScreen({s.x + (float(all[i].column - config.Width / 2) + 0.5f) * pc_->scale,
                                    s.y + (float(all[i].row - config.Height / 2) + 0.5f) * pc_->scale}));
  return taps;
}

void Page::fill(Vector2 screen, Color32 colour) {
  Pelanor::Config::sharedConfig().Mode = Pelanor::GameMode::Fill;
  Pelanor::Config::sharedConfig().currentColor = colour;
  PointerEvent e = event(screen);
  e.dragging = false;
  pc_->onPointerDown(e);
  pc_->onPointerUp(e);
}

// Sets no colour: the stroke takes whatever currentColor was left at.
void Page::beginLive(Vector2 screen) {
  Pelanor::Config::sharedConfig().Mode = Pelanor::GameMode::Free;
  live_ = liveStart_ = screen;
  liveMoves_ = 0;
  PointerEvent e = event(screen);
  pc_->onPointerDown(e);
  pc_->onBeginDrag(e);
}

void Page::growLive() {
  // A scribble that stays inside the picture: back and forth in rows that climb and fall again.
  ++liveMoves_;
  // Rows are 60 moves of 12, so x swings between 0 and 720: move 60 starts row 1 at 720 and move
  // 61 is back at 708. The band climbs to 20 and falls again, so row 25 has band 15 and lies 600
  // from the start, give or take the 18 of the wobble.
  const int perRow = 60;
  const int row = liveMoves_ / perRow, along = liveMoves_ % perRow;
  const float x = (row % 2 == 0 ? float(along) : float(perRow - along)) * 12.0f;
  const int band = row % 40;
  const float y = float(band < 20 ? band : 40 - band) * 40.0f + 18 * std::sin(float(liveMoves_) * 0.7f);
  live_ = {liveStart_.x + x, liveStart_.y + y};
  PointerEvent e = event(live_);
  pc_->onDrag(e);
}

void Page::endLive() {
  PointerEvent e = event(live_);
  pc_->onEndDrag(e);
  pc_->onPointerUp(e);
}

// Draws a whole stroke without running a frame. It overwrites live_ and liveStart_, so it must not
// come between beginLive and endLive.
void Page::stroke(Vector2 from, int moves, Color32 colour, float step) {
  Pelanor::Config::sharedConfig().currentColor = colour;
  Pelanor::Config::sharedConfig().Mode = Pelanor::GameMode::Free;
  live_ = liveStart_ = from;
  PointerEvent e = event(from);
  pc_->onPointerDown(e);
  pc_->onBeginDrag(e);
  for (int i = 1; i <= moves; ++i) {
    live_ = {from.x + step * float(i), from.y + 30 * std::sin(float(i) * 0.4f)};
    e = event(live_);
    pc_->onDrag(e);
  }
  pc_->onEndDrag(e);
  pc_->onPointerUp(e);
}

// Fills and strokes alternate in rounds of perRound: 1000 of each by 20 makes 50 rounds, with a
// frame at rounds 0, 10, 20, 30 and 40 when framesEvery is 10. Both arguments must be at least 1.
void Page::paint(int fills, int strokes, int perRound, int framesEvery) {
  const auto taps = regionTaps(64);
  size_t tap = 0, made = 0;
  int f = 0, s = 0;
  for (int round = 0; f < fills || s < strokes; ++round) {
    for (int k = 0; k < perRound && f < fills && !taps.empty(); ++k, ++f) fill(taps[tap++ % taps.size()], paletteColour(made++));
    for (int k = 0; k < perRound && s < strokes; ++k, ++s) {
      // 37 shares no factor with 800, so 800 strokes pass before a height repeats.
      const float y = 560 + float((s * 37) % 800);
      stroke({250, y}, 40, paletteColour(made++));
    }
    if (round % framesEvery == 0) frame();  // draws now and then, as a child's page would
  }
  frame();
  frame();
}

// The two frames absorb the cost of switching, so a frame timed afterwards doesn't include it.
void Page::setCaches(bool on) {
  if (cachesOn_ == on) return;
  cachesOn_ = on;
  game_->game().renderer().setCachesEnabled(on);
  frame();
  frame();
}

double Page::timedFrame() {
  const auto t0 = std::chrono::steady_clock::now();
  game_->frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::vector<Color32> Page::screenshot() { return game_->game().renderer().screenshot(); }

// One frame without baking isn't enough; two in a row are asked for, within 4000 frames.
void Page::settle() {
  int quiet = 0;
  for (int i = 0; i < 4000 && quiet < 2; ++i) {
    frame();
    quiet = game_->game().renderer().stats().baked == 0 ? quiet + 1 : 0;
  }
}

bool Page::cachedMatchesUncached(std::string& why) {
  Renderer& renderer = game_->game().renderer();
  setCaches(true);
  settle();
  const auto cached = screenshot();
  // The same state drawn again with nothing advanced: a wheel still turning turns in neither.
  renderer.setCachesEnabled(false);
  renderer.drawFrame(game_->engine());
  const auto uncached = screenshot();
  // The renderer was switched directly, so cachesOn_ still says true; without this line a later
  // setCaches(true) would return early with the caches off.
  renderer.setCachesEnabled(true);
  frame();
  size_t off = 0;
  const int w = width_;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  for (size_t i = 0; i < cached.size() && i < uncached.size(); ++i) {
    // A channel may differ by 3; a difference of 4 counts the pixel. Alpha is not compared.
    auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > 3; };
    if (d(cached[i].r, uncached[i].r) || d(cached[i].g, uncached[i].g) || d(cached[i].b, uncached[i].b)) {
      ++off;
      const int x = int(i) % w, y = int(i) / w;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (off == 0 && cached.size() == uncached.size()) return true;
  why = std::to_string(off) + " pixels differ in " + std::to_string(x0) + "," + std::to_string(y0) + "–" +
        std::to_string(x1) + "," + std::to_string(y1);
  if (const char* dump = std::getenv("BENCH_DUMP")) {
    static int k = 0;
    for (auto [shot, name] : {std::pair{&cached, "cached"}, std::pair{&uncached, "uncached"}}) {
      auto png = engine::encodePngRgba(*shot, w, int(shot->size()) / w, engine::RowOrder::TopFirst);
      std::ofstream(std::string(dump) + "/" + std::to_string(k) + name + ".png", std::ios::binary)
          .write(reinterpret_cast<const char*>(png.bytes.data()), std::streamsize(png.bytes.size()));
    }
    ++k;
  }
  return false;
}

// Zooms in when within 1% of the smallest scale and out otherwise, so repeated calls keep changing
// the scale. Only the frame is timed, not the Zoom call.
double zoomStepFrame(Page& p) {
  p.pc().Zoom(p.pc().scale < p.pc().minScale * 1.01f);
  return p.timedFrame();
}

double panStepFrame(Page& p) {
  if (p.pc().scale < p.pc().minScale * 1.5f) {
    p.pc().Zoom(true);
    p.frame();
    p.frame();
  }
  static float dx = 6;
  Node* s = p.pc().ImageScaler.get();
  const Vector3 at = s->localPosition();
  // Turns round once past 100 either side: from 0 the picture steps to 102, then back through 96.
  if (at.x > p.pc().originalPos.x + 100 || at.x < p.pc().originalPos.x - 100) dx = -dx;
  s->setLocalPosition({at.x + dx, at.y, 0});
  p.pc().onPositionUpdated();
  return p.timedFrame();
}

}  // namespace bench
