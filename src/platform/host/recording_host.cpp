/*
 * Turns each host call into a Call entry, appended to calls_ in order and then handed to onCall.
 * The two answering calls record first and look up the preset answer afterwards, so an onCall
 * handler can still set the answer to the very call it is told about.
 */
#include "platform/host/recording_host.h"

#include <algorithm>

namespace engine {

void RecordingHost::record(Call c) {
  calls_.push_back(c);
  // Passing calls_.back() instead would leave the handler with a dangling reference once a nested
  // call makes the vector grow.
  if (onCall) onCall(c);  // a copy: onCall may make further calls
}

void RecordingHost::call(std::string_view method) { record({std::string(method), std::nullopt, Call::Kind::Plain}); }

void RecordingHost::call(std::string_view method, int argument) {
  record({std::string(method), argument, Call::Kind::Plain});
}

std::string RecordingHost::callString(std::string_view method) {
  record({std::string(method), std::nullopt, Call::Kind::String});
  auto it = strings_.find(method);
  return it == strings_.end() ? std::string() : it->second;
}

bool RecordingHost::callBool(std::string_view method) {
  record({std::string(method), std::nullopt, Call::Kind::Bool});
  auto it = bools_.find(method);
  return it != bools_.end() && it->second;
}

// Compares names only, so calls with different arguments or kinds count together.
size_t RecordingHost::count(std::string_view method) const {
  return size_t(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

}  // namespace engine
