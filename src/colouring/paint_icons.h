// Icons of the colouring page's tool buttons, drawn in code: white shapes on transparency, to be
// tinted by their images. Each is `pixels` square.
#pragma once

#include <memory>

namespace engine {
struct Sprite;
}

namespace Pelanor {

std::shared_ptr<engine::Sprite> houseIcon(int pixels = 96);
std::shared_ptr<engine::Sprite> undoIcon(int pixels = 96);
std::shared_ptr<engine::Sprite> binIcon(int pixels = 96);
std::shared_ptr<engine::Sprite> eyeIcon(int pixels = 96);
std::shared_ptr<engine::Sprite> discIcon(int pixels = 64);
std::shared_ptr<engine::Sprite> triangleIcon(int pixels = 64);  // pointing down

}  // namespace Pelanor
