// PuzzlePage: what the two pages with a drag-and-place board share (the puzzle page and the cake
// page): the level's pieces built over their dark silhouettes, and the answers to the board's
// flags — a sparkle where a piece lands (the hints end there), "Vectory" once all are in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/controller.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace engine {
class SpriteRenderer;
}

namespace Tessaro {

struct CBLevel;

class PuzzlePage : public engine::Controller {
 public:
  engine::Ref<engine::Node> particalEffect;
  // --- Shared with the board
  engine::Vector3 position;
  bool isPartFish = false;
  bool isFinish = false;
  engine::Ref<engine::Node> BlackPuzzle;
  std::vector<engine::Ref<engine::SpriteRenderer>> blackParts;
  int nParts = 0;

  void update() override;
  void fields(engine::Fields& f) override;

 protected:
  struct LevelLayout {
    const char* kind;          // for the log: "colour-block", "cake"
    engine::Vector3 at, scale;  // of the level under its parent
    float shadow;              // the silhouettes' alpha
    bool hideBoardImage;       // the silhouettes' clone shows no board picture
  };
  // The level's pieces under `parent` and a clone of them as silhouettes ("BlackPuzzle", its board
  // off), each named by `silhouetteName`; only the first two silhouettes show. Logs when the level
  // has no pieces.
  void buildLevel(const CBLevel& level, engine::Node* parent, const LevelLayout& layout,
                  const std::function<std::string(int, const engine::Node&)>& silhouetteName);
  // A piece went home; the sparkle already shows there.
  virtual void piecePlaced() {}
  // Seconds from the last piece to the win sound and "Vectory".
  virtual double winDelay() const = 0;

 private:
  engine::Routine CancelEffect();
  engine::Routine win();
};

}  // namespace Tessaro
