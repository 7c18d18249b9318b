#pragma once
// Web requests: GET, JSON POST, form POST and picture downloads, sent off the
// main thread by a WebTransport (libcurl in the game, a scripted fake in
// tests). Replies are handed to their callbacks on the main thread, in the
// BeginFrame phase of the frame after they finish, in order of completion.
//
// Only https goes out, and only to a server that is set (see NetworkSettings):
// any other request is refused before it reaches the transport. The reason is
// logged once per server and service (the first step of the path: one line
// for each client), and the callback gets a failed response with `refused`
// set at the next frame, as for any reply. A JSON body that is not UTF-8
// text is refused the same way.
//
// A callback may be bound to an owner object: it is dropped when the owner
// was destroyed before the reply came. Destroying the World cancels whatever
// is in flight; no callback runs after that.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/web_settings.h"

namespace engine {

struct Texture;

// Ordered name/value pairs: headers and form fields go out in this order.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;
using WebFields = std::vector<std::pair<std::string, std::string>>;

enum class WebResult {
  Success,
  ConnectionError,      // no exchange took place, the transfer broke off, or it timed out
  ProtocolError,        // the server answered with an HTTP status of 400 or more
  DataProcessingError,  // the reply could not be processed (too large, not a picture)
  // A redirect (300 to 399 but 304) reads as ProtocolError too: redirects are never followed.
};

struct WebResponse {
  WebResult result = WebResult::Success;
  long statusCode = 0;  // 0 when no reply came
  std::string body;     // the reply as received (bytes for a picture)
  std::string error;    // why it failed; empty on success
  bool timedOut = false;
  // Never sent: refused by WebRequests, which has logged why (callers need not repeat it).
  bool refused = false;
  std::shared_ptr<Texture> texture;  // GetTexture only, when a decoder is wired

  bool success() const { return result == WebResult::Success; }

  // A reply with this status (400 or more, or a redirect, reads as ProtocolError).
  static WebResponse Reply(long status, std::string body);
  static WebResponse ConnectionFailed(std::string error);
  static WebResponse TimedOut();
  // A ConnectionError: no exchange took place.
  static WebResponse Refused(std::string error);
};

// What goes out on the wire.
struct HttpRequest {
  std::string method;  // "GET" or "POST"
  std::string url;
  WebHeaders headers;
  std::string body;
  // The whole exchange; 0 (or less, or not a number): the settings' default.
  // Huge values are clamped to kMaxTimeoutSeconds.
  float timeoutSeconds = 0;
  // Filled in from the network settings when the request is sent.
  float connectTimeoutSeconds = 0;
  float lowSpeedSeconds = 0;  // broken off when slower than kLowSpeedBytes a second for this long
  std::string caFile;         // empty: the system's CA bundle
};

// A status that points elsewhere (300 to 399, but 304 "not modified").
bool IsRedirect(long status);

// The longest time-out a request may have; more is clamped to this.
constexpr float kMaxTimeoutSeconds = 3600;
// The least rate a transfer must keep up (bytes a second).
constexpr long kLowSpeedBytes = 16;
// A reply larger than this is cut off and reported as DataProcessingError.
constexpr size_t kMaxReplyBytes = size_t{1} << 20;
// A time-out in whole milliseconds, at least 1: fallback when seconds is not
// positive or not a number, kMaxTimeoutSeconds at most.
long TimeoutMillis(float seconds, float fallback);
// The url as a log line may show it: no user name, query or fragment.
std::string UrlForLog(std::string_view url);

using WebRequestId = uint64_t;  // 0 is never a request
using WebCallback = std::function<void(const WebResponse&)>;
using TextureDecoder = std::function<std::shared_ptr<Texture>(std::string_view bytes)>;

// Percent-encodes every byte but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);
// "a=1&b=x%20y", in order.
std::string FormEncode(const WebFields& fields);
// url followed by "?" and the encoded fields; url unchanged when there are none.
std::string WithQuery(std::string_view url, const WebFields& fields);

// Sends requests and reports them finished. Start and Cancel are called on
// the main thread; Poll too, once per frame, and returns what finished since.
class WebTransport {
 public:
  virtual ~WebTransport() = default;
  virtual void Start(WebRequestId id, HttpRequest request) = 0;
  virtual void Cancel(WebRequestId id) = 0;
  virtual std::vector<std::pair<WebRequestId, WebResponse>> Poll() = 0;
};

class WebRequests : public Service {
 public:
  explicit WebRequests(World& w);
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  static WebRequests& Get() { return World::Get().GetService<WebRequests>(); }
  // The BeginFrame order of the delivery hook.
  static constexpr int kHookOrder = 100;

  WebRequestId Get(std::string url, const WebHeaders& headers, WebCallback callback, Object* owner = nullptr);
  // Content-Type "application/json;charset=utf-8" unless headers name one.
  WebRequestId PostJson(std::string url, std::string jsonText, const WebHeaders& headers, float timeoutSeconds,
                        WebCallback callback, Object* owner = nullptr);
  // An application/x-www-form-urlencoded body, fields in order.
  WebRequestId PostForm(std::string url, const WebFields& fields, WebCallback callback, Object* owner = nullptr);
  // The reply bytes, decoded into response.texture by the texture decoder when one is set;
  // bytes that do not decode give DataProcessingError.
  WebRequestId GetTexture(std::string url, WebCallback callback, Object* owner = nullptr);
  // Any other request.
  WebRequestId Send(HttpRequest request, WebCallback callback, Object* owner = nullptr);

  // Whether a request to url may go out: https to a server that is set. When
  // not, the reason is logged (once per server and service: an error for an
  // address that is not https, information for a server that is not set) and false is
  // returned. Every request is checked so; a caller may ask first to skip work.
  bool MaySend(std::string_view url);

  // The callback of a cancelled request never runs.
  void Cancel(WebRequestId id);
  int inFlight() const { return static_cast<int>(pending_.size()); }

  // Replaces the transport (the curl one is made on first use); requests in
  // flight on the old one are cancelled. Returns the new transport.
  WebTransport& SetTransport(std::unique_ptr<WebTransport> transport);
  void SetTextureDecoder(TextureDecoder decoder) { decoder_ = std::move(decoder); }

  // Server addresses, CA bundle and time-outs. Read from the network settings
  // asset (and the environment) on first use; the executable's options
  // change them after that.
  NetworkSettings& settings();

 private:
  struct Pending {
    WebRequestId id;
    std::string url;
    WebCallback callback;
    bool hasOwner;
    Ref<Object> owner;
    bool texture;
  };
  WebRequestId Start(HttpRequest request, WebCallback callback, Object* owner, bool texture);
  // Why url may not go out (logged once per server); empty when it may.
  std::string Refusal(std::string_view url);
  void Deliver();
  WebTransport& transport();

  World& world_;
  int hook_ = 0;
  std::unique_ptr<WebTransport> transport_;
  std::vector<Pending> pending_;  // in order of sending
  std::vector<std::pair<WebRequestId, WebResponse>> refused_;  // answered at the next delivery
  std::set<std::string> told_;    // the services whose refusal was logged
  WebRequestId nextId_ = 1;
  TextureDecoder decoder_;
  bool settingsLoaded_ = false;
  NetworkSettings settings_;
};

}  // namespace engine
