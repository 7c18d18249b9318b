#pragma once
// Presses asked for on the command line (--press <object path>@<seconds>):
// at that many seconds of play the named object is pressed where it shows on
// screen, through the same input path as a finger (down in one frame, up in
// the next). A path starts at a root object of the loaded scenes
// ("TrombleGameCanvas/SettingBtn"). Works with or without the autoplay.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "app/options.h"

namespace app {

// Where a press reaches the object: a UI control's rectangle centre, or a
// scene object's position seen by the main camera. None while it is not
// found, inactive or off screen.
std::optional<engine::Vec2> ScreenPointOf(engine::World& world, std::string_view path);

class PressScript {
 public:
  PressScript(engine::World& world, std::vector<PressAt> presses);
  ~PressScript();
  PressScript(const PressScript&) = delete;
  PressScript& operator=(const PressScript&) = delete;

  // Presses made so far (a press whose object could not be found counts too: it is logged).
  int done() const { return next_; }

 private:
  void BeginFrame();

  engine::World& world_;
  std::vector<PressAt> presses_;  // in time order
  size_t next_ = 0;
  std::optional<engine::Vec2> releaseAt_;
  int hook_ = 0;
};

}  // namespace app
