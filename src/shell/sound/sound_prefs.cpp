/*
 * Forwards each preference call to the shared configuration's store, looked up anew every time, so
 * a store attached later is used from the next call on.
 */
#include "shell/sound/sound_prefs.h"

#include "shell/pelanor_config.h"

namespace Pelanor {

namespace {
PrefStore* store() { return Config::sharedConfig().store(); }
}  // namespace

bool SoundPrefs::hasKey(const std::string& key) {
  PrefStore* s = store();
  return s && s->hasKey(key);
}

int SoundPrefs::getInt(const std::string& key, int defaultValue) {
  PrefStore* s = store();
  // The default is passed on to the store, and returned directly when there is none.
  return s ? s->getInt(key, defaultValue) : defaultValue;
}

float SoundPrefs::getFloat(const std::string& key, float defaultValue) {
  PrefStore* s = store();
  return s ? s->getFloat(key, defaultValue) : defaultValue;
}

void SoundPrefs::setInt(const std::string& key, int value) {
  if (PrefStore* s = store()) s->setInt(key, value);
}

void SoundPrefs::setFloat(const std::string& key, float value) {
  if (PrefStore* s = store()) s->setFloat(key, value);
}

}  // namespace Pelanor
