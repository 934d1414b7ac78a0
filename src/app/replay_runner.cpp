/*
 * Plays a parsed script against a running game, one command at a time. Each command becomes
 * pointer input, an engine call or a written file, and commands that act on the game run its
 * frames themselves, so their effect is in place before the next one. The first command that fails
 * stores its line and reason and stops the run: code 2 when it cannot be carried out, 3 when an
 * expected log text is absent. Clicks go through real presses after a check that the target can be
 * reached, while sliders are set directly.
 */
#include "app/replay_runner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/dump.h"
#include "platform/game/game.h"
#include "platform/input/input.h"
#include "platform/input/pointer_raycaster.h"
#include "platform/io/data_files.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace app {

namespace {

using engine::Vector2;
using Kind = ReplayCommand::Kind;

class Runner {
 public:
  Runner(engine::Game& g, std::string shots) : game_(g), engine_(g.engine()), shots_(std::move(shots)) {}

  ReplayOutcome run(const std::vector<ReplayCommand>& commands) {
    for (const auto& c : commands) {
      // Set before the step, because fail() puts this number in front of its reason.
      line_ = c.line;
      if (!step(c)) return outcome_;
      // Once the game asks to quit, the remaining commands are skipped without counting as a
      // failure.
      if (engine_.quitRequested()) break;
    }
    return outcome_;
  }

 private:
  // Always false, so a step can record its failure and stop the run in one return statement.
  bool fail(int code, const std::string& why) {
    outcome_ = {code, "line " + std::to_string(line_) + ": " + why};
    return false;
  }

  // Screen pixels with the origin at the top left (as in a screenshot), or world units.
  Vector2 point(double x, double y, bool world) const {
    if (world) {
      // Without a main camera, world numbers are used as screen points unchanged.
      if (const auto* cam = engine::Camera::main(engine_)) return cam->worldToScreen({float(x), float(y)});
      return {float(x), float(y)};
    }
    // A screenshot holds the whole window; the game may draw in a centred part of it.
    const engine::Settings& s = engine_.settings();
    // With a window 1000 wide and a game 600 wide, left is 200, so a screenshot x of 250 becomes
    // 50. The engine counts y upwards: at a height of 1080 with no margin, 100 from the top
    // becomes 980.
    const float left = s.windowWidth > 0 ? float(s.windowWidth - s.screenWidth) / 2 : 0;
    const float top = s.windowHeight > 0 ? float(s.windowHeight - s.screenHeight) / 2 : 0;
    return {float(x) - left, float(s.screenHeight) - (float(y) - top)};
  }

  // Press and release each get a frame of their own, so the game sees the pointer down before it
  // sees it go up.
  void tapAt(Vector2 p) {
    game_.input().press(0, p);
    game_.frame();
    game_.input().release(0, p);
    game_.frame();
  }

  bool step(const ReplayCommand& c) {
    auto& in = game_.input();
    // The cases index this without checking, so the parser must have supplied as many numbers as
    // each kind needs.
    const auto& n = c.numbers;
    switch (c.kind) {
      case Kind::Wait: game_.runFor(n[0]); return true;
      case Kind::Frames: game_.frames(static_cast<int>(n[0])); return true;
      case Kind::Tap: tapAt(point(n[0], n[1], c.world)); return true;
      case Kind::Press: in.press(c.pointer, point(n[0], n[1], c.world)); game_.frame(); return true;
      case Kind::Move: in.move(c.pointer, point(n[0], n[1], c.world)); game_.frame(); return true;
      case Kind::Release: in.release(c.pointer, point(n[0], n[1], c.world)); game_.frame(); return true;
      case Kind::Wheel: in.mouseWheel(static_cast<float>(n[2]), point(n[0], n[1], c.world)); game_.frame(); return true;
      case Kind::Drag: {
        const Vector2 a = point(n[0], n[1], c.world), b = point(n[2], n[3], c.world);
        // The fixed frame time sets the pace, or 1/60 s under a real clock. The floor of 1 ms
        // keeps the division below away from zero.
        const double dt = std::max(1e-3, engine_.clock().isFixed() ? game_.setup().frameTime : 1.0 / 60);
        // Half a second at 1/60 s gives 30 moves, and 32 frames with the press and the release. A
        // drag of zero seconds still makes one move.
        const int steps = std::max(1, static_cast<int>(std::lround(n[4] / dt)));
        in.press(0, a);
        game_.frame();
        // Starts at 1 because the press already stands at the start point; the last move reaches
        // the end point before the finger lifts.
        for (int i = 1; i <= steps; ++i) {
          in.move(0, engine::lerp(a, b, float(i) / float(steps)));
          game_.frame();
        }
        in.release(0, b);
        game_.frame();
        return true;
      }
      case Kind::Click: return click(c);
      case Kind::Slider: {
        engine::Component* control = findControl(c);
        // findControl has already recorded the reason, so a bare false is enough.
        if (!control) return false;
        if (!engine::slideControl(engine_, *control, float(n[0]))) return fail(2, "\"" + c.target + "\" is not a slider");
        game_.frame();
        return true;
      }
      case Kind::Back:
        in.pressBack();
        game_.frame();
        in.releaseBack();
        game_.frame();
        return true;
      case Kind::Pause:
      case Kind::Resume:
        engine_.setApplicationPaused(c.kind == Kind::Pause);
        game_.frame();
        return true;
      case Kind::Screen:
        // Checked first so that an unknown name stops the script with its line, rather than being
        // passed on to the engine.
        if (!engine_.screens().has(c.text)) return fail(2, "no screen named \"" + c.text + "\"");
        engine_.loadScreen(c.text);
        game_.frame();
        game_.frame();  // the new screen's first frame: start and draw
        return true;
      case Kind::Shot: return shot(c.text);
      case Kind::Dump: return dump(c.text);
      case Kind::ExpectLog:
        // Looks at the log as it stands now, without waiting, so a script must run enough frames
        // beforehand.
        if (!engine_.log().contains(c.text)) return fail(3, "expected the log to hold \"" + c.text + "\"");
        return true;
    }
    return true;
  }

