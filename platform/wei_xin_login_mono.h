#pragma once
// The WeChat login exchange: the host's one-time login code is traded for the
// player's openid at the rank server's code-to-session proxy; the openid
// becomes the stored uuid and the player is registered with the rank client.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/net/web.h"
#include "platform/sdk_interfaces.h"

namespace WXSDKCore {

class IWeiXinLoginCallback {
 public:
  virtual ~IWeiXinLoginCallback() = default;
  virtual void OnSucessLogin(std::string appid, std::string secret, std::string code) = 0;
  virtual void OnRequestFailCallbackErr(Orlen::RequestFailResult requestCall) = 0;
  virtual void OnGeneralCallbackResult(std::string errMsg) = 0;
};

// The proxy's reply. The session key is a credential: ToString shows it only
// to code that asks for it, and nothing here logs it.
struct Code2SessionReply {
  std::string openid;
  std::string session_key;
  std::string unionid;
  int32_t errcode = 0;
  std::string errmsg;

  std::string ToString() const;
  // A JSON object whose known members have their types; unknown members are
  // ignored. None for anything else (a line says why, without the text).
  static std::optional<Code2SessionReply> Parse(std::string_view text);
};

class WeiXInLoginMono : public engine::Behaviour, public IWeiXinLoginCallback {
 public:
  static constexpr const char* kPath = "/tarnwick_rank/rank/wxcode2Session";

  void OnSucessLogin(std::string appid, std::string secret, std::string code) override;
  void OnRequestFailCallbackErr(Orlen::RequestFailResult) override {}
  void OnGeneralCallbackResult(std::string) override {}

  void OnCode2SessionText(const std::string& text);
  void OnCode2SessionFail(const std::string& error);
  void OnSessionData(const std::optional<Code2SessionReply>& reply);

  // The exchange's address: the rank server's base, the proxy path and the
  // query, each value percent-encoded. The secret goes only when there is one
  // (a proxy may hold it).
  static std::string Code2SessionUrl(std::string_view rankServer, std::string_view appid, std::string_view secret,
                                     std::string_view code);

 private:
  // Replies to an older exchange are ignored once a newer one was sent.
  uint64_t latest_ = 0;
};

}  // namespace WXSDKCore
