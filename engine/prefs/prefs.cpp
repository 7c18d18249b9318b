/*
 * Stores typed preferences in SQLite and keeps the game running on a memory copy while the file
 * cannot be written. OpenFile sorts failures into results, and Open or HandleError answers them:
 * corruption goes to Recover, refused or unwritable files to KeepInMemory. While pending_ is set,
 * db_ is the memory copy and path_ still names the file; each successful change, and Save, then
 * attempts WriteBack, which moves the whole content over. OpenInMemory clears both path_ and
 * pending_, which ends those attempts. Separately, DataFolderLock lets one holder at a time claim
 * a data folder.
 */
#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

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

// The bytes are copied during the call (SQLITE_TRANSIENT), so callers may pass short-lived views.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty key or value is still text.
  sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// sqlite3_column_text may convert the value, so the length is asked for afterwards. ValueKind has
// to look at a column before this does, because a conversion can change the reported type.
std::string ColumnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  int n = sqlite3_column_bytes(s, col);
  return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

// One-second resolution, such as "20240305-140709"; MoveAside deals with equal stamps.
std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// The file as a read-only URI that SQLite reads without locks or side files.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  // Unsigned, so UTF-8 bytes from 0x80 up do not count as control characters and pass unchanged.
  for (unsigned char c : path) {
    // These characters would otherwise end the path or start an escape: "/data/a#1.db" becomes
    // "file:/data/a%231.db?immutable=1".
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      uri += fmt::format("%{:02X}", c);
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?immutable=1";
}

// What a column holds, for a warning.
std::string ValueKind(sqlite3_stmt* s, int col) {
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "NULL";
  }
}

// Whether this process may write the file, its side files and its folder:
// a write refused while they all allow it is refused by the file itself.
bool FileSystemTakesWrites(const std::string& file) {
  const std::string folder = fs::path(file).parent_path().string();
  // The folder counts too, because SQLite creates its log files there. A bare file name has no
  // parent path, so the current folder is checked instead.
  if (::access(file.c_str(), W_OK) != 0 || ::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) return false;
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm"})
    if (fs::exists(file + suffix, ec) && ::access((file + suffix).c_str(), W_OK) != 0) return false;
  return true;
}

// A refusal the file's own content makes (a header that asks for a newer
// writer, say): plain "readonly", with nothing below it read-only.
bool RefusedByTheFile(int rc, const std::string& file) {
  // The whole code is compared, not its low byte: an extended code such as
  // SQLITE_READONLY_ROLLBACK (776, that is 8 + 3 * 256) names another cause and does not match.
  return rc == SQLITE_READONLY && FileSystemTakesWrites(file);
}

// The low byte is the primary code: SQLITE_CORRUPT_INDEX, 779, reduces to 11.
bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

PreferenceStore::PreferenceStore(World& w)
    : PreferenceStore(w.config().dataDir.empty() ? DefaultDataDir() : w.config().dataDir) {}

PreferenceStore::PreferenceStore(const std::string& dataDir) { Open(dataDir); }

PreferenceStore::~PreferenceStore() { Close(); }

// Only an absolute XDG_DATA_HOME counts; otherwise HOME decides, and without it the result is
// empty.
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
  // Must be set first: Recover, KeepInMemory and WriteBack all work on the file path_ names.
  path_ = (fs::path(dataDir) / kFileName).string();
  std::string reason;
  switch (OpenFile(path_, reason)) {
    case OpenResult::Ok:
      return;
    case OpenResult::Busy:
      // Another process has it: the file is fine, leave it alone.
      Log::Errorf("PreferenceStore: \"{}\" is locked by another process ({}); preferences are kept in memory for this run",
                  path_, reason);
      OpenInMemory();
      return;
    case OpenResult::Corrupt:
      Recover(reason);
      return;
    case OpenResult::Refused:
      KeepInMemory(reason, true);
      return;
    case OpenResult::Unwritable:
      // An existing file may hold values worth reading, so it goes through KeepInMemory; with no
      // file there is nothing to load and the run starts empty.
      if (fs::exists(path_, ec)) {
        KeepInMemory(reason);
      } else {
        Log::Errorf("PreferenceStore: cannot create \"{}\" ({}); preferences are kept in memory for this run", path_,
                    reason);
        OpenInMemory();
      }
      return;
  }
}

