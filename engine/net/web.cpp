#include "engine/net/web.h"

#include "engine/assets/texture.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/net/web_curl.h"

namespace engine {

// ---- responses and encoding ----

WebResponse WebResponse::Reply(long status, std::string body) {
  WebResponse r;
  r.statusCode = status;
  r.body = std::move(body);
  if (status >= 400 || IsRedirect(status)) {
    r.result = WebResult::ProtocolError;
    r.error = status < 400 ? fmt::format("HTTP {} (redirects are not followed)", status) : fmt::format("HTTP {}", status);
  }
  return r;
}

bool IsRedirect(long status) { return status >= 300 && status < 400 && status != 304; }

long TimeoutMillis(float seconds, float fallback) {
  if (!(seconds > 0)) seconds = fallback;  // NaN lands here too
  if (!(seconds > 0)) seconds = 10;
  seconds = std::min(seconds, kMaxTimeoutSeconds);
  return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0));
}

std::string UrlForLog(std::string_view url) {
  url = url.substr(0, std::min(url.find('?'), url.find('#')));
  // "scheme://user:password@host/..." keeps only "scheme://host/...".
  size_t start = url.find("://");
  start = start == std::string_view::npos ? 0 : start + 3;
  size_t hostEnd = std::min(url.find('/', start), url.size());
  size_t at = url.substr(start, hostEnd - start).rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, start)) + std::string(url.substr(start + at + 1));
}

WebResponse WebResponse::ConnectionFailed(std::string error) {
  WebResponse r;
  r.result = WebResult::ConnectionError;
  r.error = std::move(error);
  return r;
}

WebResponse WebResponse::TimedOut() {
  WebResponse r = ConnectionFailed("Request timeout");
  r.timedOut = true;
  return r;
}

WebResponse WebResponse::Refused(std::string error) {
  WebResponse r = ConnectionFailed(std::move(error));
  r.refused = true;
  return r;
}

std::string UrlEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string FormEncode(const WebFields& fields) {
  std::string out;
  for (auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += UrlEncode(name);
    out += '=';
    out += UrlEncode(value);
  }
  return out;
}

std::string WithQuery(std::string_view url, const WebFields& fields) {
  std::string out(url);
  if (!fields.empty()) out += '?' + FormEncode(fields);
  return out;
}

namespace {

bool SameNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsWithNoCase(a, b); }

bool HasHeader(const WebHeaders& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](auto& h) { return SameNoCase(h.first, name); });
}

// A body declared JSON must be UTF-8 text.
bool IsJsonBody(const WebHeaders& headers) {
  return std::any_of(headers.begin(), headers.end(), [](auto& h) {
    return SameNoCase(h.first, "Content-Type") && LowerAscii(h.second).find("json") != std::string::npos;
  });
}

// "scheme://host:port/first" of an address, the scheme and host in lower
// case: the server and the service on it that a client talks to.
std::string ServiceOf(std::string_view url) {
  size_t scheme = url.find("://");
  size_t hostEnd = scheme == std::string_view::npos ? 0 : std::min(url.find_first_of("/?#", scheme + 3), url.size());
  std::string origin = LowerAscii(url.substr(0, hostEnd));
  std::string_view path = url.substr(hostEnd);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return origin + "/" + std::string(path.substr(0, path.find_first_of("/?#")));
}

}  // namespace

// ---- the service ----

WebRequests::WebRequests(World& w) : world_(w) {
  hook_ = world_.AddHook(FramePhase::BeginFrame, kHookOrder, [this] { Deliver(); });
  // Downloaded pictures are PNG files. One that is not reaches its caller as
  // DataProcessingError, which the caller logs: the decoder stays quiet.
  decoder_ = [](std::string_view bytes) {
    std::string why;
    return Texture::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "download", &why);
  };
}

WebRequests::~WebRequests() {
  world_.RemoveHook(hook_);
  pending_.clear();
  transport_.reset();  // stops and joins the worker; nothing calls back after this
}

NetworkSettings& WebRequests::settings() {
  if (!settingsLoaded_) {
    settings_ = NetworkSettings::Load();
    settingsLoaded_ = true;
  }
  return settings_;
}

WebTransport& WebRequests::transport() {
  if (!transport_) transport_ = MakeCurlWebTransport();
  return *transport_;
}

WebTransport& WebRequests::SetTransport(std::unique_ptr<WebTransport> transport) {
  if (transport_)
    for (auto& p : pending_) transport_->Cancel(p.id);
  pending_.clear();
  refused_.clear();
  transport_ = std::move(transport);
  return *transport_;
}

