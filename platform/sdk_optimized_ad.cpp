/*
 * Decides when rewarded and interstitial videos may play, by rules read from XML. FetchAdConfig
 * downloads the rules, ParseAdSettings checks them as a whole, and ApplyAdSettings copies the two
 * known ones into the flags and intervals tested before a video is shown. A rewarded video stops
 * the game's time and stays in video_ until the host reports an end, the watchdog in Update runs
 * out or the component is destroyed. It also sets isReward, which holds interstitials back for a
 * while.
 */
#include "platform/sdk_optimized_ad.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/web.h"
#include "platform/orlen_sdk.h"

namespace Orlen {

const char* const SDK_OptimizedAD::kDefaultRules =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<notes>\n"
    "  <note eventName=\"IntertVideo\" active=\"false\" interval=\"10\"/>\n"
    "  <note eventName=\"RewardVideo\" active=\"true\" interval=\"50\"/>\n"
    "</notes>\n";

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<bool> ReadBool(std::string_view s) {
  std::string t(Trim(s));
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  if (t == "true") return true;
  if (t == "false") return false;
  return std::nullopt;
}

std::optional<int32_t> ReadInt(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be a number in range: "50" reads as 50, while "50s", an empty text and
  // 3000000000 give none.
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

void SDK_OptimizedAD::Awake() {
  _instance = this;
  _operationCount = 0;
  isActiveRewardVideo = false;
  isActiveIntertVideo = false;
}

void SDK_OptimizedAD::OnDestroy() {
  // A video open when the scene goes: the game's time must not stay stopped.
  if (video_) engine::World::Get().time().SetTimeScale(video_->scaleBefore);
  video_.reset();
}

std::optional<std::vector<OptimizedADSetting>> SDK_OptimizedAD::ParseAdSettings(std::string_view xml) {
  if (xml.size() > kMaxRulesBytes) {
    engine::Log::Warningf("ad rules refused: {} bytes, more than {}", xml.size(), kMaxRulesBytes);
    return std::nullopt;
  }
  // No DTD is read and no entity of a document's own is expanded: a document
  // that declares a type is refused outright.
  pugi::xml_document doc;
  // parse_doctype keeps the declaration as a node; without it the parser would skip it silently
  // and the loop below would find nothing to refuse.
  unsigned flags = (pugi::parse_default | pugi::parse_doctype) & ~pugi::parse_comments;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), flags, pugi::encoding_utf8);
  if (!parsed) {
    engine::Log::Warningf("ad rules do not parse: {}", parsed.description());
    return std::nullopt;
  }
  for (pugi::xml_node n : doc.children())
    if (n.type() == pugi::node_doctype) {
      engine::Log::Warning("ad rules refused: the document declares a type");
      return std::nullopt;
    }
  pugi::xml_node notes = doc.child("notes");
  if (!notes) {
    engine::Log::Warning("ad rules have no notes element");
    return std::nullopt;
  }
  std::vector<OptimizedADSetting> out;
  for (pugi::xml_node n : notes.children()) {
    // The parser leaves out comments and pure whitespace, so this meets such things as stray text.
    // One bad entry refuses the whole document, so rules are never half applied.
    if (n.type() != pugi::node_element) {
      engine::Log::Warning("ad rules: notes holds something that is not an element");
      return std::nullopt;
    }
    OptimizedADSetting s;
    s.name = n.attribute("eventName").value();
    pugi::xml_attribute active = n.attribute("active");
    pugi::xml_attribute interval = n.attribute("interval");
    engine::Log::Info(active.value());
    std::optional<bool> on = active ? ReadBool(active.value()) : std::nullopt;
    std::optional<int32_t> every = interval ? ReadInt(interval.value()) : std::nullopt;
    if (!on || !every) {
      engine::Log::Warningf("ad rules: the rule \"{}\" lacks a readable active or interval", s.name);
      return std::nullopt;
    }
    s.isActive = *on;
    s.interval = static_cast<float>(*every);
    out.push_back(std::move(s));
  }
  return out;
}

