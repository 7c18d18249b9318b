#pragma once
// A loopback HTTPS server for tests that go over the real transport.
//
//   test_support::HttpsTestServer server;              // trusted certificate for 127.0.0.1
//   ASSERT_TRUE(server.ok()) << server.error();
//   world.GetService<engine::WebRequests>().settings().caFile = server.CaFile();
//   server.Reply({.path = "/tarnwick2/addUser", .body = "ok"});
//   server.Reply({.path = "/slow", .mode = "silent"});
//   ... send to server.url("/tarnwick2/addUser") and step frames ...
//   auto requests = server.Requests();                  // in order of arrival
//
// The CA and the certificates are made once per test executable with the
// openssl tool in a temporary folder: CaFile() is the trusted CA; with
// ServerCert::OtherCa the server shows a certificate of another CA, with
// ServerCert::WrongHost one of the trusted CA for another host name. The
// server itself is tests/support/https_test_server.py (its top comment lists
// the reply modes). Each server is its own process, ended with the object.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace test_support {

enum class ServerCert { Trusted, OtherCa, WrongHost };

// One scripted answer; the first rule whose path is a prefix of the request's path answers.
struct ServedReply {
  std::string path;
  int status = 0;     // 0: 200 (302 for a redirect)
  std::string body;
  std::string mode = "normal";  // "normal", "silent", "slow", "redirect", "big", "garbage"
  std::string location;         // redirect: where to
  long size = 0;                // big: the body's size
  int times = 0;                // 0: for every request
  std::string body64;           // a binary body (a picture) as Base64; wins over body
  std::vector<std::pair<std::string, std::string>> headers;
};

struct LoggedRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string path() const { return target.substr(0, target.find('?')); }
  std::string query() const {
    size_t q = target.find('?');
    return q == std::string::npos ? std::string() : target.substr(q + 1);
  }
};

class HttpsTestServer {
 public:
  explicit HttpsTestServer(ServerCert cert = ServerCert::Trusted);
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  bool ok() const { return port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return base() + path; }
  // The PEM of the CA that the tests trust.
  static std::string CaFile();

  void Reply(ServedReply reply);
  void ClearReplies();
  std::vector<LoggedRequest> Requests() const;

 private:
  void WriteRules();
  std::string dir_;
  std::string error_;
  std::vector<ServedReply> rules_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace test_support
