// Cutting a classic picture along its mask, on small masks made in code, and the page that builds
// the pieces, the board picture and their hit areas from a real 512 x 512 level.
#include "platform/input/physics2d.h"
#include "platform/input/polygon_collider2d.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "puzzle_game.h"
#include "puzzles/classic_cut.h"
#include "puzzles/game_page.h"
#include "puzzles/level_manager.h"
#include "puzzles/puzzle_module.h"

namespace puzzletest {
namespace {

using engine::Color;
using engine::Color32;
using engine::Texture;
using Tessaro::GamePage;

const Color32 kWhite{255, 255, 255, 255};
Color32 maskColour(int j) { return GamePage::ValidColorList[size_t(j)].to32(); }

// Rows given top row first, as drawn here; a digit is that mask colour, '.' white.
std::unique_ptr<Texture> maskOf(const std::vector<std::string>& rows) {
  const int h = int(rows.size()), w = int(rows[0].size());
  auto t = std::make_unique<Texture>(w, h);
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) {
      const char c = rows[size_t(r)][size_t(x)];
      t->setPixel(x, h - 1 - r, c == '.' ? kWhite : maskColour(c - '0'));
    }
  return t;
}

// A picture whose every pixel tells where it came from.
std::unique_ptr<Texture> pictureOf(int w, int h) {
  auto t = std::make_unique<Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->setPixel(x, y, {uint8_t(20 * x + 5), uint8_t(20 * y + 5), 200, 255});
  return t;
}

Color32 grey(Color32 c, bool edge) {
  const Color f = c.toColor();
  const float v = (0.3f * f.r + 0.59f * f.g + 0.11f * f.b) * 0.8f + 0.099999994f;
  const float e = v * 0.1f + 0.45f;
  return edge ? Color{e, e, e, 1}.to32() : Color{v, v, v, 1}.to32();
}

TEST(ClassicCut, MaskNamesChooseThePieceCount) {
  const std::pair<const char*, int> cases[] = {{"Mask1", 4}, {"Mask2", 6}, {"Mask3", 9}, {"Mask4", 16}, {"mask1", 16}, {"", 16}};
  for (auto [name, n] : cases) EXPECT_EQ(Tessaro::pieceCountForMask(name), n) << name;
}

TEST(ClassicCut, PiecesTheirBoxesTexturesAndTheGreyBoardWithEdgeLines) {
  // Six pieces ("Mask2"), a pixel of colour 6 that belongs to none, and white outside them all.
  const auto maskOwner = maskOf({
      "001122",
      "001122",
      "334455",
      "33445.",
      "3344.6",
  });
  const Texture& mask = *maskOwner;
  const auto pictureOwner = pictureOf(6, 5);
  const Texture& picture = *pictureOwner;
  const auto cut = Tessaro::cutClassic(picture, mask, 6, GamePage::ValidColorList, engine::Color::white());
  ASSERT_EQ(cut.pieces.size(), 6u);
  struct Box {
    int minX, maxX, minY, maxY;
  };
  const Box boxes[] = {{0, 1, 3, 4}, {2, 3, 3, 4}, {4, 5, 3, 4}, {0, 1, 0, 2}, {2, 3, 0, 2}, {4, 5, 1, 2}};
  for (int j = 0; j < 6; ++j) {
    SCOPED_TRACE("piece " + std::to_string(j));
    const auto& p = cut.pieces[size_t(j)];
    EXPECT_EQ(p.minX, boxes[j].minX);
    EXPECT_EQ(p.maxX, boxes[j].maxX);
    EXPECT_EQ(p.minY, boxes[j].minY);
    EXPECT_EQ(p.maxY, boxes[j].maxY);
    ASSERT_EQ(p.texture->width(), p.width());
    EXPECT_EQ(p.texture->filterMode, engine::FilterMode::Point);
    for (int x = p.minX; x <= p.maxX; ++x)
      for (int y = p.minY; y <= p.maxY; ++y) {
        const Color32 want = mask.getPixel(x, y) == maskColour(j) ? picture.getPixel(x, y) : Color32{0, 0, 0, 0};
        EXPECT_EQ(p.texture->getPixel(x - p.minX, y - p.minY), want) << x << "," << y;
      }
  }
  const Texture& board = *cut.board;
  EXPECT_EQ(board.getPixel(5, 1), picture.getPixel(5, 1));  // white: the picture's own colour
  EXPECT_EQ(board.getPixel(4, 0), picture.getPixel(4, 0));
  // Colour 6 in a six-piece mask: in no piece, painted grey (an edge, its upper neighbour differs).
  EXPECT_EQ(board.getPixel(5, 0), grey(picture.getPixel(5, 0), true));
  for (auto& p : cut.pieces) EXPECT_EQ(p.texture->getPixel(5 - p.minX, 0 - p.minY).a, 0);
  // Inside a piece: plain grey; its right or upper neighbour of another colour (white too): an edge.
  EXPECT_EQ(board.getPixel(0, 4), grey(picture.getPixel(0, 4), false));
  EXPECT_EQ(board.getPixel(1, 4), grey(picture.getPixel(1, 4), true));
  EXPECT_EQ(board.getPixel(0, 2), grey(picture.getPixel(0, 2), true));
  EXPECT_EQ(board.getPixel(3, 0), grey(picture.getPixel(3, 0), true));  // white to its right
  // The last column and the top row read their own pixel past the border: no line there.
  EXPECT_EQ(board.getPixel(5, 4), grey(picture.getPixel(5, 4), false));
}

TEST(ClassicCut, OutlinesHoldExactlyTheOpaquePixelsHolesIncluded) {
  Texture t(5, 5);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) t.setPixel(x, y, {9, 9, 9, uint8_t((x == 2 && y == 2) || (x == 4 && y == 0) ? 0 : 255)});
  engine::PolygonCollider2D shape;
  shape.paths = Tessaro::opaqueOutlines(t);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      EXPECT_EQ(shape.containsLocal({float(x) + 0.5f, float(y) + 0.5f}), t.getPixel(x, y).a > 0) << x << "," << y;
  EXPECT_FALSE(shape.containsLocal({5.5f, 2.5f}));
}

