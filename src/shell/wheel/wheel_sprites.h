// The wheels' pictures, drawn in code (plain shapes; tinting gives the colours): a disc with a rim
// a shade darker, a soft highlight, and the arc band behind a wheel.
#pragma once

#include <memory>

namespace engine {
struct Sprite;
}

namespace wheel {

// A white disc whose outer 14% is light grey: tinted, a round button with a darker rim of its colour.
std::shared_ptr<engine::Sprite> discSprite(int pixels = 128);
// A translucent white oval in the upper left, for a candy-like shine over a button.
std::shared_ptr<engine::Sprite> glossSprite(int pixels = 128);
// width × height pixels, one a unit: the band radius ± halfWidth around a circle whose centre lies
// centreBelow units under the picture's bottom edge, white with a pale blue edge and soft ends.
std::shared_ptr<engine::Sprite> bandSprite(int width, int height, float radius, float centreBelow, float halfWidth);

}  // namespace wheel