bool SDK_OptimizedAD::ApplyAdSettings(std::string_view xml) {
  auto rules = ParseAdSettings(xml);
  if (!rules) return false;
  optimizedADSettings = std::move(*rules);
  // A later rule of the same name overwrites an earlier one, and a name that is absent leaves its
  // flag and interval as they were.
  for (const OptimizedADSetting& s : optimizedADSettings) {
    if (s.name == "RewardVideo") {
      _intervalTime = s.interval;
      isActiveRewardVideo = s.isActive;
    } else if (s.name == "IntertVideo") {
      _intervalCount = s.interval;
      isActiveIntertVideo = s.isActive;
    }
  }
  return true;
}

void SDK_OptimizedAD::FetchAdConfig() {
  auto& web = engine::WebRequests::Get();
  web.Get(engine::JoinUrl(web.settings().dataServer, kRulesPath), {},
          [this](const engine::WebResponse& r) {
            if (!r.success()) return;  // silent: the rules stay as they were
            engine::Log::Info("拉取完成");
            ApplyAdSettings(r.body);
          },
          this);
}

void SDK_OptimizedAD::ShowRewardVideo(Callback callBack) {
  IAdvertisementVideoSDK* ads = SDK::AdvertisementVideo();
  engine::Time& time = engine::World::Get().time();
  // With an interval of 50 and a mark of 100, a call at 149 is refused and one at 150 passes this
  // test. A refusal still runs the callback at once, so the caller goes on without a video.
  if (!ads || video_ || !isActiveRewardVideo || time.time() - ads->GetMarkRewardTime() < _intervalTime) {
    engine::Log::Info("未达到间隔要求，不播放视频");
    if (callBack) callBack();
    return;
  }
  isReward = true;
  // The time scale goes back to what it was (0 stays 0 under an open offer).
  video_ = OpenVideo{time.timeScale(), 0, std::move(callBack), nextVideo_++};
  time.SetTimeScale(0);
  engine::Log::Info("OP_RewardVideoAD");
  // The id ties a report to this video: if the watchdog has ended it and another is open, a late
  // report changes nothing.
  uint64_t id = video_->id;
  engine::Ref<SDK_OptimizedAD> self(this);
  auto ended = [self, id] {
    if (self && self->video_ && self->video_->id == id) self->EndVideo();
  };
  // Completion and failure share one ending, so the callback cannot tell them apart.
  ads->ShowRewardVideo(ended, ended);
}

void SDK_OptimizedAD::EndVideo() {
  // Emptied before the callback runs, so the callback can open the next video and a second report
  // finds nothing to end.
  OpenVideo v = std::move(*video_);
  video_.reset();
  engine::World::Get().time().SetTimeScale(v.scaleBefore);
  if (v.callBack) v.callBack();
}

void SDK_OptimizedAD::Update() {
  if (!video_) return;
  // Unscaled time, because the scale is set to 0 for the video and scaled time would not advance.
  video_->waited += engine::World::Get().time().unscaledDeltaTime();
  if (video_->waited >= videoWatchdogSeconds) {
    engine::Log::Warning("the rewarded video never reported its end; the game goes on");
    EndVideo();
  }
}

void SDK_OptimizedAD::TapCarOperation() {
  ++_operationCount;
  // With an interval of 10 the tenth tap asks for a video and counting restarts, even when
  // interstitials are off. Taps while isReward is set still count, so the first tap after it
  // clears may show one.
  if (_intervalCount <= static_cast<float>(_operationCount) && !isReward) {
    _operationCount = 0;
    if (isActiveIntertVideo) {
      engine::Log::Info("OP_IntertAD");
      if (IAdvertisementVideoSDK* ads = SDK::AdvertisementVideo()) ads->ShowIntertVideo();
    }
  }
  IAdvertisementVideoSDK* ads = SDK::AdvertisementVideo();
  // Checked after the test above, so the tap that clears isReward shows nothing itself; the next
  // one can.
  if (isReward && ads && engine::World::Get().time().time() - ads->GetMarkRewardTime() > 10) isReward = false;
}

}  // namespace Orlen
