// The store under faults: only a file that is no database (or fails its
// check) is moved aside; a store that cannot be written keeps what it read
// and catches the file up once it can; a second copy finds the folder locked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

int Errors(const LogCapture& log) {
  int n = 0;
  for (const LogLine& l : log.lines()) n += l.level == LogLevel::Error;
  return n;
}

std::string Dump(const LogCapture& log) {
  std::string out;
  for (const LogLine& l : log.lines()) out += l.text + "\n";
  return out;
}

// ---- a file system that can fail on demand, below SQLite ----

struct Faults {
  bool failWrites = false;     // every write and truncate: the disk is full
  bool failOpenForWrite = false;  // opening the database for writing: an I/O error
};
Faults g_faults;
sqlite3_vfs* g_real = nullptr;

struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
FaultFile* F(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }
const sqlite3_io_methods* M(sqlite3_file* f) { return F(f)->real()->pMethods; }

int Close(sqlite3_file* f) { return M(f)->xClose(F(f)->real()); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return M(f)->xRead(F(f)->real(), p, n, o); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  return g_faults.failWrites ? SQLITE_FULL : M(f)->xWrite(F(f)->real(), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 n) {
  return g_faults.failWrites ? SQLITE_FULL : M(f)->xTruncate(F(f)->real(), n);
}
int Sync(sqlite3_file* f, int flags) { return M(f)->xSync(F(f)->real(), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* n) { return M(f)->xFileSize(F(f)->real(), n); }
int Lock(sqlite3_file* f, int l) { return M(f)->xLock(F(f)->real(), l); }
int Unlock(sqlite3_file* f, int l) { return M(f)->xUnlock(F(f)->real(), l); }
int CheckLock(sqlite3_file* f, int* out) { return M(f)->xCheckReservedLock(F(f)->real(), out); }
int Control(sqlite3_file* f, int op, void* arg) { return M(f)->xFileControl(F(f)->real(), op, arg); }
int Sector(sqlite3_file* f) { return M(f)->xSectorSize(F(f)->real()); }
int Device(sqlite3_file* f) { return M(f)->xDeviceCharacteristics(F(f)->real()); }
int ShmMap(sqlite3_file* f, int i, int sz, int ext, void volatile** p) {
  return M(f)->xShmMap(F(f)->real(), i, sz, ext, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int flags) { return M(f)->xShmLock(F(f)->real(), o, n, flags); }
void ShmBarrier(sqlite3_file* f) { M(f)->xShmBarrier(F(f)->real()); }
int ShmUnmap(sqlite3_file* f, int del) { return M(f)->xShmUnmap(F(f)->real(), del); }

const sqlite3_io_methods kMethods = {2,       Close,   Read,   Write,  Truncate, Sync,       FileSize,
                                     Lock,    Unlock,  CheckLock, Control, Sector,   Device,     ShmMap,
                                     ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  F(f)->base.pMethods = nullptr;
  if (g_faults.failOpenForWrite && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
    return SQLITE_IOERR;
  int rc = g_real->xOpen(g_real, name, F(f)->real(), flags, outFlags);
  if (F(f)->real()->pMethods) F(f)->base.pMethods = &kMethods;
  return rc;
}

sqlite3_vfs g_vfs;

class FaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "prefs_faults_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = "fault";
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
    g_vfs.xOpen = Open;
    g_vfs.pNext = nullptr;
    sqlite3_vfs_register(&g_vfs, 1);
    g_faults = {};
  }
  void TearDown() override {
    sqlite3_vfs_unregister(&g_vfs);
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  std::string Db() const { return dir + "/" + PreferenceStore::kFileName; }
  int Aside() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".corrupt-") != std::string::npos;
    return n;
  }
  void SaveProgress() {
    PreferenceStore store(dir);
    store.SetInt("LevelInfo", 7);
    store.SetString("PROVINCE_USER", "浙江");
  }

  std::string dir;
};

// A disk that fills up: the values read stay, a win is kept in memory, and
// the file gets all of it once there is room again.
TEST_F(FaultsTest, AFullDiskKeepsWhatWasReadAndWritesItBackLater) {
  SaveProgress();
  LogCapture log;
  {
    PreferenceStore store(dir);
    g_faults.failWrites = true;
    store.SetInt("LevelInfo", 8);
    EXPECT_EQ(store.GetInt("LevelInfo", 1), 8);
    EXPECT_EQ(store.GetString("PROVINCE_USER"), "浙江");
    EXPECT_TRUE(store.writePending());
    EXPECT_EQ(store.path(), Db());
    EXPECT_EQ(log.Count("cannot write \"" + Db() + "\""), 1) << Dump(log);
    store.SetInt("BOSS_LEVEL", 5);  // still full: no second error line
    EXPECT_EQ(Errors(log), 1) << Dump(log);

    g_faults.failWrites = false;
    store.SetInt("GASHAPON_COIN", 3);
    EXPECT_FALSE(store.writePending());
    EXPECT_EQ(log.Count("can be written again"), 1);
  }
  EXPECT_EQ(Aside(), 0);
  PreferenceStore reopened(dir);
  EXPECT_EQ(reopened.GetInt("LevelInfo", 1), 8);
  EXPECT_EQ(reopened.GetInt("BOSS_LEVEL", 0), 5);
  EXPECT_EQ(reopened.GetInt("GASHAPON_COIN", 0), 3);
  EXPECT_EQ(reopened.GetString("PROVINCE_USER"), "浙江");
}

TEST_F(FaultsTest, AnIoErrorAtOpenIsNoCorruption) {
  SaveProgress();
  LogCapture log;
  {
    g_faults.failOpenForWrite = true;
    PreferenceStore store(dir);
    EXPECT_EQ(store.GetInt("LevelInfo", 1), 7);
    EXPECT_TRUE(store.writePending());
    EXPECT_EQ(log.Count("cannot write \"" + Db() + "\""), 1) << Dump(log);
    EXPECT_EQ(log.Count("corrupt"), 0);
    store.SetInt("LevelInfo", 8);
    EXPECT_EQ(store.GetInt("LevelInfo", 1), 8);
  }
  EXPECT_EQ(Aside(), 0);
  g_faults = {};
  EXPECT_EQ(PreferenceStore(dir).GetInt("LevelInfo", 1), 7);  // the file was never written over
}

// A truncated or garbage file is the only kind moved aside.
TEST_F(FaultsTest, OnlyABrokenFileIsMovedAside) {
  SaveProgress();
  std::string good;
  {
    std::ifstream in(Db(), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(good.size(), 4096u);
  for (std::string bytes : {good.substr(0, 4096 + 100), std::string("garbage, not a store\n")}) {
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    std::ofstream(Db(), std::ios::binary) << bytes;
    LogCapture log;
    PreferenceStore store(dir);
    EXPECT_EQ(Aside(), 1);
    EXPECT_EQ(log.Count("is corrupt"), 1) << Dump(log);
    EXPECT_FALSE(store.inMemory());
  }
}

// ---- real permissions: a child process that is not root, so they hold ----

// Runs body in a child process without root's right to write anywhere; its
// text comes back.
std::string InChild(const std::function<std::string()>& body, bool plainUser) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (plainUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::string out = body();
    if (write(fds[1], out.data(), out.size()) < 0) _exit(4);
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed " + std::to_string(status);
}
std::string AsPlainUser(const std::function<std::string()>& body) { return InChild(body, true); }

std::string Report(PreferenceStore& store, LogCapture& log) {
  store.SetInt("LevelInfo", 8);  // a win that cannot reach the file
  return "level " + std::to_string(store.GetInt("LevelInfo", 1)) + ", province " + store.GetString("PROVINCE_USER") +
         (store.inMemory() ? ", memory" : ", file") + ", errors " + std::to_string(Errors(log)) +
         ", corrupt " + std::to_string(log.Count("corrupt"));
}

TEST_F(FaultsTest, AReadOnlyFileOrFolderKeepsTheSave) {
  struct Case {
    const char* name;
    bool fileWritable;
    bool folderWritable;
  };
  for (Case c : {Case{"read-only file in a writable folder", false, true}, Case{"read-only folder", true, false}}) {
    SCOPED_TRACE(c.name);
    fs::permissions(dir, fs::perms::all, fs::perm_options::replace);
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    SaveProgress();
    // The plain user owns the file when it may write it, never the folder.
    ASSERT_EQ(chown(Db().c_str(), c.fileWritable ? 65534 : 0, c.fileWritable ? 65534 : 0), 0);
    chmod(Db().c_str(), c.fileWritable ? 0644 : 0444);
    fs::permissions(dir, c.folderWritable ? fs::perms::all : (fs::perms::owner_all | fs::perms::group_read |
                                                              fs::perms::group_exec | fs::perms::others_read |
                                                              fs::perms::others_exec),
                    fs::perm_options::replace);
    std::string got = AsPlainUser([&] {
      LogCapture log;
      PreferenceStore store(dir);
      return Report(store, log);
    });
    EXPECT_EQ(got, "level 8, province 浙江, file, errors 1, corrupt 0");
    fs::permissions(dir, fs::perms::all, fs::perm_options::replace);
    chmod(Db().c_str(), 0644);
    EXPECT_EQ(Aside(), 0);
    EXPECT_EQ(PreferenceStore(dir).GetInt("LevelInfo", 1), 7);
  }
}

// A header that asks for a newer writer (its write-version byte past 2): the
// file reads but refuses every write although it and its folder are
// writable. It is read, set aside, and a new store goes on with its values;
// a file that is really read-only keeps today's way.
TEST_F(FaultsTest, AFileThatRefusesWritesOfItsOwnIsReplacedByANewStoreWithItsValues) {
  struct Case {
    const char* name;
    unsigned char writeVersion;
    bool readOnlyFile;  // and opened by a plain user, so it holds
  };
  for (Case c : {Case{"write version 3", 3, false}, Case{"write version 255", 255, false},
                 Case{"write version 3, read-only file", 3, true}}) {
    SCOPED_TRACE(c.name);
    fs::permissions(dir, fs::perms::all, fs::perm_options::replace);
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    SaveProgress();
    {
      std::fstream f(Db(), std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(18);
      f.put(static_cast<char>(c.writeVersion));
    }
    if (c.readOnlyFile) {
      ASSERT_EQ(chown(Db().c_str(), 0, 0), 0);
      chmod(Db().c_str(), 0444);
      std::string got = AsPlainUser([&] {
        LogCapture log;
        PreferenceStore store(dir);
        return Report(store, log);
      });
      EXPECT_EQ(got, "level 8, province 浙江, file, errors 1, corrupt 0");
      EXPECT_EQ(Aside(), 0);
      chmod(Db().c_str(), 0644);
      continue;
    }
    LogCapture log;
    {
      PreferenceStore store(dir);
      EXPECT_EQ(store.GetInt("LevelInfo", 1), 7);
      store.SetInt("LevelInfo", 8);
      EXPECT_FALSE(store.writePending());
      EXPECT_FALSE(store.inMemory());
      store.SetInt("BOSS_LEVEL", 5);
    }
    EXPECT_EQ(Errors(log), 1) << Dump(log);
    EXPECT_EQ(log.Count("refuses writes although it and its folder are writable (SetInt failed: attempt to write a "
                        "readonly database); moved it to"),
              1)
        << Dump(log);
    PreferenceStore reopened(dir);
    EXPECT_EQ(reopened.GetInt("LevelInfo", 1), 8);
    EXPECT_EQ(reopened.GetInt("BOSS_LEVEL", 0), 5);
    EXPECT_EQ(reopened.GetString("PROVINCE_USER"), "浙江");
    reopened.SetInt("GASHAPON_COIN", 2);  // the new store takes writes
    EXPECT_FALSE(reopened.writePending());
    // The file set aside (with its side files) is kept as it was.
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().string();
      if (name.find(".corrupt-") == std::string::npos || name.ends_with("-wal") || name.ends_with("-shm")) continue;
      ++aside;
      std::ifstream in(name, std::ios::binary);
      in.seekg(18);
      EXPECT_EQ(static_cast<unsigned char>(in.get()), c.writeVersion);
    }
    EXPECT_EQ(aside, 1);
  }
}

// ---- one game per data folder ----

TEST_F(FaultsTest, ASecondLockOnTheFolderIsRefusedUntilTheFirstEnds) {
  std::string why;
  {
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(dir, why), DataFolderLock::Result::Held) << why;
    // Another process: flock is per open file, so a child sees the lock as another copy would.
    std::string got = InChild([&] {
      DataFolderLock second;
      std::string reason;
      auto r = second.Acquire(dir, reason);
      return std::to_string(static_cast<int>(r)) + " " + reason;
    }, false);
    EXPECT_EQ(got, std::to_string(static_cast<int>(DataFolderLock::Result::HeldByAnother)) +
                       " another copy of the game is running on the data folder \"" + dir + "\"");
  }
  DataFolderLock again;
  EXPECT_EQ(again.Acquire(dir, why), DataFolderLock::Result::Held) << why;
}

}  // namespace
