/*
 * Sends JSON posts, form posts and gets through the shared engine::WebRequests. The request
 * methods differ only in how they build the request; each passes on a function made by Finish,
 * which deals with the log by outcome and then calls the caller back. They share timeoutSeconds,
 * read at the moment a request is made.
 */
#include "platform/web_request.h"

#include <ctime>

#include "engine/core/log.h"

namespace SDKCore::Runtime::Scripts::Tools::webRequest {

engine::WebCallback WebRequest::Finish(const std::string& url, Complete callBack) {
  // The address is turned into its log form now, so the closure keeps that text and not the full
  // url.
  return [shown = engine::UrlForLog(url), callBack = std::move(callBack)](const engine::WebResponse& r) {
    if (r.refused) {
      // The web requests have said why; nothing went out.
    } else if (r.result == engine::WebResult::ConnectionError) {
      engine::Log::Errorf("{}: {}", shown, r.error);
    } else if (r.result == engine::WebResult::DataProcessingError) {
      engine::Log::Warningf("{}: status {}, refused: {}", shown, r.statusCode, r.error);
    } else {
      engine::Log::Infof("{}: status {}, {} bytes", shown, r.statusCode, r.body.size());
    }
    // Runs after the log line. An empty callback is allowed, and calling an empty std::function
    // would throw.
    if (callBack) callBack(r);
  };
}

void WebRequest::RequestPost(const std::string& url, const std::string& json, Complete callBack) {
  engine::WebRequests::Get().PostJson(url, json, {}, timeoutSeconds, Finish(url, std::move(callBack)), this);
}

void WebRequest::RequestPost(const std::string& url, const engine::WebFields& form, Complete callBack) {
  engine::HttpRequest r{"POST", url, {{"Content-Type", "application/x-www-form-urlencoded"}},
                        engine::FormEncode(form), timeoutSeconds};
  engine::WebRequests::Get().Send(std::move(r), Finish(url, std::move(callBack)), this);
}

void WebRequest::RequestGet(const std::string& url, Complete callBack) {
  engine::HttpRequest r{"GET", url, {}, {}, timeoutSeconds};
  engine::WebRequests::Get().Send(std::move(r), Finish(url, std::move(callBack)), this);
}

std::string WebRequest::GetTimeStamp() { return std::to_string(static_cast<long long>(std::time(nullptr))); }

}  // namespace SDKCore::Runtime::Scripts::Tools::webRequest
