// Tweens: move (world position), turn (world Euler rotation) or scale (local scale) a node to a
// target over some seconds, eased with exponential ease-out, landing exactly on the target.
//
// - A new tween of the same kind on the same node replaces the running one, starting from where
//   the node is now; the replaced tween's callback is not called.
// - A tween started during a frame advances from the next animation stage on, by engine time.
// - A destroyed node's tweens are dropped silently, callbacks and all.
// - Turns take the short way round (at most 180° per axis); world Euler angles are the sums of
//   the local angles up the tree, which is exact for turns about the view axis.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class Clock;
class Node;

enum class TweenKind { Move, Rotate, Scale };

class Tweens {
 public:
  using Done = std::function<void()>;
  explicit Tweens(Clock& clock) : clock_(clock) {}

  void moveTo(Node* node, Vector3 worldTarget, double seconds, Done done = {});
  void rotateTo(Node* node, Vector3 worldEulerTarget, double seconds, Done done = {});
  void scaleTo(Node* node, Vector3 localScaleTarget, double seconds, Done done = {});

  bool isRunning(const Node* node, TweenKind kind) const;
  bool isRunning(const Node* node) const;
  // Stops a node's tweens where they are, without their callbacks.
  void kill(const Node* node);
  size_t count() const;

  // The animation stage: every tween to its eased value at the engine's present time.
  void update();

  static Vector3 worldEuler(const Node& node);

 private:
  struct Tween {
    Ref<Node> node;
    TweenKind kind;
    Vector3 from, to;
    double start = 0, duration = 0;
    Done done;
    bool dead = false;
  };
  void add(Node* node, TweenKind kind, Vector3 from, Vector3 to, double seconds, Done done);
  static void apply(Node& node, TweenKind kind, Vector3 value);

  Clock& clock_;
  std::vector<Tween> tweens_;
};

}  // namespace engine
