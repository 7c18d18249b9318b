/*
 * Turns the platform settings asset into a PlatformData. Load finds and reads the file, FromJson
 * parses it and passes one SettingsReader over both host sections, and the secrets are filled in
 * last from the environment. A file that cannot be read or is not a JSON object gives null; a
 * field of the wrong type inside a good object costs only that field, which keeps its default.
 */
#include "platform/platform_data.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "engine/assets/asset_path.h"
#include "engine/core/log.h"

namespace Orlen {

using nlohmann::json;

engine::Vec2 GridAd::GetAnchor() const {
  // Indexed by anchorType - 1; CENTER and undefined values fall outside.
  static constexpr float kX[8] = {0, 1, 0.5f, 0.5f, 0, 1, 0, 1};
  static constexpr float kY[8] = {0.5f, 0.5f, 1, 0, 1, 1, 0, 0};
  // LEFT_TOP (5) gives index 4 and so (0, 1), the top-left corner; CENTER (0) gives -1 and an
  // undefined 9 gives 8, both answered with the middle. The tables must stay in the enum's order.
  int i = static_cast<int>(anchorType) - 1;
  if (i < 0 || i >= 8) return {0.5f, 0.5f};
  return {kX[i], kY[i]};
}

std::string PlatformData::GetPlatformDefine() const {
  switch (curPlatformType) {
    case PlatformType::TikTok: return "TikTok";
    case PlatformType::WeiXin: return "WeiXin";
    default: return "Develop";
  }
}

namespace {

// The whole JSON reading of the settings lives here, so it can move to a
// shared record reader later without touching the records.
class SettingsReader {
 public:
  // Keeps only a view of the source name, so the reader must not outlive that text.
  explicit SettingsReader(std::string_view source) : source_(source) {}

  void Text(const json& obj, const char* key, std::string& out) {
    if (const json* v = Member(obj, key)) {
      if (v->is_string()) out = v->get<std::string>();
      else WrongType(key, "text");
    }
  }
  void Float(const json& obj, const char* key, float& out) {
    if (const json* v = Member(obj, key)) {
      if (v->is_number()) out = v->get<float>();
      else WrongType(key, "number");
    }
  }
  template <class E>
  void Enum(const json& obj, const char* key, E& out) {
    if (const json* v = Member(obj, key)) {
      // There is no range check: an unlisted number such as 9 is stored as it is, and
      // GetPlatformDefine and GetAnchor answer it with Develop and the centre. A value written as
      // 1.0 counts as the wrong type.
      if (v->is_number_integer()) out = static_cast<E>(v->get<int>());
      else WrongType(key, "integer");
    }
  }
  // A nested object; null when absent or not an object.
  const json* Object(const json& obj, const char* key) {
    const json* v = Member(obj, key);
    if (v && !v->is_object()) {
      WrongType(key, "object");
      return nullptr;
    }
    return v;
  }

  void Ads(const json& obj, AdvertisementParameter& out) {
    if (const json* a = Object(obj, "advertisementParameter")) {
      Text(*a, "StimulateID", out.StimulateID);
      Text(*a, "InsertId", out.InsertId);
      Text(*a, "BannerId", out.BannerId);
    }
  }
  void Grid(const json& obj, GridAd& out) {
    Text(obj, "key", out.key);
    Text(obj, "adID", out.adID);
    Enum(obj, "gridType", out.gridType);
    if (const json* p = Object(obj, "anchoredPosition")) {
      Float(*p, "x", out.anchoredPosition.x);
      Float(*p, "y", out.anchoredPosition.y);
    }
    Enum(obj, "anchorType", out.anchorType);
  }
  // App secrets are not content: one found in the asset is dropped.
  void RefuseSecret(const json& obj, const char* host) {
    // Absent, null and empty-string entries pass quietly; anything else, a number included, is
    // reported without its value, which keeps the secret out of the log.
    if (const json* v = Member(obj, "secret"); v && !(v->is_string() && v->get<std::string>().empty()))
      engine::Log::Warningf("{}: {} secret ignored; app secrets come from the environment, not assets", source_,
                            host);
  }

 private:
  const json* Member(const json& obj, const char* key) {
    // Missing and null read alike, so neither causes a wrong-type warning.
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
  }
  void WrongType(const char* key, const char* want) {
    engine::Log::Warningf("{}: \"{}\" should be {}; default kept", source_, key, want);
  }
  std::string_view source_;
};

std::string SecretFromEnvironment(const char* variable) {
  const char* v = std::getenv(variable);
  // getenv returns null for an unset variable, and a std::string must not be built from null.
  return v ? std::string(v) : std::string();
}

}  // namespace

std::shared_ptr<PlatformData> PlatformData::FromJson(std::string_view text, std::string_view source) {
  // The false turns off exceptions: malformed text comes back as a discarded value, which the next
  // check catches.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log::Errorf("{}: platform settings are not a JSON object", source);
    return nullptr;
  }
  auto data = std::make_shared<PlatformData>();
  SettingsReader r(source);
  r.Enum(root, "curPlatformType", data->curPlatformType);
  if (const json* t = r.Object(root, "tikTokPlatform")) {
    r.Text(*t, "gameName", data->tikTokPlatform.gameName);
    r.Text(*t, "AppId", data->tikTokPlatform.AppId);
    r.RefuseSecret(*t, "tikTokPlatform");
    r.Ads(*t, data->tikTokPlatform.advertisementParameter);
  }
  if (const json* w = r.Object(root, "weiXinPlatform")) {
    WeiXinPlatform& wx = data->weiXinPlatform;
    r.Text(*w, "gameName", wx.gameName);
    r.Text(*w, "AppId", wx.AppId);
    r.RefuseSecret(*w, "weiXinPlatform");
    std::string background;
    r.Text(*w, "backgroud", background);
    if (!background.empty()) wx.backgroud.Set(background);
    r.Ads(*w, wx.advertisementParameter);
    if (auto it = w->find("gridAds"); it != w->end() && it->is_array()) {
      for (const json& g : *it) {
        if (!g.is_object()) {
          engine::Log::Warningf("{}: a grid-ad entry is not an object; skipped", source);
          continue;
        }
        // The new entry is filled in place, so an object with bad fields still counts as a
        // placement, with defaults for those fields. Of three entries with a number in the middle,
        // two are kept, in order.
        r.Grid(g, wx.gridAds.emplace_back());
      }
    } else if (it != w->end()) {
      engine::Log::Warningf("{}: \"gridAds\" should be a list; none kept", source);
    }
  }
  data->tikTokPlatform.secret = SecretFromEnvironment(kTikTokSecretEnv);
  data->weiXinPlatform.secret = SecretFromEnvironment(kWeiXinSecretEnv);
  return data;
}

std::shared_ptr<PlatformData> PlatformData::Load(std::string_view path) {
  auto file = engine::FindAssetFile(path, {".json"});
  std::string text;
  // A file that is found but cannot be read is reported as not found too.
  if (!file || !engine::ReadFileText(*file, text)) {
    engine::Log::Errorf("platform settings {} not found", path);
    return nullptr;
  }
  return FromJson(text, path);
}

}  // namespace Orlen
