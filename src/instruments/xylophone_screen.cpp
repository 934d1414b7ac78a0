// "Xylophone": twelve bars, C5 to G6, long to short, each in its note's colour (as on the piano),
// on two wooden rails; upright screens turn it a quarter, low notes at the bottom.
#include "instruments/instrument_screens.h"
#include "platform/core/engine.h"

namespace instruments {

namespace {

constexpr int kBars = 12;
constexpr float kPitch = 140, kLongest = 760, kShortest = 470;
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

}  // namespace

void buildXylophoneScreen(engine::Engine& e) {
  const View view = addCamera(e);
  InstrumentLayout layout;
  layout.picture = "xylophone_frame";
  layout.size = {1820, 940};
  layout.turned = !view.wide;
  for (int i = 0; i < kBars; ++i) {
    const float length = kLongest - (kLongest - kShortest) * float(i) / float(kBars - 1);
    KeyDesign bar;
    bar.name = noteName(12 + 12 * (i / 7) + kMajor[i % 7]);
    bar.face = "bar" + std::to_string(i);
    bar.sound = "xylophone-" + bar.name;
    bar.position = {kPitch * (float(i) - (kBars - 1) / 2.0f), 0};
    bar.box = {kPitch, length};  // the gaps between bars belong to a bar, so a slide never falls through
    bar.noteColour = noteColour(i);
    bar.popFrom = {0, length / 2 - 60};
    layout.keys.push_back(bar);
  }
  buildInstrument(e, view, layout);
}

}  // namespace instruments