// db_ and stmts_ must be empty on entry, because they are overwritten. Only Ok leaves them filled;
// the other results come after Close, once the message has been copied.
PreferenceStore::OpenResult PreferenceStore::OpenFile(const std::string& file, std::string& reason) {
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK && file != ":memory:" && sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    Close();
    // The handle is read-only although the file system would allow writing, so the cause lies in
    // the file and it can be replaced.
    return FileSystemTakesWrites(file) ? OpenResult::Refused : OpenResult::Unwritable;
  }
  if (rc == SQLITE_OK) {
    // Needed for RefusedByTheFile, which tells a plain SQLITE_READONLY from its extended forms.
    sqlite3_extended_result_codes(db_, 1);
    // Gives another process up to 2000 ms to release its lock before the result becomes Busy.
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
      // The first row is "ok" or describes damage. Without a row, rc stays an error and is
      // classified at the end.
      rc = sqlite3_step(check);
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
          return OpenResult::Corrupt;
        }
      }
    }
  }
  if (rc == SQLITE_OK && Prepare(reason)) return OpenResult::Ok;
  // Taken while the connection is still open, since Close discards its error state.
  if (rc != SQLITE_OK && db_) rc = sqlite3_extended_errcode(db_);
  if (reason.empty()) reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  Close();
  int primary = rc & 0xff;
  // Tested first, because a locked file must be neither moved nor replaced.
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return OpenResult::Busy;
  if (IsCorruption(rc)) return OpenResult::Corrupt;
  if (file != ":memory:" && RefusedByTheFile(rc, file)) return OpenResult::Refused;
  return OpenResult::Unwritable;
}

// Copies the rows of path_ into a new memory store through a separate connection. Afterwards db_
// is that memory store and path_ still names the file, whatever the result; on failure the copy
// may be partial, so the caller must replace it.
bool PreferenceStore::LoadIntoMemory(std::string& reason, bool& corrupt) {
  corrupt = false;
  sqlite3* src = nullptr;
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(src, 1);
    rc = sqlite3_prepare_v2(src, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr);
  }
  std::error_code ec;
  // The log test matters: an immutable open ignores a "-wal" file, so changes held only there
  // would be missed.
  if ((rc & 0xff) == SQLITE_READONLY && !fs::exists(path_ + "-wal", ec)) {
    // A folder that cannot take the log's index files: with no log the
    // database file alone holds everything, so it is read as it lies.
    sqlite3_close_v2(src);
    src = nullptr;
    rc = sqlite3_open_v2(ImmutableUri(path_).c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(src, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr);
  }
  // An empty file is an empty store.
  bool noTable = rc == SQLITE_ERROR && std::string_view(sqlite3_errmsg(src)).rfind("no such table", 0) == 0;
  // OpenInMemory clears path_, which is put back so that WriteBack knows its target.
  std::string file = path_;
  OpenInMemory();
  path_ = file;
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
      sqlite3_stmt* put = stmts_[kUpsert];
      // Leaves rc at SQLITE_ROW, so the load counts as failed.
      if (!put) break;
      // Values are bound with their stored type, so a NULL standing for NaN or a kind this code
      // does not know is carried over unchanged.
      sqlite3_bind_value(put, 1, sqlite3_column_value(rows, 0));
      sqlite3_bind_value(put, 2, sqlite3_column_value(rows, 1));
      sqlite3_bind_value(put, 3, sqlite3_column_value(rows, 2));
      sqlite3_step(put);
      sqlite3_reset(put);
      sqlite3_clear_bindings(put);
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  } else if (noTable) {
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) {
    reason = src ? sqlite3_errmsg(src) : sqlite3_errstr(rc);
    // Asked before src is closed; the caller uses it to choose between moving the file aside and
    // leaving it alone.
    corrupt = IsCorruption(sqlite3_extended_errcode(src)) || IsCorruption(rc);
  }
  if (rows) sqlite3_finalize(rows);
  if (src) sqlite3_close_v2(src);
  return rc == SQLITE_OK;
}

