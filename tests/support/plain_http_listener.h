#pragma once
// A plain-HTTP listener on 127.0.0.1 that only counts what reaches it: the
// tests that check nothing goes out in clear text point every server at it.
//
//   test_support::PlainHttpListener plain;
//   settings.backend = plain.base();          // "http://127.0.0.1:PORT/"
//   ... send, step frames ...
//   EXPECT_EQ(plain.connections(), 0);
#include <atomic>
#include <string>
#include <thread>

namespace test_support {

class PlainHttpListener {
 public:
  PlainHttpListener();
  ~PlainHttpListener();
  PlainHttpListener(const PlainHttpListener&) = delete;
  PlainHttpListener& operator=(const PlainHttpListener&) = delete;

  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Connections accepted so far (each is closed at once, unanswered).
  int connections() const { return connections_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

}  // namespace test_support
