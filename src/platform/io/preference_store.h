// The persistent key-value store of integers, floats and strings: one SQLite file in the data
// folder (WAL, synchronous FULL), each write its own transaction. A value read with the wrong type
// answers the default. A file that cannot be opened or fails its integrity check is moved aside as
// "<file>.corrupt-<n>", logged and replaced by an empty store, so the game always starts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Engine;
class Log;

class PreferenceStore {
 public:
  // Opens or creates the store at path (":memory:" for a store that is never saved).
  PreferenceStore(std::string path, Log& log);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);

  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0) const;
  std::string getString(std::string_view key, std::string defaultValue = {}) const;

  // A failed write is logged; the old value stays.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // Runs the writes that body makes as one transaction: all of them land or none does. False
  // (logged) when they could not all be committed. Inside another transaction it joins that one.
  bool transaction(const std::function<void()>& body);

  // Every key and its value, for replay dumps.
  nlohmann::json all() const;

  // Registers this store as the engine's PreferenceStore service and as the dump section
  // "preferences". Safe if the store dies first: the section then dumps null.
  void install(Engine& engine);

  // Runs SQLite's full integrity check of the open file.
  bool checkIntegrity() const;
  const std::string& path() const { return path_; }
  // Where a damaged file was moved at open, empty when none was.
  const std::string& movedAsidePath() const { return movedAside_; }

 private:
  struct DbCloser { void operator()(sqlite3* db) const; };
  struct StmtFinalizer { void operator()(sqlite3_stmt* s) const; };
  using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

  std::string open();  // empty when the store is ready, else why not
  void close();
  void moveAside(const std::string& why);
  Statement prepare(const char* sql) const;
  template <class Read>
  void lookup(std::string_view key, Read read) const;  // read(stmt) when the key has a row
  template <class Bind>
  void write(std::string_view key, Bind bind);

  std::string path_;
  Log& log_;
  std::string movedAside_;
  bool inTransaction_ = false;
  bool transactionFailed_ = false;
  std::unique_ptr<sqlite3, DbCloser> db_;  // before the statements: they finalize first
  Statement get_, set_, delete_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
