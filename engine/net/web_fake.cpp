/*
 * Plays the server's part without a network, counting time in calls to Poll. Start records each
 * request and looks for an answer among the scripted rules, then the default; Answer moves it to
 * due_, where Poll counts it down and hands it out. Indexes into sent_ stay valid because entries
 * are never removed.
 */
#include "engine/net/web_fake.h"

#include <algorithm>

namespace engine {

void FakeWebTransport::Script(std::string urlPart, WebResponse response, int afterFrames) {
  rules_.push_back(Rule{std::move(urlPart), std::move(response), afterFrames});
}

void FakeWebTransport::SetDefault(WebResponse response, int afterFrames) {
  hasDefault_ = true;
  default_ = Rule{{}, std::move(response), afterFrames};
}

bool FakeWebTransport::Answer(size_t index, WebResponse response, int afterFrames) {
  if (index >= sent_.size() || sent_[index].answered || sent_[index].cancelled) return false;
  // Set when the answer is queued, not when it is delivered, so a second Answer fails even while
  // the first is still due.
  sent_[index].answered = true;
  due_.push_back(Due{sent_[index].id, std::move(response), afterFrames});
  return true;
}

int FakeWebTransport::waiting() const {
  return static_cast<int>(std::count_if(sent_.begin(), sent_.end(), [](auto& s) { return !s.answered && !s.cancelled; }));
}

void FakeWebTransport::Start(WebRequestId id, HttpRequest request) {
  sent_.push_back(Sent{id, std::move(request)});
  const std::string& url = sent_.back().request.url;
  auto rule = std::find_if(rules_.begin(), rules_.end(),
                           [&](const Rule& r) { return url.find(r.urlPart) != std::string::npos; });
  if (rule != rules_.end()) {
    // The response is copied out of the rule before the rule is erased. The default below is kept
    // and serves again.
    Answer(sent_.size() - 1, rule->response, rule->afterFrames);
    rules_.erase(rule);
  } else if (hasDefault_) {
    Answer(sent_.size() - 1, default_.response, default_.afterFrames);
  }
}

void FakeWebTransport::Cancel(WebRequestId id) {
  for (auto& s : sent_)
    if (s.id == id) s.cancelled = true;
  // An answer that is queued but not yet delivered is dropped too.
  std::erase_if(due_, [id](const Due& d) { return d.id == id; });
}

std::vector<std::pair<WebRequestId, WebResponse>> FakeWebTransport::Poll() {
  // Called once a frame: this is the fake's clock.
  std::vector<std::pair<WebRequestId, WebResponse>> out;
  for (auto it = due_.begin(); it != due_.end();) {
    // With afterFrames 2, two polls count down to 0 and the third delivers.
    if (it->framesLeft <= 0) {
      out.emplace_back(it->id, std::move(it->response));
      it = due_.erase(it);
    } else {
      --it->framesLeft;
      ++it;
    }
  }
  return out;
}

FakeWebTransport& InstallFakeWebTransport(World& world) {
  return static_cast<FakeWebTransport&>(
      world.GetService<WebRequests>().SetTransport(std::make_unique<FakeWebTransport>()));
}

}  // namespace engine
