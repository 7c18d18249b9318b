/*
 * Runs a Python HTTPS server as a child process for tests and exchanges data with it through files
 * in a temporary folder. The constructor gets the certificates, writes the reply rules, starts the
 * child and polls for the port it writes; a failed step leaves its message in error_. After that,
 * each change to the replies rewrites the rules file, and reading the requests parses the log file
 * again. The certificates come from the openssl tool and are shared by the servers of one process.
 */
#include "support/https_test_server.h"
#include "engine/core/engine.h"

#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

namespace test_support {
namespace fs = std::filesystem;

namespace {

// mkdtemp replaces the six X characters in place, so pattern ends up holding the real path. An
// empty result means failure.
std::string MakeTempDir(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The CA, another CA, and three server certificates, made once.
struct Pki {
  std::string dir;
  bool ok = false;

  Pki() {
    dir = MakeTempDir("colourbus-pki-");
    if (dir.empty()) return;
    // The unnamed stream closes at the end of the statement, so the file is complete before
    // openssl reads it.
    std::ofstream(dir + "/ok.ext") << "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                                      "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
    // Signed by the trusted CA too, but for another host: a client connecting to loopback finds
    // only the name wrong.
    std::ofstream(dir + "/wrong.ext") << "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                                         "subjectAltName=DNS:wrong.colourbus.invalid\n";
    const std::string d = "'" + dir + "'";
    auto ca = [&](const std::string& name) {
      return Run("cd " + d + " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                 " -subj '/CN=" + name + " test CA' -addext basicConstraints=critical,CA:TRUE"
                 " -addext keyUsage=critical,keyCertSign,cRLSign -keyout " + name + ".key -out " + name + ".pem");
    };
    // Makes a key and a request, then has the named CA sign it: leaf("stranger", "other", "ok")
    // signs with other.key and ok.ext and writes stranger.pem.
    auto leaf = [&](const std::string& name, const std::string& caName, const std::string& ext) {
      return Run("cd " + d + " && openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
                 " -subj /CN=colourbus-test -keyout " + name + ".key -out " + name + ".csr"
                 " && openssl x509 -req -in " + name + ".csr -CA " + caName + ".pem -CAkey " + caName + ".key"
                 " -CAcreateserial -days 2 -extfile " + ext + ".ext -out " + name + ".pem");
    };
    // The CAs come first because leaf reads their key and certificate files; the first failure
    // skips the rest.
    ok = ca("trusted") && ca("other") && leaf("server", "trusted", "ok") && leaf("stranger", "other", "ok") &&
         leaf("wronghost", "trusted", "wrong");
  }
  ~Pki() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

// Built on the first call and removed at process exit. A failure is kept as well, so later servers
// report it without trying again.
Pki& SharedPki() {
  static Pki pki;
  return pki;
}

std::string ScriptPath() {
  return (fs::path(engine::DefaultAssetsDir()).parent_path() / "tests" / "support" / "https_test_server.py").string();
}

}  // namespace

std::string HttpsTestServer::CaFile() { return SharedPki().dir + "/trusted.pem"; }

HttpsTestServer::HttpsTestServer(ServerCert cert) {
  // A proxy named in the environment must not carry loopback traffic away.
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  Pki& pki = SharedPki();
  if (!pki.ok) {
    error_ = "the openssl tool could not make the test certificates";
    return;
  }
  dir_ = MakeTempDir("colourbus-https-");
  if (dir_.empty()) {
    error_ = "no temporary folder";
    return;
  }
  // The rules file exists before the child is given its path.
  WriteRules();
  const char* name = cert == ServerCert::Trusted ? "server" : cert == ServerCert::OtherCa ? "stranger" : "wronghost";
  std::vector<std::string> args = {"python3",     ScriptPath(),
                                   "--cert",      pki.dir + "/" + name + ".pem",
                                   "--key",       pki.dir + "/" + name + ".key",
                                   "--port-file", dir_ + "/port",
                                   "--rules",     dir_ + "/rules.json",
                                   "--log",       dir_ + "/requests.jsonl"};
  std::vector<char*> argv;
  // These pointers refer into the strings of args, which must stay unchanged until the spawn
  // returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = -1;
    error_ = "python3 could not be started";
    return;
  }
  // Bounded wait for the server to listen (it writes its port then).
  for (int i = 0; i < 500 && port_ == 0; ++i) {
    std::ifstream in(dir_ + "/port");
    // A missing or still empty file fails to read and counts as port 0, so the loop tries again:
    // 500 tries 10 ms apart, about 5 seconds.
    if (!(in >> port_)) port_ = 0;
    if (port_ == 0) {
      int status = 0;
      // WNOHANG gives 0 while the child runs. Its pid comes back once it has exited and been
      // reaped, so pid_ is cleared to keep the destructor from signalling a reused number.
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (port_ == 0) error_ = "the test server did not start";
}

HttpsTestServer::~HttpsTestServer() {
  // The check matters: kill with -1 would signal every process this user may reach.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Waits for the child to end before its folder is removed.
    waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  if (!dir_.empty()) fs::remove_all(dir_, ec);
}

void HttpsTestServer::Reply(ServedReply reply) {
  rules_.push_back(std::move(reply));
  WriteRules();
}

void HttpsTestServer::ClearReplies() {
  rules_.clear();
  WriteRules();
}

void HttpsTestServer::WriteRules() {
  nlohmann::json all = nlohmann::json::array();
  for (auto& r : rules_) {
    nlohmann::json j = {{"path", r.path}, {"body", r.body}, {"mode", r.mode}, {"times", r.times}};
    // A zero status or size, or an empty location or body64, leaves its key out of the rule.
    if (r.status) j["status"] = r.status;
    if (!r.location.empty()) j["location"] = r.location;
    if (r.size) j["size"] = r.size;
    if (!r.body64.empty()) j["body64"] = r.body64;
    nlohmann::json headers = nlohmann::json::object();
    for (auto& [k, v] : r.headers) headers[k] = v;
    j["headers"] = headers;
    all.push_back(j);
  }
  // Written whole, then renamed: the server never reads half a file.
  std::string tmp = dir_ + "/rules.json.tmp";
  std::ofstream(tmp) << all.dump();
  std::error_code ec;
  fs::rename(tmp, dir_ + "/rules.json", ec);
}

// Reads the log from its start, so each call returns all requests logged so far, or none if the
// file does not exist.
std::vector<LoggedRequest> HttpsTestServer::Requests() const {
  std::vector<LoggedRequest> out;
  std::ifstream in(dir_ + "/requests.jsonl");
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions off, a bad line parses to a discarded value, which is not an object.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) continue;  // a line being written
    LoggedRequest r;
    r.method = j.value("method", "");
    r.target = j.value("target", "");
    r.body = j.value("body", "");
    if (auto h = j.find("headers"); h != j.end() && h->is_object())
      for (auto& [k, v] : h->items())
        if (v.is_string()) r.headers[k] = v.get<std::string>();
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace test_support
