#pragma once
// The preference store: a flat, persistent table of keys holding an integer,
// a float or a text. It is an SQLite database in the per-user data folder
// (EngineConfig::dataDir, else $XDG_DATA_HOME/colourbus, else
// ~/.local/share/colourbus). Every Set commits at once, so a value survives
// the process being killed without Save.
//
// A key keeps the type it was last set with: reading it as another type gives
// the default (an int key read with GetString gives the string default).
// Setting it with another type replaces value and type.
//
// Trouble never stops the game: a corrupt database is moved aside (renamed
// with a ".corrupt-<timestamp>" suffix) and a fresh one starts; a data folder
// that cannot be used, or a file another process keeps locked, gives an
// in-memory store for the run. Each is one error line in the log.
//
// Main thread only, like the rest of the frame.
#include <string>
#include <string_view>

#include "engine/engine.h"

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

 private:
  enum class Kind { Int = 0, Float = 1, String = 2 };
  enum Stmt { kSelect, kUpsert, kHas, kDelete, kDeleteAll, kStmtCount };

  void Open(const std::string& dataDir);
  // Opens and checks the file; on failure returns false with a reason, and
  // busy is set when another process holds it locked (not a broken file).
  bool OpenFile(const std::string& file, std::string& reason, bool* busy = nullptr);
  bool Prepare(std::string& reason);
  void OpenInMemory();
  void Close();
  // Moves a broken file aside and starts a fresh store in its place.
  void Recover(const std::string& reason);
  // Looks at a failed step: a corrupt file is recovered and true returned (retry).
  bool HandleError(int rc, std::string_view what);
  // Runs the statement bound by bind(); retried once after a recovery.
  template <class Bind, class Read>
  bool Run(Stmt s, std::string_view what, Bind&& bind, Read&& read);
  template <class Bind>
  void Write(std::string_view what, Bind&& bind);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmts_[kStmtCount] = {};
};

}  // namespace engine
