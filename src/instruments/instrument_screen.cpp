#include <algorithm>

#include "instruments/instrument_screens.h"
#include "instruments/simple_instrument.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "shell/sound/sound_design.h"

namespace instruments {

using namespace engine;

Color noteColour(int degree) {
  static constexpr Color kColours[7] = {{0.92f, 0.25f, 0.27f, 1}, {1.0f, 0.58f, 0.16f, 1}, {1.0f, 0.82f, 0.1f, 1},
                                        {0.35f, 0.76f, 0.3f, 1},  {0.2f, 0.7f, 0.9f, 1},   {0.3f, 0.42f, 0.92f, 1},
                                        {0.66f, 0.38f, 0.88f, 1}};
  return kColours[((degree % 7) + 7) % 7];
}

std::string noteName(int semitone) {
  static const char* kNames[12] = {"C", "Cs", "D", "Ds", "E", "F", "Fs", "G", "Gs", "A", "As", "B"};
  const int octave = 4 + (semitone >= 0 ? semitone / 12 : (semitone - 11) / 12);
  return kNames[((semitone % 12) + 12) % 12] + std::to_string(octave);
}

void buildInstrument(Engine& e, const View& view, const InstrumentLayout& layout) {
  Pelanor::addSoundManager(e);
  Node* backdrop = addBackdrop(e, view);

  // The keys live under "Instrument"; the picture under "Backdrop/Frame", placed the same way, so
  // the keys and the picture move together in the same units.
  Node* root = e.createRoot("Instrument");
  Node* frame = backdrop->createChild("Frame");
  const Vector2 extent = layout.turned ? Vector2{layout.size.y, layout.size.x} : layout.size;
  // The instrument fills the screen, leaving a rim of sky.
  const float fit = std::min(view.size.x * 0.96f / extent.x, view.size.y * 0.92f / extent.y);
  for (Node* n : {root, frame}) {
    n->setLocalScale({fit, fit, 1});
    if (layout.turned) n->setLocalEulerAngles({0, 0, 90});
  }
  auto* instrument = root->add<SimpleInstrument>();

  // A turned instrument shows its picture drawn turned, unturned on the screen: the renderer copies
  // an upright picture straight, where a turned one costs a textured triangle pass over the screen.
  Node* picture = addSprite(e, *frame, "Image", layout.turned ? layout.picture + "_turned" : layout.picture, {0, 0}, 0);
  if (layout.turned) picture->setLocalEulerAngles({0, 0, -90});
  for (const KeyDesign& k : layout.keys) instrument->keys.push_back(addKey(e, *root, k, layout.turned ? -90.0f : 0.0f));

  Node* canvas = addCanvas(e);
  Node* back = addCornerButton(e, *canvas, "BackBtn", "back", {0, 1}, 170);
  back->get<Button>()->onClick.add<SimpleInstrument>(instrument, "GoBack", "",
                                                     [](SimpleInstrument& s) { s.GoBack(); });
}

}  // namespace instruments
