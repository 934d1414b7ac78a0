// Where every designer-set clip of the two sound facilities comes from: resource paths under
// resources/, without extension. Change a sound here and both facilities follow.
#pragma once

namespace Pelanor::soundClips {

// SoundManager: the colouring side's music and the game's clicks and effects.
inline constexpr const char* music = "sounds/music";
inline constexpr const char* click1 = "sounds/click1";  // button
inline constexpr const char* click2 = "sounds/click2";  // wheel step
inline constexpr const char* click3 = "sounds/click3";  // pop-up
inline constexpr const char* click4 = "sounds/click4";  // picture tap
inline constexpr const char* cameraSFX = "sounds/cameraSFX";
inline constexpr const char* poppingBubble = "sounds/poppingBubble";
inline constexpr const char* rocketMusic = "sounds/rocketMusic";
inline constexpr const char* win = "sounds/win";
inline constexpr const char* explode = "sounds/explode";
inline constexpr const char* select = "sounds/select";
inline constexpr const char* bubble = "sounds/bubble";

// The puzzle side's music; its effects share the files above.
inline constexpr const char* backgroundMusic = "sounds/backgroundMusic";

// Folder of the clips the puzzle screens ask for by name (JigsawSFX, BlocksSFX), e.g. "startPlay".
inline constexpr const char* namedClipFolder = "sounds/";

}  // namespace Pelanor::soundClips
