// Cutting a classic puzzle: a picture and a mask of the same size, where piece j is every mask
// pixel of colour ValidColorList[j]. Gives each piece's bounding box and texture and the grey
// board with darker lines along every piece edge. Pixels count from the bottom left.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class Texture;
}

namespace Tessaro {

// "Mask1" 4, "Mask2" 6, "Mask3" 9, any other name 16.
int pieceCountForMask(std::string_view maskName);

// Sum of squared channel differences below 1e-10.
bool sameColour(const engine::Color& a, const engine::Color& b);

struct ClassicPiece {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;  // an absent colour leaves minX > maxX
  std::shared_ptr<engine::Texture> texture;     // (maxX − minX + 1) × (maxY − minY + 1), point filtered
  int width() const { return maxX - minX + 1; }
  int height() const { return maxY - minY + 1; }
};

struct ClassicCut {
  std::vector<ClassicPiece> pieces;
  std::shared_ptr<engine::Texture> board;  // the mask's size
};

ClassicCut cutClassic(const engine::Texture& picture, const engine::Texture& mask, int pieceCount,
                      const std::array<engine::Color, 16>& colours, engine::Color backColour);

// Closed outlines along the pixel edges of the texture's opaque part, in pixels; by the even-odd
// rule they hold exactly the opaque pixels (holes and corner-touching parts included).
std::vector<std::vector<engine::Vector2>> opaqueOutlines(const engine::Texture& texture);

}  // namespace Tessaro
