#include "ranking/rank_server_settings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/net/web.h"

namespace {

// The host of an address ("scheme://user@host:port/path"), lower case, without a final dot.
std::string HostOf(std::string_view url) {
  size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[') {
    rest = rest.substr(1, rest.find(']') == std::string_view::npos ? rest.size() : rest.find(']') - 1);
  } else {
    rest = rest.substr(0, rest.find(':'));
  }
  std::string host(rest);
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  while (!host.empty() && host.back() == '.') host.pop_back();
  return host;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

RankServerSettings RankServerSettings::Current() {
  RankServerSettings out;
  if (engine::World* world = engine::World::TryGet()) {
    const engine::NetworkSettings& s = world->GetService<engine::WebRequests>().settings();
    out.rankServer = s.rankServer;
    out.requestTimeoutSeconds = s.timeoutSeconds;
  }
  return out;
}

bool RankServerSettings::IsHttps() const { return rankServer.rfind("https://", 0) == 0; }

bool RankServerSettings::HasHost() const {
  std::string host = HostOf(rankServer);
  return !host.empty() && host != "invalid" && !EndsWith(host, ".invalid");
}

std::string RankServerSettings::Url(std::string_view request) const {
  // A base that already ends in the rank path is taken as it is.
  std::string_view base = rankServer;
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  const std::string tail = std::string("/") + kPath;
  if (EndsWith(base, tail)) return engine::JoinUrl(base, request);
  return engine::JoinUrl(engine::JoinUrl(base, kPath), request);
}