TEST_F(PuzzleGame, TheClassicPageCutsARealLevelIntoPiecesThatLieOverTheirBoardPixels) {
  Tessaro::Config::sharedConfig().GameMode = Tessaro::GameMode::Classic;
  Tessaro::Config::sharedConfig().CurrentTheme = 0;
  Tessaro::Config::sharedConfig().CurrentLevel = 3;  // a six-piece level
  ASSERT_TRUE(game->open("GamePage"));
  game->runFor(0.25);
  engine::Node* puzzle = find("bearPuzzle");
  ASSERT_NE(puzzle, nullptr);
  EXPECT_EQ(puzzle->localPosition(), engine::Vector3(0, 245, 0));
  EXPECT_EQ(puzzle->localScale(), engine::Vector3(2, 2, 1.7f));
  auto* board = puzzle->get<Tessaro::PuzzleModule>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->nParts, 6);
  for (int j = 0; j < 6; ++j) {
    engine::Node* part = find("part" + std::to_string(j));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->parent()->name, "Parts");
    EXPECT_EQ(part->localScale().x, 100);
    auto* r = part->get<engine::SpriteRenderer>();
    EXPECT_EQ(r->sprite->pivot, engine::Vector2(0, 0));
    EXPECT_EQ(r->sprite->pixelsPerUnit, 100);
    // Before the tray: a piece's middle, hit through the page's camera, is the piece itself.
    EXPECT_EQ(board->PartsPositions[size_t(j)], puzzle->toWorld(part->localPosition()));
  }
  auto* image = puzzle->find("Image")->get<engine::Image>();
  ASSERT_TRUE(image && image->sprite && image->sprite->texture);
  EXPECT_EQ(image->sprite->texture->width(), 512);
  EXPECT_TRUE(puzzle->find("PuzzleBack")->activeSelf());
  EXPECT_FALSE(find("loading")->activeSelf());
  EXPECT_EQ(host().count("DestoryAds"), 1u);
  game->runFor(0.2);  // the tray is laid 0.1 s later: every piece away from its place
  for (int j = 0; j < 6; ++j) EXPECT_FALSE(board->PartsInitPostions[size_t(j)] == board->PartsPositions[size_t(j)]);
}

}  // namespace
}  // namespace puzzletest
