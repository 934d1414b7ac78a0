// Replay scripts: one command a line, "#" starts a comment. Parsing is separate from running so a
// bad line is reported (with its number) before anything runs.
//
//   wait S | frames N
//   tap X Y | press ID X Y | move ID X Y | release ID X Y | drag X1 Y1 X2 Y2 S | wheel X Y NOTCHES
//       screen pixels, origin top left as in a screenshot; with a "w" suffix (tapw, pressw, movew,
//       releasew, dragw, wheelw) world units of the current screen's camera
//   click PATH | click @Name | click @Name(arg)
//   slider PATH|@Name VALUE
//   back | pause | resume | screen NAME | shot NAME | dump NAME | expect-log TEXT
//       pause and resume: the app goes to the background and comes back, as when a parent switches away
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ReplayCommand {
  enum class Kind { Wait, Frames, Tap, Press, Move, Release, Drag, Wheel, Click, Slider, Back, Pause, Resume, Screen, Shot, Dump, ExpectLog };
  Kind kind{};
  int line = 0;
  bool world = false;            // coordinates in world units
  int pointer = 0;               // press / move / release
  std::vector<double> numbers;   // coordinates, seconds, frame count, slider value
  std::string target;            // node path, or operation name for "@Name"
  bool byOperation = false;      // target is "@Name"
  std::optional<std::string> argument;  // "@Name(arg)"
  std::string text;              // screen / shot / dump name, expect-log text
};

struct ReplayParseResult {
  std::vector<ReplayCommand> commands;
  std::string error;  // "line N: …" when the script is bad
  bool ok() const { return error.empty(); }
};

ReplayParseResult parseReplay(std::string_view script);

}  // namespace app
