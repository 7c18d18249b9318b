/*
 * Trades a login code for an openid over the web and, on success, stores it as the uuid and
 * registers the player. OnSucessLogin sends the request; its handler gives a good body to
 * OnCode2SessionText, which parses and checks it, and sends failures to OnCode2SessionFail or
 * straight to OnSessionData. Only OnSessionData touches the stored profile, and without a reply it
 * leaves the old uuid in place.
 */
#include "platform/wei_xin_login_mono.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "engine/core/log.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/ranking_data_access.h"

namespace WXSDKCore {

using nlohmann::json;

std::string Code2SessionReply::ToString() const {
  return fmt::format("openid:{},session_key:{},unionid:{},errcode:{},errmsg:{}", openid, session_key, unionid, errcode,
                     errmsg);
}

std::optional<Code2SessionReply> Code2SessionReply::Parse(std::string_view text) {
  // Exceptions are off, so malformed text gives a discarded value to test for instead of a throw.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log::Warning("WeiXInLoginMono: the reply is not a JSON object");
    return std::nullopt;
  }
  Code2SessionReply r;
  bool ok = true;
  // A missing or null member keeps its default. One of another type clears ok, and the remaining
  // members are still read, so a single warning covers them all.
  auto textMember = [&](const char* key, std::string& out) {
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return;
    if (it->is_string()) out = it->get<std::string>();
    else ok = false;
  };
  textMember("openid", r.openid);
  textMember("session_key", r.session_key);
  textMember("unionid", r.unionid);
  textMember("errmsg", r.errmsg);
  if (auto it = root.find("errcode"); it != root.end() && !it->is_null()) {
    // The range is tested on the 64-bit value before the cast: 2147483648 does not fit int32_t and
    // is turned down, not wrapped. An errcode sent as text is turned down too.
    if (it->is_number_integer() && it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
        it->get<int64_t>() <= std::numeric_limits<int32_t>::max())
      r.errcode = static_cast<int32_t>(it->get<int64_t>());
    else
      ok = false;
  }
  if (!ok) {
    engine::Log::Warning("WeiXInLoginMono: a reply member has the wrong type");
    return std::nullopt;
  }
  return r;
}

std::string WeiXInLoginMono::Code2SessionUrl(std::string_view rankServer, std::string_view appid,
                                             std::string_view secret, std::string_view code) {
  engine::WebFields query{{"appid", std::string(appid)}};
  // An empty secret is left out altogether, so the query is then just appid followed by js_code.
  if (!secret.empty()) query.emplace_back("secret", std::string(secret));
  query.emplace_back("js_code", std::string(code));
  return engine::WithQuery(engine::JoinUrl(rankServer, kPath), query);
}

void WeiXInLoginMono::OnSucessLogin(std::string appid, std::string secret, std::string code) {
  engine::Log::Info("WeiXInLoginMono 登录成功");
  auto& web = engine::WebRequests::Get();
  // If two logins overlap, the first holds 1 and the second 2. The reply to 1 then finds latest_
  // at 2 and is dropped, so a late answer cannot replace the newer uuid.
  uint64_t exchange = ++latest_;
  // The address carries the login code (and maybe the secret): it is never logged.
  web.Get(Code2SessionUrl(web.settings().rankServer, appid, secret, code), {},
          [this, exchange](const engine::WebResponse& r) {
            if (exchange != latest_) return;  // a newer exchange is under way
            if (r.refused) {
              OnSessionData(std::nullopt);  // nothing went out; the web requests have said why
            } else if (r.result == engine::WebResult::ConnectionError) {
              OnCode2SessionFail(r.error);
            } else if (!r.success()) {
              // An error status is not a reply to read: reading it would blank the uuid.
              engine::Log::Warningf("WeiXInLoginMono: the exchange failed ({})", r.error);
              OnSessionData(std::nullopt);
            } else {
              OnCode2SessionText(r.body);
            }
          },
          this);
}

void WeiXInLoginMono::OnCode2SessionText(const std::string& text) {
  engine::Log::Info("WeiXInLoginMono 获取成功");
  if (text.empty()) return;
  std::optional<Code2SessionReply> reply = Code2SessionReply::Parse(text);
  // A refusal can arrive as a well-formed object, so parsing alone does not prove success.
  // Resetting the reply here and below keeps a refused or empty openid from reaching the stored
  // uuid.
  if (reply && reply->errcode != 0) {
    engine::Log::Warningf("WeiXInLoginMono: the exchange was refused (errcode {})", reply->errcode);
    reply.reset();
  } else if (reply && reply->openid.empty()) {
    engine::Log::Warning("WeiXInLoginMono: the reply has no openid");
    reply.reset();
  }
  OnSessionData(reply);
}

void WeiXInLoginMono::OnCode2SessionFail(const std::string& error) {
  engine::Log::Warningf("WeiXInLoginMono: {}", error);
  OnSessionData(std::nullopt);
}

void WeiXInLoginMono::OnSessionData(const std::optional<Code2SessionReply>& reply) {
  if (!reply) {
    engine::Log::Info("数据拉取失败");
    return;
  }
  engine::Log::Info("WeiXInLoginMono 拉取到数据" + reply->openid);
  // Stored first, because ActiveUser below is given the uuid read back from the prefs.
  PlayerProfilePrefs::SetUUID(reply->openid);
  if (IRankingUserData* client = RankingDataAccess::GetRankingUserData())
    client->ActiveUser(PlayerProfilePrefs::GetUUID(), PlayerProfilePrefs::GetNickName(),
                       PlayerProfilePrefs::GetProvince());
  else
    engine::Log::Warning("WeiXInLoginMono: no rank client; the player is not registered");
}

}  // namespace WXSDKCore