// Picks one of four ends: a new file holding the values read, a memory copy waiting to be written,
// recovery from corruption, or an empty memory store. The message in reason must be a copy,
// because Close ends the connection it came from.
void PreferenceStore::KeepInMemory(const std::string& reason, bool refusedByTheFile) {
  Close();
  std::string readWhy;
  bool corrupt = false;
  if (LoadIntoMemory(readWhy, corrupt)) {
    if (refusedByTheFile) {
      ReplaceRefusingFile(reason);
      return;
    }
    // From here changes go to the memory copy and are followed by an attempt to write it back.
    pending_ = true;
    Log::Errorf("PreferenceStore: cannot write \"{}\" ({}); the game goes on with the values it read and keeps trying "
                "to write them",
                path_, reason);
    return;
  }
  if (corrupt) {
    Recover(readWhy);
    return;
  }
  Log::Errorf("PreferenceStore: cannot read \"{}\" ({}); preferences are kept in memory for this run and the file is "
              "left as it is",
              path_, readWhy);
  // Drops any partly loaded rows and clears path_. With path_ kept, a later WriteBack would delete
  // rows in the file that were never read.
  OpenInMemory();
}

// Called once the values are in memory, so the old file can leave its place without losing them.
void PreferenceStore::ReplaceRefusingFile(const std::string& reason) {
  std::string aside, why;
  if (!MoveAside(aside, why)) {
    pending_ = true;
    Log::Errorf("PreferenceStore: \"{}\" refuses writes although it and its folder are writable ({}) and could not be "
                "moved to \"{}\" ({}); the game goes on with the values it read and keeps trying to write them",
                path_, reason, aside, why);
    return;
  }
  // path_ is free now, so this creates a new database there and fills it from memory.
  if (!WriteBack()) {
    pending_ = true;
    Log::Errorf("PreferenceStore: \"{}\" refuses writes although it and its folder are writable ({}); moved it to "
                "\"{}\", but a new store cannot be written there yet; the game goes on with the values it read and "
                "keeps trying to write them",
                path_, reason, aside);
    return;
  }
  Log::Errorf("PreferenceStore: \"{}\" refuses writes although it and its folder are writable ({}); moved it to "
              "\"{}\" and went on in a new store holding the values it read",
              path_, reason, aside);
}

// Success is logged once, since it clears pending_; a failed attempt leaves everything as it was
// for the next one.
void PreferenceStore::TryWriteBack() {
  if (WriteBack()) Log::Infof("PreferenceStore: \"{}\" can be written again; the values kept in memory are saved", path_);
}

