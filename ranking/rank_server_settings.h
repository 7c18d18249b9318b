#pragma once
// Where the rank-server client sends its requests, and how long it waits: a
// view of this run's network settings (engine::WebRequests::settings(), which
// the asset, the environment and --rank-server fill), read afresh each time.
#include <string>
#include <string_view>

struct RankServerSettings {
  // The rank requests live below this path of the rank server.
  static constexpr const char* kPath = "tarnwick2";

  // The rank server's base address as set, e.g. "https://rank.example.net:8443".
  std::string rankServer;
  float requestTimeoutSeconds = 10;

  // The settings of this run; defaults when there is no World.
  static RankServerSettings Current();

  // Whether rankServer names a host to send to (engine::IsServerSet): the
  // shipped placeholder on the reserved ".invalid" domain counts as none.
  bool HasHost() const;
  bool IsHttps() const;
  // rankServer + "/tarnwick2/" + request ("/tarnwick2" only once when rankServer ends in it).
  std::string Url(std::string_view request) const;
};
