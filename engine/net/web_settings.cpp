/*
 * Reads the server addresses and time-outs and answers questions about urls. Load starts from the
 * built-in defaults, lays the JSON asset over them and then the environment, so a later source
 * wins. Bad input costs a warning and never stops the load. The url helpers work on plain text
 * without a full parse, and IsServerSet builds on HostOf to tell real servers from placeholders.
 */
#include "engine/net/web_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/assets/asset_path.h"
#include "engine/core/log.h"

namespace engine {

using nlohmann::json;

namespace {

// Each reader says whether the settings name its key.
bool ReadText(const json& root, const char* key, std::string& out, std::string_view source) {
  auto it = root.find(key);
  if (it == root.end()) return false;
  // A value of the wrong type still counts as named, so FromJson does not add its "name no
  // setting" warning to this one.
  if (it->is_string()) out = it->get<std::string>();
  else Log::Warningf("{}: \"{}\" should be text; default kept", source, key);
  return true;
}

bool ReadSeconds(const json& root, const char* key, float& out, std::string_view source) {
  auto it = root.find(key);
  if (it == root.end()) return false;
  // Zero, negative numbers and numbers written as text such as "10" are turned down, and out keeps
  // its value.
  if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() > 0) out = it->get<float>();
  else Log::Warningf("{}: \"{}\" should be a positive number of seconds; default kept", source, key);
  return true;
}

void FromEnvironment(const char* variable, std::string& out) {
  // A variable that is set but empty counts as not set, so it cannot blank out an address.
  if (const char* v = std::getenv(variable); v && *v) out = v;
}

}  // namespace

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  // The length is compared first because std::equal reads as many characters of text as start has.
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

NetworkSettings NetworkSettings::FromJson(std::string_view text, std::string_view source) {
  NetworkSettings s;
  // The last argument turns exceptions off: text that does not parse gives a discarded value,
  // tested next.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Warningf("{}: the network settings are not a JSON object; the built-in defaults are used", source);
    return s;
  }
  // "|=", not "||": every reader runs, one after another, so their warnings come in this order.
  bool named = ReadText(root, "rankServer", s.rankServer, source);
  named |= ReadText(root, "backend", s.backend, source);
  named |= ReadText(root, "dataServer", s.dataServer, source);
  named |= ReadText(root, "caFile", s.caFile, source);
  named |= ReadSeconds(root, "timeoutSeconds", s.timeoutSeconds, source);
  named |= ReadSeconds(root, "connectTimeoutSeconds", s.connectTimeoutSeconds, source);
  named |= ReadSeconds(root, "lowSpeedSeconds", s.lowSpeedSeconds, source);
  if (!named) Log::Warningf("{}: the network settings name no setting; the built-in defaults are used", source);
  return s;
}

NetworkSettings NetworkSettings::Load() {
  NetworkSettings s;
  std::string text;
  if (auto file = FindAssetFile(kAssetPath, {".json"}); file && ReadFileText(*file, text))
    s = FromJson(text, kAssetPath);
  else
    Log::Warningf("{}: no network settings file could be read; the built-in defaults are used", kAssetPath);
  // Runs whether or not the file was read, so the environment can supply servers without an asset.
  s.ApplyEnvironment();
  return s;
}

void NetworkSettings::ApplyEnvironment() {
  FromEnvironment(kRankServerEnv, rankServer);
  FromEnvironment(kBackendEnv, backend);
  FromEnvironment(kDataServerEnv, dataServer);
  FromEnvironment(kCaFileEnv, caFile);
}

// Servers that share an address are all listed, so the result may hold more than one name.
std::vector<std::string_view> NetworkSettings::ServersHolding(std::string_view url) const {
  std::vector<std::string_view> out;
  const std::pair<const char*, const std::string*> servers[] = {
      {"rankServer", &rankServer}, {"backend", &backend}, {"dataServer", &dataServer}};
  for (auto& [name, base] : servers) {
    std::string_view root = *base;
    while (!root.empty() && root.back() == '/') root.remove_suffix(1);
    if (root.empty() || !StartsWithNoCase(url, root)) continue;
    if (url.size() == root.size() || url[root.size()] == '/' || url[root.size()] == '?') out.push_back(name);
  }
  return out;
}

std::string HostOf(std::string_view url) {
  size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  // An IPv6 address has colons of its own, so it is read up to its bracket: "[::1]:8443" gives
  // "::1".
  if (!rest.empty() && rest.front() == '[') {
    size_t close = rest.find(']');
    rest = rest.substr(1, close == std::string_view::npos ? rest.size() - 1 : close - 1);
  } else {
    rest = rest.substr(0, rest.find(':'));
  }
  std::string host = LowerAscii(rest);
  while (!host.empty() && host.back() == '.') host.pop_back();
  return host;
}

bool IsHttps(std::string_view url) { return StartsWithNoCase(url, "https://"); }

bool IsServerSet(std::string_view base) {
  std::string host = HostOf(base);
  const std::string_view reserved = ".invalid";
  // The dot is part of the match: "rank.invalid" is a placeholder, "notinvalid" is not. The size
  // test keeps the subtraction from wrapping round on short hosts.
  bool placeholder = host == "invalid" ||
                     (host.size() > reserved.size() && host.compare(host.size() - reserved.size(), reserved.size(), reserved) == 0);
  return !host.empty() && !placeholder;
}

std::string JoinUrl(std::string_view base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string out(base);
  out += '/';
  out += path;
  return out;
}

}  // namespace engine
