/*
 * Stores typed values in SQLite and falls back step by step when the file is unusable: the
 * constructor tries the given path, then a fresh file after moving the old one aside, then memory.
 * A successful open leaves one connection and three prepared statements, which reads, writes and
 * deletes reuse in a bind, step, reset cycle. A missing statement makes reads answer the default
 * and writes do nothing. Failed writes are recorded in a shared flag, from which transaction
 * decides between commit and rollback. The statements and flags have no lock here, so calls must
 * not overlap.
 */
#include "platform/io/preference_store.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

namespace {

// SQLite's own name for a database without a file. It is also compared with path_ to skip the file
// handling.
constexpr const char* kMemory = ":memory:";

// Resets a statement when a use of it ends: an unreset read would hold the WAL snapshot open.
struct ResetOnExit {
  sqlite3_stmt* s;
  // A statement must be reset before it can be bound again. Reset keeps the bindings, so clearing
  // them also releases the copied key and value.
  ~ResetOnExit() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

bool bindKey(sqlite3_stmt* s, std::string_view key) {
  // The length is passed because a string_view need not end in a zero byte, and SQLITE_TRANSIENT
  // makes SQLite take its own copy.
  return sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// A store file of no bytes (cut short by a full disk or a crash before its first page) would open
// as a new, empty store without a word; it is treated like a damaged one instead.
bool isEmptyStoreFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path == kMemory || !fs::is_regular_file(path, ec) || fs::file_size(path, ec) != 0 || ec) return false;
  // A log with content may hold committed pages not yet copied into the main file, so only a
  // missing or empty log makes the store count as empty.
  const auto wal = fs::file_size(path + "-wal", ec);
  return ec || wal == 0;
}

}  // namespace

// Statements still alive do not make this call fail; the connection then lingers until the last of
// them is finalized.
void PreferenceStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PreferenceStore::StmtFinalizer::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

PreferenceStore::PreferenceStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {
  // Must run before open, which would turn the empty file into a valid store.
  if (isEmptyStoreFile(path_)) moveAside("the file is empty");
  std::string why = open();
  if (why.empty()) return;
  // A failed open can leave a live connection, and the file should not be renamed under it.
  close();
  moveAside(why);
  why = open();
  if (why.empty()) return;
  close();
  log_.line("preference store " + path_ + " cannot be created (" + why + "); this run keeps preferences in memory only");
  // From here path() reports the memory store, and moveAside does nothing.
  path_ = kMemory;
  open();
}

PreferenceStore::~PreferenceStore() { close(); }

void PreferenceStore::install(Engine& engine) {
  engine.provide<PreferenceStore>(this);
  // The section captures a raw this. alive_ is held only by the store, so once the store is gone
  // lock() fails and this is not touched.
  std::weak_ptr<bool> alive = alive_;
  engine.dumpSections["preferences"] = [alive, this]() -> nlohmann::json {
    return alive.lock() ? all() : nlohmann::json(nullptr);
  };
}

void PreferenceStore::close() {
  get_.reset();
  set_.reset();
  delete_.reset();
  db_.reset();
}

// On an SQL error SQLite leaves the pointer null, so callers test the statement instead of a
// return code.
PreferenceStore::Statement PreferenceStore::prepare(const char* sql) const {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db_.get(), sql, -1, &s, nullptr);
  return Statement(s);
}

std::string PreferenceStore::open() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a connection even when opening fails. Taking ownership before
  // looking at rc keeps it from leaking and lets its message be read.
  db_.reset(raw);
  if (rc != SQLITE_OK) return raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
  // Waits up to 2000 ms for another connection's lock before a call fails as busy.
  sqlite3_busy_timeout(raw, 2000);
  // Runs before the setup below, so a damaged file is not written to first.
  if (!checkIntegrity()) return "integrity check failed: " + std::string(sqlite3_errmsg(raw));
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value);";
  if (sqlite3_exec(raw, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(raw);
  // The value column has no declared type, so SQLite keeps each value's own kind.
  get_ = prepare("SELECT value FROM preferences WHERE key = ?1");
  // An existing key is updated in place; excluded names the row that could not be inserted.
  // Preparing needs the table, so it follows the setup.
  set_ = prepare("INSERT INTO preferences(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  delete_ = prepare("DELETE FROM preferences WHERE key = ?1");
  if (!get_ || !set_ || !delete_) return sqlite3_errmsg(raw);
  return {};
}

void PreferenceStore::moveAside(const std::string& why) {
  if (path_ == kMemory) return;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string target;
  // Takes the first free number: with .corrupt-1 and .corrupt-2 present, the file becomes
  // .corrupt-3 and earlier ones are not overwritten.
  for (int n = 1;; ++n) {
    target = path_ + ".corrupt-" + std::to_string(n);
    if (!fs::exists(target, ec)) break;
  }
  fs::rename(path_, target, ec);
  if (ec) {
    // Nothing to move, or it cannot be moved: the next open says which.
    if (fs::exists(path_)) log_.line("preference store " + path_ + " is unusable (" + why + ") and cannot be moved aside: " + ec.message());
    return;
  }
  // A stale log beside a fresh file would be replayed into it.
  for (const char* suffix : {"-wal", "-shm"}) {
    // The log moves to the name SQLite derives from the new file name, so the two still belong
    // together. A failure here does not undo the main move.
    std::error_code ignored;
    if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, target + suffix, ignored);
  }
  movedAside_ = target;
  log_.line("preference store " + path_ + " is unusable (" + why + "); moved aside to " + target + ", starting empty");
}

bool PreferenceStore::checkIntegrity() const {
  if (!db_) return false;
  Statement s = prepare("PRAGMA integrity_check");
  // A sound database answers with the single row "ok"; otherwise the rows describe problems, so
  // the first one decides.
  return s && sqlite3_step(s.get()) == SQLITE_ROW &&
         std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))) == "ok";
}

