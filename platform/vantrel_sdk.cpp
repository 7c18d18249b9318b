/*
 * Talks to the game's backend: Post sends JSON and hands the data member of the reply to a
 * callback, with null standing for failure. Authorization must succeed before Login, since it
 * stores the token and secret that Post needs for paths other than its own. Login then keeps the
 * user_id and channel it receives in VantrelConfig. Inst() creates the object on first use and it
 * stays across scenes.
 */
#include "platform/vantrel_sdk.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/assets/json_records.h"
#include "engine/core/log.h"
#include "engine/net/web.h"

std::string VantrelConfig::ServerUrl() { return engine::WebRequests::Get().settings().backend; }

namespace {

constexpr const char* kAuthPath = "v2/game/auth";
constexpr const char* kLoginPath = "v2/game/login";

// Tested before Login narrows the number to 32 bits: 2147483648 and 3.0 are both refused.
bool IsInt32(const VantrelSDK::Json& v) {
  return v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
         v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}

// The pointer leads into obj and is valid no longer than obj is.
const VantrelSDK::Json* Member(const VantrelSDK::Json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

}  // namespace

VantrelSDK* VantrelSDK::Inst() {
  if (!_inst) Init();
  return _inst.get();
}

void VantrelSDK::Init() {
  engine::GameObject* go = engine::GameObject::Create("VantrelSDK");
  engine::DontDestroyOnLoad(go);
  // Awake sets _inst, so Inst() relies on it having run when AddComponent returns.
  go->AddComponent<VantrelSDK>();
  _inited = true;
}

void VantrelSDK::Awake() { _inst = this; }

// Encrypts with AES-128 and returns base64 text. The first 16 bytes of key are used and the rest
// is ignored; a shorter key, or a byte above 0x7F among those 16, gives nullopt.
std::optional<std::string> VantrelSDK::EncryptByAES(std::string_view input, std::string_view key) {
  if (key.size() < 16) return std::nullopt;
  for (size_t i = 0; i < 16; ++i)
    if (static_cast<unsigned char>(key[i]) >= 0x80) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  // ECB takes no vector; PKCS#7 padding is EVP's default.
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, k, nullptr) != 1) return std::nullopt;
  // Padding adds 1 to 16 bytes, a full block when the input already fills its last one: 16 bytes
  // become 32, which the extra 16 just hold.
  std::vector<unsigned char> out(input.size() + 16);
  int n = 0, tail = 0;
  if (EVP_EncryptUpdate(ctx.get(), out.data(), &n, reinterpret_cast<const unsigned char*>(input.data()),
                        static_cast<int>(input.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
    return std::nullopt;
  size_t length = static_cast<size_t>(n + tail);
  // Four characters for each three bytes begun, plus the terminating zero EVP_EncodeBlock writes:
  // 16 bytes need 25, and the resize leaves 24.
  std::string base64(4 * ((length + 2) / 3) + 1, '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), out.data(), static_cast<int>(length));
  base64.resize(static_cast<size_t>(written));
  return base64;
}

// callback gets a pointer into a reply that lives just for that call, so it must copy what it
// keeps. A request refused before sending runs it with null before Post returns.
void VantrelSDK::Post(const std::string& path, std::optional<Json> jo, DataCallback callback) {
  auto fail = [&](std::string_view why) {
    engine::Log::Errorf("{}请求error : {}", path, why);
    if (callback) callback(nullptr);
  };
  engine::WebHeaders headers;
  std::string body;
  // The body carries texts from the host (the login codes): JSON takes only UTF-8.
  if (jo && !engine::IsUtf8Json(*jo)) {
    fail("a text of the request is not UTF-8; nothing sent");
    return;
  }
  if (jo && !jo->is_null()) {
    // The login codes are credentials: the logged copy leaves them out.
    Json shown = *jo;
    if (shown.is_object()) {
      shown.erase("code");
      shown.erase("anonymous_code");
    }
    engine::Log::Info(shown.dump());
    // The authorisation request goes without _data and header because its reply is what brings the
    // secret and token.
    if (path != kAuthPath) {
      // Encrypted before _data is added, so _data holds the request without itself.
      std::optional<std::string> data = EncryptByAES(jo->dump(), authorizationSecret);
      if (!data) {
        fail("no authorization secret of 16 characters yet; nothing sent");
        return;
      }
      (*jo)["_data"] = *data;
      headers.emplace_back("authorization", authorizationToken);
    }
    body = jo->dump();
  }
  std::string address = engine::JoinUrl(VantrelConfig::ServerUrl(), path);
  engine::WebRequests::Get().PostJson(
      address, std::move(body), headers, requestTimeoutSeconds,
      [path, address, callback](const engine::WebResponse& r) {
        if (!r.success()) {
          engine::Log::Errorf("{}请求error : {}", path, r.error);
          if (callback) callback(nullptr);
          return;
        }
        // The authorisation reply carries the token and the secret: only its size is shown.
        if (path == kAuthPath) engine::Log::Infof("{}请求成功 : {} bytes", path, r.body.size());
        else engine::Log::Infof("{}请求成功 : {}", path, r.body);
        // With exceptions off, malformed text gives a discarded value, which is no object and ends
        // as a reply without data.
        Json reply = Json::parse(r.body, nullptr, false);
        const Json* data = reply.is_object() ? Member(reply, "data") : nullptr;
        if (!data || data->is_null()) {
          engine::Log::Info(engine::UrlForLog(address) + "无返回数据！");
          if (callback) callback(nullptr);
          return;
        }
        if (callback) callback(data);
      },
      this);
}

void VantrelSDK::Authorization(Done done) {
  Post(kAuthPath, Json{{"gid", VantrelConfig::gameId}}, [this, done](const Json* res) {
    bool ok = OnAuthorizationReply(res);
    if (done) done(ok);
  });
}

bool VantrelSDK::OnAuthorizationReply(const Json* res) {
  if (!res) return false;
  const Json* token = res->is_object() ? Member(*res, "token") : nullptr;
  const Json* secret = res->is_object() ? Member(*res, "secret") : nullptr;
  if (!token || !secret || !token->is_string() || !secret->is_string()) {
    engine::Log::Warning("v2/game/auth: the reply's data lacks a text token or secret; nothing changes");
    return false;
  }
  // Both were checked before either is stored, so token and secret come from the same reply.
  authorizationToken = token->get<std::string>();
  authorizationSecret = secret->get<std::string>();
  return true;
}

void VantrelSDK::Login(const std::optional<VantrelLoginInfo>& loginInfo, Done action) {
  Json jo{{"gid", VantrelConfig::gameId}, {"scene", ""}};
  // A login code counts only with isLogin set; otherwise the request carries uid 1 in place of the
  // codes.
  if (loginInfo && !loginInfo->code.empty() && loginInfo->isLogin) {
    engine::Log::Info("字节平台登录信息code：");
    jo["code"] = loginInfo->code;
    jo["anonymous_code"] = loginInfo->anonymousCode;
  } else {
    jo["uid"] = 1;
  }
  Post(kLoginPath, std::move(jo), [action](const Json* data) {
    bool ok = false;
    if (data) {
      const Json* userId = data->is_object() ? Member(*data, "user_id") : nullptr;
      const Json* channel = data->is_object() ? Member(*data, "channel") : nullptr;
      // Both members must fit before either is stored; a bad reply keeps the earlier user_id and
      // channel and reports false.
      if (userId && channel && IsInt32(*userId) && channel->is_string()) {
        engine::Log::Info("vantrel后台登录成功！");
        VantrelConfig::user_id = static_cast<int32_t>(userId->get<int64_t>());
        VantrelConfig::channel = channel->get<std::string>();
        ok = true;
      } else {
        engine::Log::Warning("v2/game/login: the reply's data lacks an integer user_id or a text channel; kept");
      }
    }
    if (action) action(ok);
  });
}