WebRequestId WebRequests::Start(HttpRequest request, WebCallback callback, Object* owner, bool texture) {
  WebRequestId id = nextId_++;
  // Every request has a time-out: a silent server must not hold it open for good.
  const NetworkSettings& s = settings();
  request.timeoutSeconds = static_cast<float>(TimeoutMillis(request.timeoutSeconds, s.timeoutSeconds)) / 1000.0f;
  if (!(request.connectTimeoutSeconds > 0)) request.connectTimeoutSeconds = s.connectTimeoutSeconds;
  if (!(request.lowSpeedSeconds > 0)) request.lowSpeedSeconds = s.lowSpeedSeconds;
  if (request.caFile.empty()) request.caFile = s.caFile;
  pending_.push_back(
      Pending{id, UrlForLog(request.url), std::move(callback), owner != nullptr, Ref<Object>(owner), texture});
  std::string why = Refusal(request.url);
  if (why.empty() && IsJsonBody(request.headers) && !IsUtf8(request.body)) {
    Log::Errorf("WebRequests: the JSON body for {} is not UTF-8 text; nothing is sent", UrlForLog(request.url));
    why = "the JSON body is not UTF-8 text; nothing was sent";
  }
  if (!why.empty()) {
    refused_.emplace_back(id, WebResponse::Refused(std::move(why)));
    return id;
  }
  transport().Start(id, std::move(request));
  return id;
}

bool WebRequests::MaySend(std::string_view url) { return Refusal(url).empty(); }

std::string WebRequests::Refusal(std::string_view url) {
  const bool set = IsServerSet(url);
  if (set && IsHttps(url)) return {};
  // The settings the address comes from, as the settings file names them.
  std::string servers;
  for (std::string_view name : settings().ServersHolding(url)) {
    if (!servers.empty()) servers += '/';
    servers += name;
  }
  const std::string shown = UrlForLog(url);
  // Said once per server and service, so once by each client: a capsule twist
  // or a level's report does not repeat it.
  const bool first = told_.insert(servers + " " + ServiceOf(shown)).second;
  if (!set) {
    const std::string what = servers.empty() ? "no server is set" : "no " + servers + " is set";
    if (first) Log::Infof("WebRequests: {} ({}); nothing is sent to it", what, shown);
    return what + "; nothing was sent";
  }
  if (first) {
    if (servers.empty()) Log::Errorf("WebRequests: {} is not an https address; nothing is sent to it", shown);
    else Log::Errorf("WebRequests: {} is not an https address ({}); nothing is sent to it", servers, shown);
  }
  return (servers.empty() ? std::string("the address") : servers) + " is not an https address; nothing was sent";
}

WebRequestId WebRequests::Get(std::string url, const WebHeaders& headers, WebCallback callback, Object* owner) {
  return Start(HttpRequest{"GET", std::move(url), headers, {}, 0}, std::move(callback), owner, false);
}

WebRequestId WebRequests::PostJson(std::string url, std::string jsonText, const WebHeaders& headers,
                                   float timeoutSeconds, WebCallback callback, Object* owner) {
  HttpRequest r{"POST", std::move(url), headers, std::move(jsonText), timeoutSeconds};
  if (!HasHeader(r.headers, "Content-Type")) r.headers.insert(r.headers.begin(), {"Content-Type", "application/json;charset=utf-8"});
  return Start(std::move(r), std::move(callback), owner, false);
}

WebRequestId WebRequests::PostForm(std::string url, const WebFields& fields, WebCallback callback, Object* owner) {
  HttpRequest r{"POST", std::move(url), {{"Content-Type", "application/x-www-form-urlencoded"}}, FormEncode(fields), 0};
  return Start(std::move(r), std::move(callback), owner, false);
}

WebRequestId WebRequests::GetTexture(std::string url, WebCallback callback, Object* owner) {
  return Start(HttpRequest{"GET", std::move(url), {}, {}, 0}, std::move(callback), owner, true);
}

WebRequestId WebRequests::Send(HttpRequest request, WebCallback callback, Object* owner) {
  return Start(std::move(request), std::move(callback), owner, false);
}

void WebRequests::Cancel(WebRequestId id) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](auto& p) { return p.id == id; });
  if (it == pending_.end()) return;
  pending_.erase(it);
  if (transport_) transport_->Cancel(id);
}

void WebRequests::Deliver() {
  // The refused were finished when they were made, before anything polled now.
  auto finished = std::exchange(refused_, {});
  if (transport_)
    for (auto& done : transport_->Poll()) finished.push_back(std::move(done));
  for (auto& [id, response] : finished) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id = id](auto& p) { return p.id == id; });
    if (it == pending_.end()) continue;  // cancelled meanwhile
    Pending p = std::move(*it);
    pending_.erase(it);

    // Transports report statuses; the failure classes are decided here, once.
    if (response.result == WebResult::Success && (response.statusCode >= 400 || IsRedirect(response.statusCode))) {
      response.result = WebResult::ProtocolError;
      if (response.error.empty()) response.error = fmt::format("HTTP {}", response.statusCode);
    }
    if (p.texture && decoder_ && response.success()) {
      response.texture = decoder_(response.body);
      if (!response.texture) {
        response.result = WebResult::DataProcessingError;
        response.error = "the reply is not a picture";
      }
    }
    if (p.hasOwner && !p.owner) continue;
    if (!p.callback) continue;
    // A throwing callback must not break the frame (or the other replies).
    try {
      p.callback(response);
    } catch (const std::exception& e) {
      Log::Errorf("WebRequests: the reply callback of {} threw: {}", p.url, e.what());
    } catch (...) {
      Log::Errorf("WebRequests: the reply callback of {} threw", p.url);
    }
  }
}

}  // namespace engine
