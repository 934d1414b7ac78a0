// RecordingBackend: plays nothing and keeps every request of every source (play, one-shot, stop,
// pause, mute, volume) with its clip and engine time, for tests to read.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

class RecordingBackend : public AudioBackend {
 public:
  void note(const AudioEvent& e) override { events_.push_back(e); }

  const std::vector<AudioEvent>& events() const { return events_; }
  // Requests of this kind, for this clip when one is named.
  size_t count(AudioEvent::Kind kind, std::string_view clip = {}) const;
  // Clip names of plays and one-shots, in order.
  std::vector<std::string> played() const;
  void clear() { events_.clear(); }

 private:
  std::vector<AudioEvent> events_;
};

}  // namespace engine
