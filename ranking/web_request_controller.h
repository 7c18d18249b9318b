#pragma once
// The small HTTP layer under the rank-server client: GET with a query, form
// POST and JSON POST through the engine's web requests. Every request has a
// time-out and its reply is bound to this component: a reply that comes
// after the controller was destroyed is dropped. It logs the outcome and
// hands the finished request to the callback, whatever the outcome; what a
// failure means is the caller's business.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/net/web.h"

class WebRequestController : public engine::Behaviour {
 public:
  using CallBack = std::function<void(const engine::WebResponse&)>;

  // GET to url followed by "?key=value&..." (percent-encoded, in order); exactly url when dict is empty.
  engine::WebRequestId GetRequest(const std::string& url, const engine::WebFields& dict, CallBack callBack);
  // POST of an application/x-www-form-urlencoded form, one field per entry, in order.
  engine::WebRequestId PostRequest(const std::string& url, const engine::WebFields& dict, CallBack callBack);
  // POST of the JSON text with "Content-Type: application/json;charset=utf-8".
  engine::WebRequestId PostJsonRequest(const std::string& url, const std::string& json, CallBack complete);

  // url without its query, for log lines (a query may carry the player's id).
  static std::string WithoutQuery(const std::string& url);

 private:
  engine::WebRequestId Send(engine::HttpRequest request, CallBack callBack);
};
