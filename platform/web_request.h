#pragma once
// A small HTTP utility of the SDK layer: a JSON POST, a form POST or a GET,
// whose outcome goes to the log (status and size, never the body, which may
// hold anything) and to a completion callback; plus a time stamp.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/net/web.h"

namespace SDKCore::Runtime::Scripts::Tools::webRequest {

class WebRequest : public engine::Behaviour {
 public:
  using Complete = std::function<void(const engine::WebResponse&)>;

  // The callback always runs, whatever the result; callers decide by response.result.
  void RequestPost(const std::string& url, const std::string& json, Complete callBack);
  void RequestPost(const std::string& url, const engine::WebFields& form, Complete callBack);
  void RequestGet(const std::string& url, Complete callBack);

  // Seconds since 1970-01-01 00:00:00 UTC, as decimal text.
  static std::string GetTimeStamp();

  float timeoutSeconds = 10;

 private:
  engine::WebCallback Finish(const std::string& url, Complete callBack);
};

}  // namespace SDKCore::Runtime::Scripts::Tools::webRequest