template <class Read>
void PreferenceStore::lookup(std::string_view key, Read read) const {
  if (!get_) return;
  sqlite3_stmt* s = get_.get();
  // The reset happens after read returns, so read must copy what it needs out of the row and must
  // not start another lookup on this statement.
  ResetOnExit reset{s};
  if (bindKey(s, key) && sqlite3_step(s) == SQLITE_ROW) read(s);
}

bool PreferenceStore::hasKey(std::string_view key) const {
  bool found = false;
  // Any row counts, whatever the type of its value.
  lookup(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
  int out = defaultValue;
  lookup(key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return;
    const sqlite3_int64 v = sqlite3_column_int64(s, 0);
    // A stored 3000000000 does not fit an int and answers the default instead of wrapping.
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out = int(v);
  });
  return out;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
  float out = defaultValue;
  lookup(key, [&](sqlite3_stmt* s) {
    // A value written by setInt is not converted: after setInt(key, 5) this answers the default.
    if (sqlite3_column_type(s, 0) == SQLITE_FLOAT) out = float(sqlite3_column_double(s, 0));
  });
  return out;
}

std::string PreferenceStore::getString(std::string_view key, std::string defaultValue) const {
  std::string out = std::move(defaultValue);
  lookup(key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The byte count is asked for after the text, as it refers to that UTF-8 form, and it keeps
    // zero bytes inside the string.
    out.assign(text ? text : "", size_t(sqlite3_column_bytes(s, 0)));
  });
  return out;
}

template <class Bind>
void PreferenceStore::write(std::string_view key, Bind bind) {
  if (!set_) return;
  sqlite3_stmt* s = set_.get();
  ResetOnExit reset{s};
  // One statement in autocommit mode: its own transaction, durable when step returns.
  if (!bindKey(s, key) || bind(s) != SQLITE_OK || sqlite3_step(s) != SQLITE_DONE) {
    // One failed statement does not cancel the writes before it in a transaction; this flag makes
    // transaction roll them back.
    transactionFailed_ = true;
    log_.line("preference store: cannot write \"" + std::string(key) + "\": " + sqlite3_errmsg(db_.get()));
  }
}

void PreferenceStore::setInt(std::string_view key, int value) {
  write(key, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value); });
}

void PreferenceStore::setFloat(std::string_view key, float value) {
  write(key, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, double(value)); });
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  write(key, [value](sqlite3_stmt* s) { return sqlite3_bind_text(s, 2, value.data(), int(value.size()), SQLITE_TRANSIENT); });
}

void PreferenceStore::deleteKey(std::string_view key) {
  if (!delete_) return;
  sqlite3_stmt* s = delete_.get();
  ResetOnExit reset{s};
  // Deleting a key that does not exist also ends in SQLITE_DONE, so it is no failure.
  if (!bindKey(s, key) || sqlite3_step(s) != SQLITE_DONE) {
    transactionFailed_ = true;
    log_.line("preference store: cannot delete \"" + std::string(key) + "\": " + sqlite3_errmsg(db_.get()));
  }
}

bool PreferenceStore::transaction(const std::function<void()>& body) {
  // A nested call neither begins nor commits. It reports whether any write has failed so far, and
  // the outermost call settles the outcome.
  if (inTransaction_) {
    body();
    return !transactionFailed_;
  }
  // IMMEDIATE takes the write lock at once, so a conflict shows up before body runs, and body is
  // then not run at all.
  if (!db_ || sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    log_.line("preference store: cannot begin a transaction: " + std::string(db_ ? sqlite3_errmsg(db_.get()) : "no store"));
    return false;
  }
  inTransaction_ = true;
  // Clears a failure left by an earlier write made outside a transaction.
  transactionFailed_ = false;
  body();
  inTransaction_ = false;
  if (!transactionFailed_ && sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  // Failed writes were logged when they happened, so only a failed commit needs a line here.
  if (!transactionFailed_) log_.line("preference store: cannot commit: " + std::string(sqlite3_errmsg(db_.get())));
  // A commit that fails can leave the transaction open, which would make the next BEGIN fail.
  sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  transactionFailed_ = false;
  return false;
}

nlohmann::json PreferenceStore::all() const {
  nlohmann::json out = nlohmann::json::object();
  if (!db_) return out;
  // Uses its own statement, so get_ is left alone. Called inside a transaction, it also shows
  // writes not yet committed, being on the same connection.
  Statement s = prepare("SELECT key, value FROM preferences ORDER BY key");
  while (s && sqlite3_step(s.get()) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    std::string key(k ? k : "", size_t(sqlite3_column_bytes(s.get(), 0)));
    switch (sqlite3_column_type(s.get(), 1)) {
      case SQLITE_INTEGER: out[key] = sqlite3_column_int64(s.get(), 1); break;
      case SQLITE_FLOAT: out[key] = sqlite3_column_double(s.get(), 1); break;
      case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
        out[key] = std::string(t ? t : "", size_t(sqlite3_column_bytes(s.get(), 1)));
        break;
      }
      // SQL nulls and blobs both come out as JSON null.
      default: out[key] = nullptr; break;
    }
  }
  return out;
}

}  // namespace engine
