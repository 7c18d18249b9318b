/*
 * Keeps typed preferences in one SQLite table and swaps in a memory database when the file cannot
 * be used. Construction picks a folder and runs Open, which leaves the chosen database behind db_
 * and its prepared statements in stmts_. The getters, setters and deletes all pass through Run,
 * which binds, steps and resets one of those statements. A corruption error there goes through
 * HandleError to Recover, after which Run tries once more on the replacement store. An empty path_
 * marks the memory store, so path_ has to change together with the database.
 */
#include "engine/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Keys and values come from outside (save data, server replies): they only
// ever reach SQLite as bound parameters.
const char* const kSql[] = {
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// SQLITE_TRANSIENT makes SQLite take its own copy, so the view has to live only until this call
// returns.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty key or value is still text.
  sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The text is fetched before its length, because sqlite3_column_text may convert the value and the
// byte count must describe the converted form. Passing the length keeps zero bytes inside a text;
// SQL NULL becomes an empty string.
std::string ColumnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  int n = sqlite3_column_bytes(s, col);
  return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

// Local time to the second: 5 March 2024, 14:07:09 gives "20240305-140709". Two calls within a
// second give the same text, which is why Recover can add a counter.
std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

PreferenceStore::PreferenceStore(World& w)
    : PreferenceStore(w.config().dataDir.empty() ? DefaultDataDir() : w.config().dataDir) {}

PreferenceStore::PreferenceStore(const std::string& dataDir) { Open(dataDir); }

PreferenceStore::~PreferenceStore() { Close(); }

// A relative XDG_DATA_HOME is ignored and HOME is tried next. The empty result makes Open choose
// the memory store.
std::string PreferenceStore::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/colourbus";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share/colourbus";
  return {};
}

// ---- opening and recovery ----

void PreferenceStore::Open(const std::string& dataDir) {
  if (dataDir.empty()) {
    Log::Error("PreferenceStore: no data folder is known (HOME is not set); preferences are kept in memory for this run");
    OpenInMemory();
    return;
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir, ec)) {
    Log::Errorf("PreferenceStore: cannot use the data folder \"{}\" ({}); preferences are kept in memory for this run",
                dataDir, ec ? ec.message() : "not a folder");
    OpenInMemory();
    return;
  }
  // Set before the file is opened, because Recover builds its names from path_; the OpenInMemory
  // branches clear it again.
  path_ = (fs::path(dataDir) / kFileName).string();
  std::string reason;
  bool busy = false;
  if (OpenFile(path_, reason, &busy)) return;
  if (busy) {
    // Another copy of the game has it: the file is fine, leave it alone.
    Log::Errorf("PreferenceStore: \"{}\" is locked by another process ({}); preferences are kept in memory for this run",
                path_, reason);
    OpenInMemory();
  } else if (fs::exists(path_, ec)) {
    Recover(reason);
  } else {
    Log::Errorf("PreferenceStore: cannot create \"{}\" ({}); preferences are kept in memory for this run", path_,
                reason);
    OpenInMemory();
  }
}

// Expects db_ and stmts_ to be empty, as it overwrites them. On success both are ready for Run;
// each failure path calls Close, since SQLite can hand back a connection even when opening fails.
bool PreferenceStore::OpenFile(const std::string& file, std::string& reason, bool* busy) {
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite may open a write-protected file read-only and still report SQLITE_OK, so the mode has
  // to be asked for.
  if (rc == SQLITE_OK && file != ":memory:" && sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    Close();
    return false;
  }
  if (rc == SQLITE_OK) {
    // Waits up to 2000 ms for a lock before reporting SQLITE_BUSY, so a brief lock does not send
    // the run to memory. It has to precede the first statement that touches the file.
    sqlite3_busy_timeout(db_, 2000);
    // Write-ahead log with full sync: each Set is one committed, synced transaction.
    rc = sqlite3_exec(db_,
                      "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                      nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    // A file whose header reads well may still hold broken pages.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
      // quick_check answers with the single row "ok" or with rows describing damage; the first row
      // is enough to decide. If no row comes, rc keeps the step's error for the common failure
      // path below.
      rc = sqlite3_step(check);
      // Copied before the finalize, which ends the life of the column's memory.
      std::string verdict = rc == SQLITE_ROW ? ColumnText(check, 0) : std::string();
      sqlite3_finalize(check);
      if (rc == SQLITE_ROW) {
        rc = SQLITE_OK;
        if (verdict != "ok") {
          // One log line, not a page dump.
          std::replace(verdict.begin(), verdict.end(), '\n', ' ');
          if (verdict.size() > 160) verdict = verdict.substr(0, 160) + "...";
          reason = "integrity check: " + verdict;
          Close();
          return false;
        }
      }
    }
  }
  if (rc == SQLITE_OK && Prepare(reason)) return true;
  // The message belongs to the connection, so it is copied before Close.
  if (reason.empty()) reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (busy) *busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
  Close();
  return false;
}

