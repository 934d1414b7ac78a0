// An in-memory preference store for tests; it records how many writes it took.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "shell/pref_store.h"

// Each key holds one value together with its type, and setting it again replaces both. Reading
// never changes the store or the count.
class MemoryPrefStore : public Pelanor::PrefStore {
 public:
  bool hasKey(const std::string& key) const override { return values.count(key) != 0; }
  // The count goes up even if the key was not there: it counts requests to write, not changes.
  void deleteKey(const std::string& key) override { ++writes; values.erase(key); }
  int getInt(const std::string& key, int d) const override { return get<int>(key, d); }
  float getFloat(const std::string& key, float d) const override { return get<float>(key, d); }
  std::string getString(const std::string& key, const std::string& d) const override { return get<std::string>(key, d); }
  void setInt(const std::string& key, int v) override { ++writes; values[key] = v; }
  void setFloat(const std::string& key, float v) override { ++writes; values[key] = v; }
  void setString(const std::string& key, const std::string& v) override { ++writes; values[key] = v; }

  std::map<std::string, std::variant<int, float, std::string>> values;
  int writes = 0;

 private:
  template <class T>
  T get(const std::string& key, const T& d) const {
    // A value of another type is treated like a missing key and is not converted: after
    // setInt("k", 3), getFloat("k", 0.5f) gives 0.5.
    auto it = values.find(key);
    if (it == values.end()) return d;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : d;
  }
};
