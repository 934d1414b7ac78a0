// The sound nodes as screen designs place them. Every screen may call these: the first call of the
// run makes the live facility, and the copies later screens make remove themselves when they come
// alive, so the music carries on across screen changes.
#pragma once

#include <memory>

namespace engine {
class Engine;
class Node;
struct Sprite;
}  // namespace engine

namespace Pelanor {

// Root "SoundManager" with the sources "SoundManager/music" (the music clip, looping) and
// "SoundManager/sound", and every clip of its table.
void addSoundManager(engine::Engine& engine);

}  // namespace Pelanor

namespace Tessaro {

// Root "AudioSources" with its music source (looping) and effect source, in that order.
void addAudioSources(engine::Engine& engine);
// Root "AudioClips" with the puzzle side's music and effect clips.
void addAudioClips(engine::Engine& engine);
// Both of the above.
void addPuzzleAudio(engine::Engine& engine);

// A "MusicBtn" under parent: an image showing on/off, a button bound to ToggleMusic, and the
// MusicToggle that drives them. Returns the button's node.
engine::Node* addMusicButton(engine::Node& parent, std::shared_ptr<engine::Sprite> musicOn,
                             std::shared_ptr<engine::Sprite> musicOff);

}  // namespace Tessaro