// Replaces the file's content with the memory store's and makes the file the active database.
// Requires db_ to be the memory store and path_ the target.
bool PreferenceStore::WriteBack() {
  // OpenFile fills db_ and stmts_, so the memory connection and its statements are set aside here
  // and put back if anything fails.
  sqlite3* memory = db_;
  sqlite3_stmt* memoryStmts[kStmtCount];
  std::copy(std::begin(stmts_), std::end(stmts_), memoryStmts);
  db_ = nullptr;
  std::fill(std::begin(stmts_), std::end(stmts_), nullptr);

  std::string reason;
  // IMMEDIATE takes the write lock at the start. Deleting first means that keys removed in memory
  // also vanish from the file, and the single transaction keeps the old rows if the copy breaks
  // off.
  bool done = OpenFile(path_, reason) == OpenResult::Ok &&
              sqlite3_exec(db_, "BEGIN IMMEDIATE; DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (done) {
    sqlite3_stmt* rows = nullptr;
    done = sqlite3_prepare_v2(memory, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK;
    int rc = SQLITE_OK;
    while (done && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
      sqlite3_stmt* put = stmts_[kUpsert];
      // Columns count from 0 and parameters from 1, hence c + 1.
      for (int c = 0; c < 3; ++c) sqlite3_bind_value(put, c + 1, sqlite3_column_value(rows, c));
      done = sqlite3_step(put) == SQLITE_DONE;
      sqlite3_reset(put);
      sqlite3_clear_bindings(put);
    }
    if (rows) sqlite3_finalize(rows);
    // Commits only if reading ran to its end and each row was written; a read that stops early
    // leaves rc different from SQLITE_DONE.
    done = done && rc == SQLITE_DONE && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (!done) {
    // Still not writable: carry on in memory, quietly (the first failure was logged).
    Close();
    db_ = memory;
    std::copy(std::begin(memoryStmts), std::end(memoryStmts), stmts_);
    return false;
  }
  // The file has taken over, so the memory statements are released, then their connection.
  for (sqlite3_stmt* s : memoryStmts)
    if (s) sqlite3_finalize(s);
  sqlite3_close_v2(memory);
  pending_ = false;
  return true;
}

// kSql and the Stmt values share the index i and must keep the same order. After a failure,
// OpenFile's Close releases the statements already made.
bool PreferenceStore::Prepare(std::string& reason) {
  for (int i = 0; i < kStmtCount; ++i)
    if (sqlite3_prepare_v3(db_, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return false;
    }
  return true;
}

// If opening fails, the null statements make Run return false, so reads yield defaults.
void PreferenceStore::OpenInMemory() {
  Close();
  path_.clear();
  pending_ = false;
  std::string reason;
  if (OpenFile(":memory:", reason) != OpenResult::Ok)
    Log::Errorf("PreferenceStore: cannot open an in-memory store ({}); preferences are not kept", reason);
}

// Leaves path_ and pending_ alone; the callers decide what the store becomes next. Cleared
// pointers allow Close to run twice.
void PreferenceStore::Close() {
  for (auto*& s : stmts_) {
    if (s) sqlite3_finalize(s);
    s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Expects no open connection to the file. aside is filled in even on failure, because the callers
// name it in their log line.
bool PreferenceStore::MoveAside(std::string& aside, std::string& why) {
  std::error_code ec;
  aside = path_ + ".corrupt-" + Timestamp();
  // Renaming onto an existing file would replace it. If "...-140709" is taken, "...-140709-1" is
  // tried, and so on.
  for (int n = 1; fs::exists(aside, ec); ++n) aside = path_ + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  // The log files belong to the database: they go with it.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, aside + suffix, ignored);
  }
  return true;
}

// Starts empty, unlike ReplaceRefusingFile, which carries the values over.
void PreferenceStore::Recover(const std::string& reason) {
  Close();
  pending_ = false;
  std::string aside, why;
  if (!MoveAside(aside, why)) {
    Log::Errorf(
        "PreferenceStore: the preference store \"{}\" is unusable ({}) and could not be moved to \"{}\" ({}); "
        "preferences are kept in memory for this run",
        path_, reason, aside, why);
    OpenInMemory();
    return;
  }
  Log::Errorf("PreferenceStore: the preference store \"{}\" is corrupt ({}); moved it to \"{}\" and started a fresh store",
              path_, reason, aside);
  std::string again;
  if (OpenFile(path_, again) != OpenResult::Ok) {
    Log::Errorf("PreferenceStore: cannot create \"{}\" ({}); preferences are kept in memory for this run", path_,
                again);
    OpenInMemory();
  }
}

bool PreferenceStore::HandleError(int rc, std::string_view what) {
  // While pending_ is set the failing database is the memory copy, so moving the file aside would
  // not help; such errors are only logged.
  if (IsCorruption(rc) && !inMemory() && !pending_) {
    Recover(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return true;
  }
  int primary = rc & 0xff;
  bool unwritable = primary == SQLITE_READONLY || primary == SQLITE_FULL || primary == SQLITE_IOERR ||
                    primary == SQLITE_CANTOPEN;
  if (unwritable && !inMemory() && !pending_) {
    // The disk filled up or went read-only under a running game: what was
    // read stays, and this change is kept in memory with it. A file that
    // refuses what its file system would take is set aside instead, as a
    // corrupt one is, and the game goes on in a new store with what it held.
    bool refused = RefusedByTheFile(rc, path_);
    // The text is built before the call, since KeepInMemory closes the connection that owns the
    // message. Returning true afterwards makes Run repeat the change on whichever store is now
    // active.
    KeepInMemory(fmt::format("{} failed: {}", what, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)), refused);
    return true;
  }
  Log::Errorf("PreferenceStore: {} failed ({})", what, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  return false;
}

template <class Bind, class Read>
bool PreferenceStore::Run(Stmt which, std::string_view what, Bind&& bind, Read&& read) {
  // Two attempts: the second runs after HandleError has swapped the store. A true result says the
  // statement ran, not that it found a row.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Fetched inside the loop because the swap finalizes the earlier statement.
    sqlite3_stmt* s = stmts_[which];
    if (!s) return false;
    bind(s);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) read(s);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
      // Reads are left out, as they change nothing worth writing. This has to come last: a
      // successful write-back finalizes s.
      if (pending_ && which != kSelect && which != kHas) TryWriteBack();
      return true;
    }
    // Reset reports the failed step's error again, and the extended code then gives the detail
    // HandleError needs.
    rc = sqlite3_reset(s) != SQLITE_OK ? sqlite3_extended_errcode(db_) : rc;
    sqlite3_clear_bindings(s);
    if (!HandleError(rc, what)) return false;
  }
  return false;
}

template <class Bind>
void PreferenceStore::Write(std::string_view what, Bind&& bind) {
  // Passed as an lvalue, because a retry calls bind a second time.
  Run(kUpsert, what, bind, [](sqlite3_stmt*) {});
}

// ---- values ----

bool PreferenceStore::StoredKindIs(sqlite3_stmt* row, Kind kind, std::string_view key) {
  const int type = sqlite3_column_type(row, 0);
  const int64_t stored = sqlite3_column_int64(row, 0);
  // Kinds run from 0 to 2. A stored 7 or a text here earns a warning, while a valid but different
  // kind, such as 2 read by GetInt, is refused without one.
  if (type != SQLITE_INTEGER || stored < static_cast<int>(Kind::Int) || stored > static_cast<int>(Kind::String)) {
    WarnOnce(key, fmt::format("has a value type the store does not know ({}); read as the default",
                              type == SQLITE_INTEGER ? std::to_string(stored) : ValueKind(row, 0)));
    return false;
  }
  // A key read as another type than it was set with gives the default, quietly.
  return stored == static_cast<int>(kind);
}

void PreferenceStore::WarnOnce(std::string_view key, std::string_view what) {
  std::string line = fmt::format("PreferenceStore: saved \"{}\" {}", key, what);
  // The whole line is the set's key, so a repeat stays quiet but a different message about the
  // same preference is still logged.
  if (warned_.insert(line).second) Log::Warning(line);
}


int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  int out = defaultValue;
  Run(kSelect, "GetInt", [&](sqlite3_stmt* s) { BindText(s, 1, key); },
      [&](sqlite3_stmt* s) {
        if (!StoredKindIs(s, Kind::Int, key)) return;
        if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
          WarnOnce(key, fmt::format("holds {} where an integer belongs; read as the default {}", ValueKind(s, 1),
                                    defaultValue));
          return;
        }
        const int64_t v = sqlite3_column_int64(s, 1);
        // Clamps instead of falling back to the default: 3000000000 is read as 2147483647, with a
        // warning.
        out = static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        if (out != v) WarnOnce(key, fmt::format("{} is outside 32 bits; read as {}", v, out));
      });
  return out;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Write("SetInt", [&](sqlite3_stmt* s) {
    BindText(s, 1, key);
    // The enum's number is stored in the file, so existing values of Kind must not be renumbered.
    sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int));
    sqlite3_bind_int64(s, 3, value);
  });
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  float out = defaultValue;
  Run(kSelect, "GetFloat", [&](sqlite3_stmt* s) { BindText(s, 1, key); },
      [&](sqlite3_stmt* s) {
        if (!StoredKindIs(s, Kind::Float, key)) return;
        const int type = sqlite3_column_type(s, 1);
        // An integer is let through and converted, so a stored 3 reads as 3.0.
        if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
          WarnOnce(key, fmt::format("holds {} where a number belongs; read as the default {}", ValueKind(s, 1),
                                    defaultValue));
          return;
        }
        // SQLite keeps NaN as NULL.
        out = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                  : static_cast<float>(sqlite3_column_double(s, 1));
      });
  return out;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Write("SetFloat", [&](sqlite3_stmt* s) {
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float));
    // A float fits a double exactly, so the value reads back unchanged.
    sqlite3_bind_double(s, 3, static_cast<double>(value));
  });
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  std::string out(defaultValue);
  Run(kSelect, "GetString", [&](sqlite3_stmt* s) { BindText(s, 1, key); },
      [&](sqlite3_stmt* s) {
        // The value's own type is not tested: an integer 5 under this kind reads as "5", and NULL
        // as an empty text.
        if (StoredKindIs(s, Kind::String, key)) out = ColumnText(s, 1);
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
  // A failed call also leaves this false.
  bool found = false;
  Run(kHas, "HasKey", [&](sqlite3_stmt* s) { BindText(s, 1, key); }, [&](sqlite3_stmt*) { found = true; });
  return found;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  // Deleting a key that does not exist still counts as success.
  Run(kDelete, "DeleteKey", [&](sqlite3_stmt* s) { BindText(s, 1, key); }, [](sqlite3_stmt*) {});
}

void PreferenceStore::DeleteAll() {
  Run(kDeleteAll, "DeleteAll", [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {});
}

void PreferenceStore::Save() {
  // Comes first, because success clears pending_ and lets the checkpoint below run on the file in
  // the same call.
  if (pending_) TryWriteBack();
  if (db_ && !inMemory() && !pending_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// Needs lo <= hi, as std::clamp does. With 0..10, a saved 12 gives 10 and a warning, repeated on
// each call because WarnOnce is not used.
int ClampSaved(std::string_view key, int value, int lo, int hi) {
  int clamped = std::clamp(value, lo, hi);
  if (clamped != value)
    Log::Warningf("PreferenceStore: saved \"{}\" {} is outside {}..{}; read as {}", key, value, lo, hi, clamped);
  return clamped;
}

// ---- one game per data folder ----

DataFolderLock::~DataFolderLock() {
  // Closing the descriptor gives up the lock; the lock file itself stays in the folder.
  if (fd_ >= 0) ::close(fd_);
}

// Holds an flock on a file in the folder for as long as fd_ is open. The kernel drops it when the
// process ends, even if killed, so a leftover lock file blocks nobody.
DataFolderLock::Result DataFolderLock::Acquire(const std::string& dataDir, std::string& reason) {
  std::error_code ec;
  // ec is not looked at, since a folder that could not be made shows up as a failed open below.
  fs::create_directories(dataDir, ec);
  std::string file = (fs::path(dataDir) / kFileName).string();
  // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, and with it the
  // lock.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = fmt::format("cannot open \"{}\" ({})", file, std::strerror(errno));
    return Result::Unavailable;
  }
  // LOCK_NB returns at once instead of waiting for the other holder.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved because close may overwrite errno.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      reason = fmt::format("another copy of the game is running on the data folder \"{}\"", dataDir);
      return Result::HeldByAnother;
    }
    reason = fmt::format("cannot lock \"{}\" ({})", file, std::strerror(err));
    return Result::Unavailable;
  }
  // The earlier lock is given up only after the new one is held, so a failed Acquire leaves it in
  // place. Acquiring the same folder twice gives HeldByAnother, because flock treats the two opens
  // as separate holders.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Result::Held;
}

}  // namespace engine
