/*
 * Copies the rank server's address and time-out from the network settings and builds request
 * addresses from them.
 */
#include "ranking/rank_server_settings.h"

#include "engine/core/engine.h"
#include "engine/net/web.h"

namespace {

// The size test must come first: without it the unsigned subtraction would wrap for a text shorter
// than the ending.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// Without a running world the struct's own defaults are returned.
RankServerSettings RankServerSettings::Current() {
  RankServerSettings out;
  if (engine::World* world = engine::World::TryGet()) {
    const engine::NetworkSettings& s = world->GetService<engine::WebRequests>().settings();
    out.rankServer = s.rankServer;
    out.requestTimeoutSeconds = s.timeoutSeconds;
  }
  return out;
}

// Searching backwards from position 0 can match only at the very start; the match is
// case-sensitive.
bool RankServerSettings::IsHttps() const { return rankServer.rfind("https://", 0) == 0; }

bool RankServerSettings::HasHost() const { return engine::IsServerSet(rankServer); }

std::string RankServerSettings::Url(std::string_view request) const {
  // A base that already ends in the rank path is taken as it is.
  std::string_view base = rankServer;
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  // The tail starts with a slash, so only a whole last path segment counts as the rank path.
  // Trailing slashes had to go first, or a base ending in one would miss this test and get the
  // path twice.
  const std::string tail = std::string("/") + kPath;
  if (EndsWith(base, tail)) return engine::JoinUrl(base, request);
  return engine::JoinUrl(engine::JoinUrl(base, kPath), request);
}
