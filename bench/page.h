// The real colouring page, headless at 1080×1920 on the software renderer, driven through the
// controller's own pointer handlers (no frame per event), so a bench can build a page with a
// thousand fills and strokes in seconds and then time single frames of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "colouring/paint_controller.h"
#include "platform/io/preference_store.h"
#include "shell/pref_store.h"
#include "test_game.h"

namespace bench {

class Page {
 public:
  // `svgFile`: line art of its own in place of the picture's (a file path).
  Page(const std::string& album, const std::string& picture, int width = 1080, int height = 1920,
       const std::string& svgFile = {});
  ~Page();
  bool ok() const { return pc_ != nullptr; }
  Pelanor::PaintController& pc() { return *pc_; }
  enginetest::TestGame& game() { return *game_; }

  // The middle of a wide run of the n biggest regions (neither outline nor paper), in screen pixels.
  std::vector<engine::Vector2> regionTaps(size_t n) const;
  void fill(engine::Vector2 screen, engine::Color32 colour);
  // A wavy stroke of `moves` points from `from`, in the current brush (Free mode).
  void stroke(engine::Vector2 from, int moves, engine::Color32 colour, float step = 14);
  // Fills and strokes in rounds, as a child alternates them: `fills` fills and `strokes` strokes,
  // a frame drawn every `framesEvery` rounds.
  void paint(int fills, int strokes, int perRound = 10, int framesEvery = 1);

  // The stroke under the finger: begun, grown by one move per call, ended.
  void beginLive(engine::Vector2 screen);
  void growLive();
  void endLive();
  int liveMoves() const { return liveMoves_; }

  // Caches on or off (the peer of a frame row draws everything), then two frames to settle.
  void setCaches(bool on);
  void frame() { game_->frame(); }
  double timedFrame();  // seconds
  std::vector<engine::Color32> screenshot();
  // Frames until the caches have caught up (two in a row with nothing baked).
  void settle();
  // Once the caches have caught up (a pan or a zoom under way shows a soft picture on purpose),
  // the frame drawn with and without them looks alike (soft edges may round by a level or two).
  // Leaves the caches on.
  bool cachedMatchesUncached(std::string& why);

 private:
  engine::PointerEvent event(engine::Vector2 screen) const;
  std::unique_ptr<enginetest::TestGame> game_;
  std::unique_ptr<Pelanor::PrefStoreAdapter<engine::PreferenceStore>> prefs_;
  Pelanor::PaintController* pc_ = nullptr;
  engine::Vector2 live_{}, liveStart_{};
  int liveMoves_ = 0;
  int width_ = 1080;
  bool cachesOn_ = true;
};

// A zoom step (in from the starting zoom, out from any other) and its frame, timed.
double zoomStepFrame(Page& page);
// Zoomed in once (untimed), the picture moved six points sideways, back and forth, and that
// frame timed.
double panStepFrame(Page& page);

// Colours a child might pick, in turn.
engine::Color32 paletteColour(size_t i);

}  // namespace bench
