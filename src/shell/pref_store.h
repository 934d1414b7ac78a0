// The persistent key-value store as the colouring side sees it: typed int, float and string values.
#pragma once

#include <functional>
#include <string>

namespace Pelanor {

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  virtual bool hasKey(const std::string& key) const = 0;
  virtual void deleteKey(const std::string& key) = 0;
  virtual int getInt(const std::string& key, int defaultValue) const = 0;
  virtual float getFloat(const std::string& key, float defaultValue) const = 0;
  virtual std::string getString(const std::string& key, const std::string& defaultValue) const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  // The writes that body makes land together or not at all; false when they did not land.
  // Stores without transactions just run them.
  virtual bool writeTogether(const std::function<void()>& body) {
    body();
    return true;
  }
};

// Lets any store with the same member names serve as a PrefStore, e.g. the engine's SQLite store.
// The adapter does not own the store; the store must outlive it.
template <class Store>
class PrefStoreAdapter final : public PrefStore {
 public:
  explicit PrefStoreAdapter(Store& store) : store_(store) {}
  bool hasKey(const std::string& key) const override { return store_.hasKey(key); }
  void deleteKey(const std::string& key) override { store_.deleteKey(key); }
  int getInt(const std::string& key, int defaultValue) const override {
    return static_cast<int>(store_.getInt(key, defaultValue));
  }
  float getFloat(const std::string& key, float defaultValue) const override {
    return static_cast<float>(store_.getFloat(key, defaultValue));
  }
  std::string getString(const std::string& key, const std::string& defaultValue) const override {
    return std::string(store_.getString(key, defaultValue));
  }
  void setInt(const std::string& key, int value) override { store_.setInt(key, value); }
  void setFloat(const std::string& key, float value) override { store_.setFloat(key, value); }
  void setString(const std::string& key, const std::string& value) override { store_.setString(key, value); }
  bool writeTogether(const std::function<void()>& body) override {
    if constexpr (requires { store_.transaction(body); }) return store_.transaction(body);
    else return store_.writeTogether(body);
  }

 private:
  Store& store_;
};

}  // namespace Pelanor
