#pragma once
// The publisher's back-end client: it authorises the game, then logs the
// player in. Every request after the authorisation carries the token and an
// AES copy of its own body, the back end's wire format. The token and the
// secret live in memory for the run and are never logged or stored.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

struct VantrelLoginInfo {
  std::string code;           // the host's login code
  std::string anonymousCode;  // the host's anonymous login code
  bool isLogin = false;
};

struct VantrelConfig {
  // The back end's base address: the network settings' "backend".
  static std::string ServerUrl();
  static inline std::string version = "1.0.0";
  static inline std::string gameId = "tt_vobra4";
  static inline int32_t user_id = 1;
  static inline std::string channel;
  static inline std::optional<VantrelLoginInfo> loginInfo;
};

class VantrelSDK : public engine::Behaviour {
 public:
  // Members in the order they were added: that order is the wire format.
  using Json = nlohmann::ordered_json;
  using DataCallback = std::function<void(const Json* data)>;  // the reply's "data", or none
  using Done = std::function<void(bool succeeded)>;

  static VantrelSDK* Inst();
  static void Init();

  void Awake() override;

  void Authorization(Done done = {});
  void Login(const std::optional<VantrelLoginInfo>& loginInfo, Done action = {});
  // One request to the back end; the callback always runs (possibly before this returns).
  void Post(const std::string& path, std::optional<Json> jo, DataCallback callback);
  // Takes the token and the secret when both are text; false (nothing changes) otherwise.
  bool OnAuthorizationReply(const Json* res);

  // Base64 of AES-128-ECB with PKCS#7 of input under the first 16 characters
  // of key; none when those are not 16 one-byte characters.
  static std::optional<std::string> EncryptByAES(std::string_view input, std::string_view key);

  bool authorized() const { return !authorizationSecret.empty(); }
  float requestTimeoutSeconds = 3;

 private:
  static inline bool _inited = false;
  static inline engine::Ref<VantrelSDK> _inst;
  std::string authorizationToken;
  std::string authorizationSecret;
};