  // Finds the control by its bound operation or by its node path. It returns null only after
  // calling fail(), so callers just stop.
  engine::Component* findControl(const ReplayCommand& c) {
    if (c.byOperation) {
      auto* found = engine::findControlByOperation(engine_, c.target, c.argument);
      if (!found) fail(2, "no shown control is bound to @" + c.target + (c.argument ? "(" + *c.argument + ")" : ""));
      return found;
    }
    engine::Node* node = engine_.find(c.target);
    if (!node) {
      fail(2, "no node at \"" + c.target + "\"");
      return nullptr;
    }
    // The first slider, button or toggle in component order is taken when a node holds several.
    for (auto& comp : node->components())
      if (dynamic_cast<engine::Slider*>(comp.get()) || dynamic_cast<engine::Button*>(comp.get()) ||
          dynamic_cast<engine::Toggle*>(comp.get()))
        return comp.get();
    fail(2, "\"" + c.target + "\" holds no control");
    return nullptr;
  }

  bool click(const ReplayCommand& c) {
    engine::Node* node = nullptr;
    if (c.byOperation) {
      engine::Component* control = findControl(c);
      if (!control) return false;
      node = control->node();
    } else {
      // A path may name any shown node here, not just one with a control, so this branch does not
      // go through findControl.
      node = engine_.find(c.target);
      if (!node) return fail(2, "no node at \"" + c.target + "\"");
      if (!node->activeInHierarchy()) return fail(2, "\"" + c.target + "\" is not shown");
    }
    const Vector2 at = engine::screenPointOfNode(engine_, *node);
    if (!reachable(c, *node, at)) return false;
    tapAt(at);
    return true;
  }

  // A finger on the node's centre must land on it (or on something inside it): a control scrolled
  // out of view or under another one is refused rather than tapping whatever is there.
  bool reachable(const ReplayCommand& c, const engine::Node& node, Vector2 at) {
    // Rebuilds the target as a script writes it, for example @Open(3), for use in the messages.
    const std::string name = c.byOperation ? "@" + c.target + (c.argument ? "(" + *c.argument + ")" : "") : c.target;
    const auto& s = engine_.settings();
    // Turns y back to count from the top: 980 at a height of 1080 prints as 100. The position is
    // within the game's area, without the window margins.
    const std::string where = "(" + std::to_string(int(std::lround(at.x))) + ", " +
                              std::to_string(int(std::lround(s.screenHeight - at.y))) + ")";
    // This alone decides whether the tap goes ahead; everything below only picks the most fitting
    // reason for a refusal.
    if (engine::reachesNode(engine_, node, at)) return true;
    if (!(at.x >= 0 && at.y >= 0 && at.x < float(s.screenWidth) && at.y < float(s.screenHeight)))
      return fail(2, "\"" + name + "\" is not on screen: its centre is at " + where);
    engine::Node* hit = engine::PointerRaycaster::topmostAt(engine_, at);
    // Clipping is tested before the topmost hit, so a control scrolled out of view is not reported
    // as covered by whatever lies there.
    if (!engine::PointerRaycaster::insideMasksAt(engine_, node, at))
      return fail(2, "\"" + name + "\" is not on screen: scrolled out of view at " + where);
    if (!hit) return fail(2, "\"" + name + "\" is not on screen: nothing takes a tap at " + where);
    return fail(2, "\"" + name + "\" is covered at " + where + " by \"" + hit->path() + "\"");
  }

  std::string outPath(const std::string& name, const char* ext) const {
    // The extension is appended, not swapped in, so a shot named "v1.2" becomes "v1.2.png".
    return (std::filesystem::path(shots_.empty() ? "." : shots_) / (name + ext)).string();
  }

  bool shot(const std::string& name) {
    // A shot may be the script's first command, so a frame is run first if there has been none.
    if (engine_.clock().frameCount() == 0) game_.frame();
    if (!game_.saveScreenshot(outPath(name, ".png"))) return fail(2, "cannot write " + outPath(name, ".png"));
    return true;
  }

  bool dump(const std::string& name) {
    // The replace handler puts a substitute character in place of invalid UTF-8; the default
    // handler would throw and end the replay.
    const std::string text = engine::dumpEngine(engine_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string why;
    if (!engine::writeFileAtomic(outPath(name, ".json"), std::string_view(text), &why))
      return fail(2, "cannot write " + outPath(name, ".json") + ": " + why);
    return true;
  }

  // Both references are borrowed, so the game must outlive the runner.
  engine::Game& game_;
  engine::Engine& engine_;
  std::string shots_;
  int line_ = 0;
  ReplayOutcome outcome_;
};

}  // namespace

ReplayOutcome runReplay(engine::Game& game, const std::vector<ReplayCommand>& commands, const std::string& shotsDir) {
  // A folder that already exists is fine, but one that cannot be created throws here, before any
  // command has run. An empty name creates nothing and means the working folder.
  if (!shotsDir.empty()) std::filesystem::create_directories(shotsDir);
  return Runner(game, shotsDir).run(commands);
}

}  // namespace app
