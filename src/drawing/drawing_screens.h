// The drawing screens by name: "FreeDraw" (home's free-drawing entry), "GlowDraw" and "SketchDraw"
// (the picture browser's two drawing entries).
#pragma once

namespace engine {
class ScreenRegistry;
}

namespace Pelanor {

inline constexpr const char* kFreeDrawScreen = "FreeDraw";
inline constexpr const char* kGlowScreen = "GlowDraw";
inline constexpr const char* kSketchScreen = "SketchDraw";

void addDrawingScreens(engine::ScreenRegistry& screens);

}  // namespace Pelanor
