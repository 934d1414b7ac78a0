/*
 * Answers questions about the recorded requests by scanning them in order of arrival; count treats
 * an empty clip name as no filter.
 */
#include "platform/audio/recording_backend.h"

namespace engine {

size_t RecordingBackend::count(AudioEvent::Kind kind, std::string_view clip) const {
  size_t n = 0;
  for (auto& e : events_)
    if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
  return n;
}

std::vector<std::string> RecordingBackend::played() const {
  std::vector<std::string> out;
  for (auto& e : events_)
    if (e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::OneShot) out.push_back(e.clip);
  return out;
}

}  // namespace engine
