// "piano": twelve white keys, C4 to G5, each in its note's colour, and the eight black keys
// between them, on a toy piano; upright screens turn it a quarter, low notes at the bottom.
#include "instruments/instrument_screens.h"
#include "platform/core/engine.h"

namespace instruments {

namespace {

// In the picture's units (the art generator draws the same bed): keys fill x −840…840, y −440…140.
constexpr float kWhiteWidth = 140, kWhiteHeight = 580, kBedBottom = -440, kBedTop = 140;
constexpr float kBlackWidth = 88, kBlackHeight = 350;
constexpr int kWhiteKeys = 12;
// Semitones from C of the white keys of one octave.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

}  // namespace

void buildPianoScreen(engine::Engine& e) {
  const View view = addCamera(e);
  InstrumentLayout layout;
  layout.picture = "piano_body";
  layout.size = {1820, 960};
  layout.turned = !view.wide;
  const float left = -kWhiteWidth * kWhiteKeys / 2;
  const engine::Color blackNote{0.45f, 0.4f, 0.6f, 1};
  for (int w = 0; w < kWhiteKeys; ++w) {
    const int semitone = 12 * (w / 7) + kMajor[w % 7];
    KeyDesign white;
    white.name = noteName(semitone);
    white.face = "piano_white" + std::to_string(w % 7);
    white.sound = "piano-" + white.name;
    white.position = {left + kWhiteWidth * (float(w) + 0.5f), kBedBottom + kWhiteHeight / 2};
    white.box = {kWhiteWidth, kWhiteHeight};
    white.noteColour = noteColour(w);
    white.popFrom = {0, -kWhiteHeight / 2 + 150};
    layout.keys.push_back(white);
    // A black key follows C, D, F, G and A, as long as its upper neighbour is on the piano.
    const int degree = w % 7;
    if (degree == 2 || degree == 6 || w == kWhiteKeys - 1) continue;
    KeyDesign black;
    black.name = noteName(semitone + 1);
    black.face = "piano_black";
    black.sound = "piano-" + black.name;
    black.position = {left + kWhiteWidth * float(w + 1), kBedTop - kBlackHeight / 2};
    black.box = {kBlackWidth, kBlackHeight};
    black.noteColour = blackNote;
    black.popFrom = {0, 0};
    black.drawOrder = 20;  // over the white keys, so its hit area wins where they overlap
    layout.keys.push_back(black);
  }
  buildInstrument(e, view, layout);
}

}  // namespace instruments
