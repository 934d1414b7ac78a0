// The designs of the instrument screens: "Menu" (MusicGameMainMenu) and "piano", "Xylophone",
// "Drum" (SimpleInstrument each; they differ only in their picture and keys).
#pragma once

#include <string>
#include <vector>

#include "instruments/instrument_design.h"

namespace engine {
class Engine;
}

namespace instruments {

void buildMenuScreen(engine::Engine& engine);
void buildPianoScreen(engine::Engine& engine);
void buildXylophoneScreen(engine::Engine& engine);
void buildDrumScreen(engine::Engine& engine);

// What tells one instrument from another.
struct InstrumentLayout {
  std::string picture;                 // the node "Image"; "<picture>_turned" when turned
  std::vector<KeyDesign> keys;
  engine::Vector2 size;                // what the picture covers, unturned, at scale 1
  bool turned = false;                 // the whole instrument turned a quarter (upright screens)
};

// The shared part: camera, sky, the instrument root "Instrument" with its SimpleInstrument, the
// picture and the keys scaled to fit the view, and the back button.
void buildInstrument(engine::Engine& engine, const View& view, const InstrumentLayout& layout);

// One colour per note, the same on piano and xylophone: C red, D orange, E yellow, F green,
// G sky blue, A blue, B purple (0..6).
engine::Color noteColour(int degree);
// Sprite and note names: "C4", "Cs4" (C sharp), … with `semitone` counted from C4.
std::string noteName(int semitone);

}  // namespace instruments
