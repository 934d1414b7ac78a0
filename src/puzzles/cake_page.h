// CakePage: the screen "CakePage". The child picks a cake (it slides onto the dish), then a cream
// bag (it pipes a blob on every cream spot round the cake), then decorates it on the cake board
// (SceneBlocks) two pieces at a time; the last piece opens "Vectory", whose next level comes back.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "puzzles/puzzle_page.h"

namespace engine {
struct Sprite;
}

namespace Tessaro {

struct CBLevel;

class CakePage : public engine::ComponentOf<CakePage, PuzzlePage> {
 public:
  const char* typeName() const override { return "CakePage"; }
  static inline engine::Ref<CakePage> instance;
  static constexpr int kCakeAlbum = 7;  // colour-block album that holds the cake levels

  float screenScale = 1;
  engine::Ref<engine::Node> cream;  // children: the blobs, hidden until piped
  engine::Ref<engine::Node> Canvas;
  engine::Ref<engine::Node> CakeDish;
  std::array<engine::Vector3, 4> SootherPositions{};
  std::shared_ptr<engine::Sprite> cream1, cream2, cream3;

  void SelectCake(int num);
  void SelectCream(int num);
  void Retry();
  void GoBack();
  void LoadCakeBlocks(const CBLevel& level);
  // Blobs the bag pipes on this level: 12 on level 2, else 13.
  static int blobCount();

  void awake() override;
  void start() override;
  void fields(engine::Fields& f) override;

 private:
  engine::Routine CreamAppend(int num);
  engine::Routine CreamCircle(int num);
  engine::Routine InitLater();
  engine::Routine GoLastScene();
  void levelTwoBlobs();
  double winDelay() const override { return 0.2; }
};

}  // namespace Tessaro