// The index i serves both arrays, so kSql must stay in the order of the Stmt enum. Statements made
// before a failure are left for the caller's Close.
bool PreferenceStore::Prepare(std::string& reason) {
  for (int i = 0; i < kStmtCount; ++i)
    if (sqlite3_prepare_v3(db_, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return false;
    }
  return true;
}

// If even this fails, stmts_ stays null: Run then returns false, getters give their defaults and
// setters do nothing.
void PreferenceStore::OpenInMemory() {
  Close();
  path_.clear();
  std::string reason;
  if (!OpenFile(":memory:", reason))
    Log::Errorf("PreferenceStore: cannot open an in-memory store ({}); preferences are not kept", reason);
}

// Statements go before their connection, which close_v2 would otherwise keep alive until the last
// one is finalized. Nulling the pointers makes a repeated Close harmless.
void PreferenceStore::Close() {
  for (auto*& s : stmts_) {
    if (s) sqlite3_finalize(s);
    s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// The connection is closed before its files are renamed. The old values are not carried over.
void PreferenceStore::Recover(const std::string& reason) {
  Close();
  std::error_code ec;
  std::string aside = path_ + ".corrupt-" + Timestamp();
  // A rename would replace an existing file, so a free name is sought: a taken "...-140709" leads
  // to "...-140709-1", then "-2".
  for (int n = 1; fs::exists(aside, ec); ++n) aside = path_ + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) {
    Log::Errorf(
        "PreferenceStore: the preference store \"{}\" is unusable ({}) and could not be moved to \"{}\" ({}); "
        "preferences are kept in memory for this run",
        path_, reason, aside, ec.message());
    OpenInMemory();
    return;
  }
  // The log files belong to the broken database: they go with it.
  for (const char* suffix : {"-wal", "-shm"}) {
    // The suffix follows the new name, so the moved database still finds its log beside it. A
    // failure here does not stop the fresh start.
    std::error_code ignored;
    if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, aside + suffix, ignored);
  }
  Log::Errorf("PreferenceStore: the preference store \"{}\" is corrupt ({}); moved it to \"{}\" and started a fresh store",
              path_, reason, aside);
  std::string again;
  if (!OpenFile(path_, again)) {
    Log::Errorf("PreferenceStore: cannot create \"{}\" ({}); preferences are kept in memory for this run", path_,
                again);
    OpenInMemory();
  }
}

// True means only that a retry makes sense: Recover has installed another store, possibly one in
// memory. A memory store has no file to move, so its errors are just logged.
bool PreferenceStore::HandleError(int rc, std::string_view what) {
  if (IsCorruption(rc) && !inMemory()) {
    Recover(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return true;
  }
  Log::Errorf("PreferenceStore: {} failed ({})", what, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  return false;
}

template <class Bind, class Read>
bool PreferenceStore::Run(Stmt which, std::string_view what, Bind&& bind, Read&& read) {
  // True means the statement ran, not that a row was found; read is called only for a row. One
  // step suffices because key is the primary key.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Looked up again on each attempt, since Recover finalizes the old statements; the new one
    // needs binding too.
    sqlite3_stmt* s = stmts_[which];
    if (!s) return false;
    bind(s);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) read(s);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      // Reset comes after read, because it invalidates the column values. It also ends the
      // statement's hold on the database.
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
      return true;
    }
    rc = sqlite3_reset(s) != SQLITE_OK ? sqlite3_extended_errcode(db_) : rc;
    sqlite3_clear_bindings(s);
    if (!HandleError(rc, what)) return false;
  }
  return false;
}

template <class Bind>
void PreferenceStore::Write(std::string_view what, Bind&& bind) {
  // bind is passed on as an lvalue because Run may call it twice.
  Run(kUpsert, what, bind, [](sqlite3_stmt*) {});
}

// ---- values ----

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  // Changed only by a row that passes the tests below, so a missing key, another kind or a failed
  // call all give the default.
  int out = defaultValue;
  Run(kSelect, "GetInt", [&](sqlite3_stmt* s) { BindText(s, 1, key); },
      [&](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 0) != static_cast<int>(Kind::Int) || sqlite3_column_type(s, 1) != SQLITE_INTEGER)
          return;
        int64_t v = sqlite3_column_int64(s, 1);
        // A stored 3000000000 exceeds 2147483647 and leaves the default in place.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out = static_cast<int>(v);
      });
  return out;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Write("SetInt", [&](sqlite3_stmt* s) {
    BindText(s, 1, key);
    // The enum's number goes into the file, so renumbering Kind would misread existing stores.
    sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int));
    sqlite3_bind_int64(s, 3, value);
  });
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  float out = defaultValue;
  Run(kSelect, "GetFloat", [&](sqlite3_stmt* s) { BindText(s, 1, key); },
      [&](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 0) != static_cast<int>(Kind::Float)) return;
        // SQLite keeps NaN as NULL.
        out = sqlite3_column_type(s, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                       : static_cast<float>(sqlite3_column_double(s, 1));
      });
  return out;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Write("SetFloat", [&](sqlite3_stmt* s) {
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float));
    // Widening to double is exact, so GetFloat returns the same float.
    sqlite3_bind_double(s, 3, static_cast<double>(value));
  });
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  std::string out(defaultValue);
  Run(kSelect, "GetString", [&](sqlite3_stmt* s) { BindText(s, 1, key); },
      [&](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 0) == static_cast<int>(Kind::String)) out = ColumnText(s, 1);
      });
  return out;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Write("SetString", [&](sqlite3_stmt* s) {
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(Kind::String));
    BindText(s, 3, value);
  });
}

bool PreferenceStore::HasKey(std::string_view key) {
  // Stays false on a failed call as well; the key's kind plays no part.
  bool found = false;
  Run(kHas, "HasKey", [&](sqlite3_stmt* s) { BindText(s, 1, key); }, [&](sqlite3_stmt*) { found = true; });
  return found;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  Run(kDelete, "DeleteKey", [&](sqlite3_stmt* s) { BindText(s, 1, key); }, [](sqlite3_stmt*) {});
}

void PreferenceStore::DeleteAll() {
  Run(kDeleteAll, "DeleteAll", [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {});
}

void PreferenceStore::Save() {
  // A passive checkpoint does not wait for readers or writers and moves what it can.
  if (db_ && !inMemory()) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
