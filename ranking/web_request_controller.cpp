/*
 * Turns GET, form POST and JSON POST calls into an engine request and passes each one to Send.
 * Send fills in the time-out, starts the request and wraps the caller's callback in a lambda that
 * logs the outcome before calling it. Log lines carry the URL without its query and the JSON body
 * with its id fields masked.
 */
#include "ranking/web_request_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "ranking/rank_server_settings.h"

namespace {

// The body as its log line shows it: the player's id stays out of the log.
std::string Logged(const std::string& json) {
  // With exceptions off, malformed text yields a discarded value instead of a throw; is_object()
  // is then false and the text comes back as it was.
  auto j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) return json;
  // Keys match exactly, at the top level: {"uuid":"a","score":3} is logged as
  // {"score":3,"uuid":"***"}.
  for (const char* id : {"uuid", "UUID"})
    if (j.contains(id)) j[id] = "***";
  return j.dump();
}

}  // namespace

// Without a '?' find returns npos and substr keeps the whole string; "/rank?uuid=7" becomes
// "/rank".
std::string WebRequestController::WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

engine::WebRequestId WebRequestController::GetRequest(const std::string& url, const engine::WebFields& dict,
                                                      CallBack callBack) {
  std::string address = engine::WithQuery(url, dict);
  // Has to come before the next line, which moves address into the request.
  engine::Log::Info("GET " + WithoutQuery(address));
  return Send(engine::HttpRequest{"GET", std::move(address), {}, {}, 0}, std::move(callBack));
}

engine::WebRequestId WebRequestController::PostRequest(const std::string& url, const engine::WebFields& dict,
                                                       CallBack callBack) {
  engine::HttpRequest r{"POST", url, {{"Content-Type", "application/x-www-form-urlencoded"}}, engine::FormEncode(dict), 0};
  return Send(std::move(r), std::move(callBack));
}

engine::WebRequestId WebRequestController::PostJsonRequest(const std::string& url, const std::string& json,
                                                           CallBack complete) {
  engine::Log::Info("send message" + Logged(json));
  engine::HttpRequest r{"POST", url, {{"Content-Type", "application/json;charset=utf-8"}}, json, 0};
  return Send(std::move(r), std::move(complete));
}

engine::WebRequestId WebRequestController::Send(engine::HttpRequest request, CallBack callBack) {
  // A silent server must not hold a request open for good.
  request.timeoutSeconds = RankServerSettings::Current().requestTimeoutSeconds;
  // Built before request is moved away, and captured by value because the reply arrives after Send
  // has returned.
  std::string what = request.method + " " + WithoutQuery(request.url);
  return engine::WebRequests::Get().Send(
      std::move(request),
      [what, callBack = std::move(callBack)](const engine::WebResponse& response) {
        if (response.refused) {
          // The web requests have said why; nothing went out.
        } else if (response.result == engine::WebResult::ConnectionError) {
          engine::Log::Errorf("{}: {}", what, response.timedOut ? std::string("timed out") : response.error);
        } else if (response.result == engine::WebResult::DataProcessingError) {
          engine::Log::Warningf("{}: HTTP {}, refused: {}", what, response.statusCode, response.error);
        } else {
          engine::Log::Infof("{}: HTTP {}, {} bytes", what, response.statusCode, response.body.size());
        }
        // Runs for a refused request too, so a caller gets its answer on each path; an empty
        // callback is allowed.
        if (callBack) callBack(response);
      },
      this);
}
