// "Drum": eight pads on a play mat — kick, snare, two toms, hi-hat, cymbal, clap and shaker — in
// two rows on wide screens and two columns on upright ones.
#include <cctype>

#include "instruments/instrument_screens.h"
#include "platform/core/engine.h"

namespace instruments {

namespace {

struct Pad {
  const char* name;
  float radius;
  engine::Vector2 wide, upright;  // centres in the mat's units
  engine::Color colour;
};

constexpr Pad kPads[] = {
    {"Kick", 200, {170, -190}, {230, -220}, {0.92f, 0.3f, 0.35f, 1}},
    {"Snare", 165, {-300, -200}, {-230, -220}, {0.3f, 0.6f, 0.95f, 1}},
    {"Tom1", 150, {-230, 190}, {-230, 220}, {1.0f, 0.6f, 0.2f, 1}},
    {"Tom2", 160, {210, 190}, {230, 220}, {0.4f, 0.78f, 0.35f, 1}},
    {"HiHat", 160, {-660, 190}, {-230, 660}, {1.0f, 0.8f, 0.2f, 1}},
    {"Cymbal", 180, {650, 190}, {230, 660}, {1.0f, 0.72f, 0.15f, 1}},
    {"Clap", 145, {-690, -200}, {-230, -660}, {0.95f, 0.45f, 0.75f, 1}},
    {"Shaker", 145, {640, -200}, {230, -660}, {0.62f, 0.42f, 0.9f, 1}},
};

}  // namespace

void buildDrumScreen(engine::Engine& e) {
  const View view = addCamera(e);
  InstrumentLayout layout;
  // The pads stay upright on upright screens; only the mat turns.
  layout.picture = view.wide ? "drum_mat" : "drum_mat_turned";
  layout.size = view.wide ? engine::Vector2{1840, 960} : engine::Vector2{960, 1840};
  for (const Pad& p : kPads) {
    KeyDesign pad;
    pad.name = p.name;
    std::string lower(p.name);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    pad.face = "pad_" + lower;
    pad.sound = "drum-" + lower;
    pad.position = view.wide ? p.wide : p.upright;
    pad.polygon = circle(p.radius);
    pad.noteColour = p.colour;
    pad.popFrom = {0, p.radius * 0.4f};
    layout.keys.push_back(pad);
  }
  buildInstrument(e, view, layout);
}

}  // namespace instruments
