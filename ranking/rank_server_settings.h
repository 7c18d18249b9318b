#pragma once
// Where the rank-server client sends its requests, and how long it waits.
#include <string>

struct RankServerSettings {
  // The rank server's base address, e.g. "https://rank.example.net:8443/tarnwick2/";
  // empty: no rank server, the client sends nothing. Only https is used.
  std::string rankServer;
  float requestTimeoutSeconds = 10;

  // The settings of this run (set by the app at start-up, by tests directly).
  static RankServerSettings& Current() {
    static RankServerSettings settings;
    return settings;
  }
};
