#pragma once
// A scripted transport for tests: it records every request and answers from a
// script, a set number of frames after the request went out. A request with
// no matching script stays in flight until Answer is called for it.
#include <string>
#include <vector>

#include "engine/net/web.h"

namespace engine {

class FakeWebTransport : public WebTransport {
 public:
  struct Sent {
    WebRequestId id;
    HttpRequest request;
    bool answered = false;
    bool cancelled = false;
  };

  // The next request whose url contains urlPart (empty: any) gets response,
  // delivered afterFrames frames later than the next frame. Scripts are used
  // once, first match first.
  void Script(std::string urlPart, WebResponse response, int afterFrames = 0);
  // The answer for requests that no script matches; without one they wait.
  void SetDefault(WebResponse response, int afterFrames = 0);
  // Answers the index-th sent request if it is still waiting.
  bool Answer(size_t index, WebResponse response, int afterFrames = 0);

  const std::vector<Sent>& sent() const { return sent_; }
  const HttpRequest& last() const { return sent_.back().request; }
  int waiting() const;  // sent, neither answered nor cancelled

  void Start(WebRequestId id, HttpRequest request) override;
  void Cancel(WebRequestId id) override;
  std::vector<std::pair<WebRequestId, WebResponse>> Poll() override;

 private:
  struct Rule {
    std::string urlPart;
    WebResponse response;
    int afterFrames;
  };
  struct Due {
    WebRequestId id;
    WebResponse response;
    int framesLeft;
  };
  std::vector<Rule> rules_;
  bool hasDefault_ = false;
  Rule default_;
  std::vector<Sent> sent_;
  std::vector<Due> due_;
};

// Puts a fake transport under the world's web requests and returns it (the service owns it).
FakeWebTransport& InstallFakeWebTransport(World& world);

}  // namespace engine
