#pragma once
// A sound player that only records what its channel asked of it.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/sound_channel.h"

struct FakeSoundPlayer : engine::Behaviour, ISoundPlayer {
  bool open = false;
  std::vector<std::string> calls;

  bool IsOpen() const override { return open; }
  void SetIsOpen(bool isOpen) override {
    open = isOpen;
    calls.push_back(isOpen ? "open" : "close");
  }
  void Play(int id, bool) override { calls.push_back("play" + std::to_string(id)); }
  void Stop(int id) override { calls.push_back("stop" + std::to_string(id)); }
};
