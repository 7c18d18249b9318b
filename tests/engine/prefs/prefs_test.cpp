/*
 * Runs PreferenceStore on real SQLite files in a temporary folder and checks what it returns, what
 * reaches the disk and what it logs. Several tests let a store close at the end of a block, then
 * open a second one on the same folder to read back what was written. Opening has three outcomes
 * here: the file is used, a corrupt file is moved aside and a fresh one started, or values live in
 * memory because the file is locked or the folder unusable. LogCapture has to exist before the
 * store it watches, since opening already logs.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the template must be a writable string, and dir may
    // be taken from it only after the call.
    std::string tmpl = (fs::temp_directory_path() / "prefs_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string DbPath() const { return (fs::path(dir) / PreferenceStore::kFileName).string(); }
  std::vector<std::string> Aside() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path().string());
    return out;
  }

  std::string dir;
};

TEST_F(PrefsTest, FreshStoreGivesDefaultsAndWritesNone) {
  PreferenceStore store(dir);
  EXPECT_EQ(store.GetInt("LevelInfo", 1), 1);
  EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("NICK_NAME", "用户001"), "用户001");
  EXPECT_EQ(store.GetString("UUID_USER"), "");
  // The reads above passed defaults; a store that wrote a default back on a miss would now have
  // the key.
  EXPECT_FALSE(store.HasKey("LevelInfo"));
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_FALSE(store.HasKey("NICK_NAME"));
  EXPECT_EQ(store.path(), DbPath());
  EXPECT_FALSE(store.inMemory());
}

TEST_F(PrefsTest, EachTypeSetsGetsAndDeletes) {
  PreferenceStore store(dir);
  store.SetInt("LevelInfo", 12);
  store.SetFloat("volume", 0.25f);
  store.SetString("NICK_NAME", "小明");
  EXPECT_EQ(store.GetInt("LevelInfo", 1), 12);
  EXPECT_EQ(store.GetFloat("volume", 1.0f), 0.25f);
  EXPECT_EQ(store.GetString("NICK_NAME", "x"), "小明");
  for (const char* k : {"LevelInfo", "volume", "NICK_NAME"}) EXPECT_TRUE(store.HasKey(k)) << k;

  store.SetInt("LevelInfo", 13);  // overwrite
  EXPECT_EQ(store.GetInt("LevelInfo", 1), 13);

  store.DeleteKey("volume");
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_EQ(store.GetFloat("volume", 1.0f), 1.0f);
  EXPECT_TRUE(store.HasKey("LevelInfo"));
  store.DeleteKey("never-set");  // harmless

  store.DeleteAll();
  EXPECT_EQ(store.GetInt("LevelInfo", 1), 1);
  EXPECT_EQ(store.GetString("NICK_NAME", "用户001"), "用户001");
  EXPECT_FALSE(store.HasKey("LevelInfo"));
  EXPECT_FALSE(store.HasKey("NICK_NAME"));
}

TEST_F(PrefsTest, ExtremeValuesRoundTrip) {
  PreferenceStore store(dir);
  struct IntCase { const char* key; int value; };
  for (IntCase c : {IntCase{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"neg", -1}}) {
    store.SetInt(c.key, c.value);
    EXPECT_EQ(store.GetInt(c.key, 42), c.value) << c.key;
  }
  for (float f : {1e-38f, 3.4e38f, -0.0f, 0.1f, INFINITY, -INFINITY}) {
    store.SetFloat("f", f);
    float got = store.GetFloat("f", 42.0f);
    EXPECT_EQ(got, f);
    // -0.0f equals 0.0f under ==, so only the sign bit shows whether the minus came back.
    EXPECT_EQ(std::signbit(got), std::signbit(f));
  }
  store.SetFloat("nan", NAN);
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));

  std::string withNul("a\0b", 3);
  store.SetString("nul", withNul);
  EXPECT_EQ(store.GetString("nul"), withNul);
  store.SetString("empty", "");
  EXPECT_TRUE(store.HasKey("empty"));
  // A stored empty string is a value: the default is for a missing key or one of another type.
  EXPECT_EQ(store.GetString("empty", "default"), "");
  // 200000 bytes exceed SQLite's largest page of 65536, so this value has to span several pages.
  std::string big(200000, 'x');
  store.SetString("big", big);
  EXPECT_EQ(store.GetString("big"), big);
}

// A key keeps one type: reading it as another type gives that read's default.
TEST_F(PrefsTest, ReadingAnotherTypeGivesTheDefault) {
  PreferenceStore store(dir);
  store.SetInt("k", 5);
  EXPECT_EQ(store.GetString("k", "d"), "d");
  EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
  EXPECT_TRUE(store.HasKey("k"));

  store.SetString("k", "5");  // a set with another type replaces the value and its type
  EXPECT_EQ(store.GetInt("k", 7), 7);
  EXPECT_EQ(store.GetString("k"), "5");

  store.SetFloat("k", 2.0f);
  // 2.0 is a whole number, yet the int read still gives its default 7: the stored type decides,
  // not the value.
  EXPECT_EQ(store.GetInt("k", 7), 7);
  EXPECT_EQ(store.GetString("k", "d"), "d");
  EXPECT_EQ(store.GetFloat("k"), 2.0f);
}

TEST_F(PrefsTest, KeysAndValuesWithQuotesAndSqlAreStoredLiterally) {
  // Quotes and SQL would break out of a statement built by joining strings; % and _ are the
  // wildcards of LIKE. The key with the NUL stays last because keys.back() below reads it.
  const std::vector<std::string> keys = {
      "it's",
      "\"quoted\"",
      "x'); DROP TABLE prefs; --",
      "Robert'); DELETE FROM prefs WHERE ('1'='1",
      "%",
      "_",
      "a' OR '1'='1",
      "",
      "GASHAPONDATA_城市0",
      std::string("nul\0key", 7),
  };
  {
    PreferenceStore store(dir);
    for (size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], keys[i] + "'; DROP TABLE prefs; --");
    store.SetInt("plain", 1);
    for (auto& k : keys) EXPECT_EQ(store.GetString(k), k + "'; DROP TABLE prefs; --") << k;
    // A wildcard key matches only itself.
    EXPECT_FALSE(store.HasKey("anything"));
    // Matched as a LIKE pattern, % would delete every row; _ and plain still being there shows an
    // exact comparison.
    store.DeleteKey("%");
    EXPECT_FALSE(store.HasKey("%"));
    EXPECT_TRUE(store.HasKey("_"));
    EXPECT_TRUE(store.HasKey("plain"));
    EXPECT_FALSE(store.HasKey("nul"));  // the key is all seven bytes
  }
  PreferenceStore reopened(dir);
  EXPECT_EQ(reopened.GetInt("plain", 0), 1);
  EXPECT_EQ(reopened.GetString("it's"), "it's'; DROP TABLE prefs; --");
  EXPECT_EQ(reopened.GetString(keys.back()), keys.back() + "'; DROP TABLE prefs; --");
}

// The child sets values and ends without Save (normally, or killed); the next
// process reads them.
TEST_F(PrefsTest, ValuesSurviveTheProcessEndingWithoutSave) {
  for (bool kill : {false, true}) {
    SCOPED_TRACE(kill ? "killed" : "exited");
    std::string sub = dir + (kill ? "/killed" : "/exited");
    // No store is open in this test at the fork: an SQLite connection must not be carried from
    // parent to child.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Log::SetConsole(false);
      PreferenceStore store(sub);
      store.SetInt("LevelInfo", 37);
      store.SetFloat("volume", 0.75f);
      store.SetString("CITY_CURR_NAME", "杭州");
      store.SetInt("LevelInfo", 38);
      // Neither SIGKILL nor _exit runs the destructor of store, so a value that waited for closing
      // would be lost. _exit also keeps the child from going on into the rest of the test run.
      if (kill) raise(SIGKILL);
      _exit(0);
    }
    int status = 0;
    // Waiting first makes sure the child is gone, and its file locks with it, before the parent
    // opens the same file.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (kill) {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    PreferenceStore store(sub);
    EXPECT_EQ(store.GetInt("LevelInfo", 1), 38);
    EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.75f);
    EXPECT_EQ(store.GetString("CITY_CURR_NAME"), "杭州");
  }
}

// A store that opens as SQLite but whose table pages were overwritten.
std::string BrokenDatabase(const std::string& folder) {
  {
    PreferenceStore store(folder);
    // 300 values of 40 bytes plus their keys come to over 13000 bytes, more than the 3 * 4096 =
    // 12288 that the overwriting below reaches to.
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
  }
  std::string file = folder + "/" + PreferenceStore::kFileName;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Bytes 4096 to 12287 are replaced. The first 4096, with the SQLite header, stay as they were,
  // so the start of the file still looks like a database.
  std::fill(bytes.begin() + 4096, bytes.begin() + std::min<size_t>(bytes.size(), 3 * 4096), '\xA5');
  return bytes;
}

TEST_F(PrefsTest, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string header("SQLite format 3\0", 16);
  // The last entry is built here, before the loop empties dir and removes the source folder with
  // it.
  const std::vector<Case> cases = {
      {"text", "this is not a database at all, just some garbage bytes\n"},
      {"broken pages", header + std::string(8192, '\xA5')},
      {"zeros", std::string(4096, '\0') + "x"},
      {"real database, broken table page", BrokenDatabase(dir + "/source")},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      std::ofstream out(DbPath(), std::ios::binary);
      out << c.bytes;
    }
    LogCapture log;
    {
      PreferenceStore store(dir);
      EXPECT_FALSE(store.inMemory());
      auto aside = Aside();
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(aside[0].rfind(DbPath() + ".corrupt-", 0), 0u) << aside[0];
      ASSERT_EQ(log.lines().size(), 1u);
      const LogLine& line = log.lines()[0];
      EXPECT_EQ(line.level, LogLevel::Error);
      EXPECT_EQ(line.text.rfind("PreferenceStore: the preference store \"" + DbPath() + "\" is corrupt (", 0), 0u)
          << line.text;
      EXPECT_NE(line.text.find("); moved it to \"" + aside[0] + "\" and started a fresh store"), std::string::npos)
          << line.text;
      // The broken file is kept as it was, for a look later.
      std::ifstream in(aside[0], std::ios::binary);
      std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(kept, c.bytes);

      EXPECT_EQ(store.GetInt("LevelInfo", 1), 1);
      store.SetInt("LevelInfo", 4);
      EXPECT_EQ(store.GetInt("LevelInfo", 1), 4);
    }
    // With the earlier line cleared, silence here means the fresh file opens normally and recovery
    // runs once, not at each start.
    log.Clear();
    PreferenceStore reopened(dir);
    EXPECT_EQ(reopened.GetInt("LevelInfo", 1), 4);
    EXPECT_TRUE(log.lines().empty());
  }
}

// A second copy of the game holding the file is no corruption: the file stays.
TEST_F(PrefsTest, LockedFileIsLeftAloneAndMemoryIsUsed) {
  { PreferenceStore(dir).SetInt("LevelInfo", 9); }
  // A second connection in this process plays the other program: SQLite locks connections against
  // each other within one process too.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
  // The update to 10 stays uncommitted while the store opens, so the lock is held and the
  // committed value is still 9.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 10",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    LogCapture log;
    PreferenceStore store(dir);
    EXPECT_TRUE(store.inMemory());
    EXPECT_TRUE(Aside().empty());
    EXPECT_EQ(log.Count("is locked by another process"), 1);
    EXPECT_EQ(log.Count("corrupt"), 0);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Had the locked-out store written to the file or moved it, 9 would not be read here.
  EXPECT_EQ(PreferenceStore(dir).GetInt("LevelInfo", 1), 9);
}

TEST_F(PrefsTest, UnusableFolderFallsBackToMemory) {
  // A plain file as parent makes creating the folder fail for any user, root included, which
  // denied permissions would not.
  std::string file = dir + "/plain-file";
  std::ofstream(file) << "x";
  LogCapture log;
  PreferenceStore store(file + "/sub");
  EXPECT_TRUE(store.inMemory());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text.rfind("PreferenceStore: cannot use the data folder \"" + file + "/sub\" (", 0), 0u)
      << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("preferences are kept in memory for this run"), std::string::npos);
  store.SetInt("LevelInfo", 3);
  EXPECT_EQ(store.GetInt("LevelInfo", 1), 3);
  store.Save();
}

TEST_F(PrefsTest, WorldServiceUsesTheConfiguredFolder) {
  EngineConfig config;
  config.dataDir = dir + "/nested/data";
  {
    World world(config);
    auto& store = world.GetService<PreferenceStore>();
    EXPECT_EQ(&store, &PreferenceStore::Get());
    EXPECT_EQ(store.path(), config.dataDir + "/" + PreferenceStore::kFileName);
    store.SetString("UUID_USER", "u-1");
  }
  World next(config);
  EXPECT_EQ(next.GetService<PreferenceStore>().GetString("UUID_USER"), "u-1");
}

TEST(PrefsDefaultDir, FollowsXdgThenHome) {
  // Remembers one environment variable and puts it back at the end of the test, also when an
  // expectation fails, so later tests see the old environment.
  struct Env {
    const char* name;
    // Holds a copy, as setenv may invalidate what getenv returned; nullopt means the variable was
    // unset and is to be unset again.
    std::optional<std::string> old;
    explicit Env(const char* n) : name(n) {
      if (const char* v = std::getenv(n)) old = v;
    }
    ~Env() { old ? setenv(name, old->c_str(), 1) : unsetenv(name); }
  };
  Env xdg("XDG_DATA_HOME"), home("HOME");
  struct Case {
    // nullptr unsets the variable, while "" sets it to an empty value; both must lead to the HOME
    // path.
    const char* xdg;
    const char* home;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"/data/xdg", "/home/p", "/data/xdg/colourbus"},
      {nullptr, "/home/p", "/home/p/.local/share/colourbus"},
      {"", "/home/p", "/home/p/.local/share/colourbus"},
      {"relative/dir", "/home/p", "/home/p/.local/share/colourbus"},  // XDG paths must be absolute
      {nullptr, nullptr, ""},
  };
  for (auto& c : cases) {
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(PreferenceStore::DefaultDataDir(), c.want) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
}

}  // namespace
