// Pictures of the browser's own controls, painted in code when resources/mainmenu/ has none: round
// buttons with a white sign a child reads without words, rounded cards, and the empty-gallery picture.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace engine {
class Engine;
struct Sprite;
}  // namespace engine

namespace Pelanor::menu_art {

enum class Glyph { Home, Back, Close, Play, Bin, Star, Pictures, Works, Spinner };

// A round button of `size` pixels: a coloured disc with a white ring and the sign.
std::shared_ptr<engine::Sprite> roundButton(int size, engine::Color32 fill, Glyph glyph);
// A rounded rectangle, optionally with a border.
std::shared_ptr<engine::Sprite> card(int width, int height, int radius, engine::Color32 fill,
                                     engine::Color32 border = {0, 0, 0, 0}, int borderWidth = 0);
// The entries of the two drawing canvases, round like the buttons: a glowing flower on a night
// sky, and crayon lines on paper.
std::shared_ptr<engine::Sprite> glowEntry(int size);
std::shared_ptr<engine::Sprite> sketchEntry(int size);
// An empty picture frame on an easel: "nothing saved yet".
std::shared_ptr<engine::Sprite> emptyGallery(int width, int height);

// resources/<path>.png when it exists, else the fallback, painted only then.
std::shared_ptr<engine::Sprite> spriteOr(engine::Engine& engine, const std::string& path,
                                         const std::function<std::shared_ptr<engine::Sprite>()>& fallback);

}  // namespace Pelanor::menu_art
