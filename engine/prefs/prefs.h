#pragma once
// The preference store: a flat, persistent table of keys holding an integer,
// a float or a text. It is an SQLite database in the per-user data folder
// (EngineConfig::dataDir, else $XDG_DATA_HOME/colourbus, else
// ~/.local/share/colourbus). Every Set commits at once, so a value survives
// the process being killed without Save.
//
// A key keeps the type it was last set with: reading it as another type gives
// the default (an int key read with GetString gives the string default).
// Setting it with another type replaces value and type. A value changed
// outside the game is read safely: a number outside 32 bits is clamped to
// the int's range (callers clamp further into the key's own range,
// ClampSaved), and text, a blob or NULL where a number belongs, or a type
// the store does not know, reads as the default; each such value is reported
// by one warning line.
//
// Trouble never stops the game, and never costs a good save. A file that is
// not a database, or fails its integrity check, is moved aside (renamed with
// a ".corrupt-<timestamp>" suffix, kept) and a fresh one starts. A file that
// reads but refuses writes of its own accord (plain "readonly" while the
// file, its side files and its folder are writable: a damaged header, say)
// is read, moved aside the same way, and replaced by a new store holding the
// values read. A file that reads but cannot be written because of the file
// system (read-only file or folder, full disk, I/O error) is copied into
// memory: the game runs on what it read, and every later change tries to
// write the whole store back to the file, so the file catches up once it
// can. A file that cannot be read at all, a data folder that cannot
// be used, or a file another process keeps locked, gives an in-memory store
// for the run and leaves the file as it is. Each is one error line.
//
// Main thread only, like the rest of the frame.
#include <set>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore : public Service {
 public:
  explicit PreferenceStore(World& w);
  // Opens the store in the given folder (created when missing).
  explicit PreferenceStore(const std::string& dataDir);
  ~PreferenceStore() override;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  static PreferenceStore& Get() { return World::Get().GetService<PreferenceStore>(); }
  // The folder used when EngineConfig::dataDir is empty; empty when no home is known.
  static std::string DefaultDataDir();
  static constexpr const char* kFileName = "preferences.db";

  int GetInt(std::string_view key, int defaultValue = 0);
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every Set is already on disk; this only folds the write-ahead log back
  // into the database file.
  void Save();

  // The database file; empty for an in-memory store.
  const std::string& path() const { return path_; }
  bool inMemory() const { return path_.empty(); }
  // True while the values live in memory, waiting for the file to be writable.
  bool writePending() const { return pending_; }

 private:
  enum class Kind { Int = 0, Float = 1, String = 2 };
  enum Stmt { kSelect, kUpsert, kHas, kDelete, kDeleteAll, kStmtCount };

  // Refused: the file opens but refuses writes although its file system takes them.
  enum class OpenResult { Ok, Busy, Corrupt, Unwritable, Refused };

  void Open(const std::string& dataDir);
  // Opens and checks the file; on failure says why, with a reason.
  OpenResult OpenFile(const std::string& file, std::string& reason);
  bool Prepare(std::string& reason);
  void OpenInMemory();
  void Close();
  // Reads the file read-only into a fresh in-memory store; false when it
  // cannot be read (corrupt is then set for a file that is no database).
  bool LoadIntoMemory(std::string& reason, bool& corrupt);
  // The file could not take a write: go on in memory with what it holds
  // (refusedByTheFile: then replace the file by a new store holding it).
  void KeepInMemory(const std::string& reason, bool refusedByTheFile = false);
  // With the values read in memory: moves the refusing file aside and writes
  // them to a new store in its place.
  void ReplaceRefusingFile(const std::string& reason);
  // Writes the in-memory store back to the file and goes back to it (false:
  // still in memory). TryWriteBack says so when it worked.
  bool WriteBack();
  void TryWriteBack();
  // Renames the file (and its side files) to a ".corrupt-<timestamp>" name.
  bool MoveAside(std::string& aside, std::string& why);
  // Moves a broken file aside and starts a fresh store in its place.
  void Recover(const std::string& reason);
  // Looks at a failed step: a corrupt file is recovered and true returned (retry).
  bool HandleError(int rc, std::string_view what);
  // Runs the statement bound by bind(); retried once after a recovery.
  template <class Bind, class Read>
  bool Run(Stmt s, std::string_view what, Bind&& bind, Read&& read);
  template <class Bind>
  void Write(std::string_view what, Bind&& bind);
  // The selected row's type is `kind`; a type the store does not know is
  // reported (once for the key).
  bool StoredKindIs(sqlite3_stmt* row, Kind kind, std::string_view key);
  // One warning line for a tampered value, the first time it is read.
  void WarnOnce(std::string_view key, std::string_view what);

  std::string path_;
  bool pending_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmts_[kStmtCount] = {};
  std::set<std::string> warned_;  // the tampered values reported, as their lines
};

// A saved number brought into its sane range [lo, hi] as it is read: a
// tampered or damaged value must not overflow the arithmetic done on it.
// Logs one warning naming the key when it clamps.
int ClampSaved(std::string_view key, int value, int lo, int hi);
// The top of a saved count (coins, cups): room left to add to it.
inline constexpr int kMaxSavedCount = 1000000000;

// One running game per data folder: two copies on one store would each save
// what they hold over the other's progress. The lock is an exclusive flock on
// "preferences.lock" beside the store, held while this object lives; the
// system drops it when the process ends, however it ends.
class DataFolderLock {
 public:
  enum class Result { Held, HeldByAnother, Unavailable };
  static constexpr const char* kFileName = "preferences.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Unavailable (a folder or file that cannot be made) is left to the store
  // to report; the reason says what happened.
  Result Acquire(const std::string& dataDir, std::string& reason);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
