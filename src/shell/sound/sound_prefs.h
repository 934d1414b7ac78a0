// The preference store as the sound controllers reach it: the shared configuration's store. With
// no store attached, reads answer "absent" and writes are dropped, so sound still runs in a bare engine.
#pragma once

#include <string>

namespace Pelanor {

class SoundPrefs {
 public:
  static bool hasKey(const std::string& key);
  static int getInt(const std::string& key, int defaultValue);
  static float getFloat(const std::string& key, float defaultValue);
  static void setInt(const std::string& key, int value);
  static void setFloat(const std::string& key, float value);
};

}  // namespace Pelanor
