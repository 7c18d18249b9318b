#include "engine/input/input.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace engine {

Input::Input(World& world) : world_(world) {
  // Last thing in the frame, so end-of-frame routines still see this frame's edges.
  hook_ = world_.AddHook(FramePhase::EndOfFrame, std::numeric_limits<int>::max(), [this] { ClearEdges(); });
}

Input::~Input() { world_.RemoveHook(hook_); }

const char* KeyName(KeyCode k) {
  static constexpr const char* kNames[] = {
      "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
      "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5",
      "Alpha6", "Alpha7", "Alpha8", "Alpha9", "Space", "Return", "Escape", "Backspace", "Tab", "LeftArrow",
      "RightArrow", "UpArrow", "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
      "Mouse0", "Mouse1", "Mouse2",
  };
  static_assert(std::size(kNames) == static_cast<size_t>(KeyCode::Count));
  const auto i = static_cast<size_t>(k);
  return i < std::size(kNames) ? kNames[i] : "None";
}

KeyCode Input::MouseKey(int button) {
  switch (button) {
    case 0: return KeyCode::Mouse0;
    case 1: return KeyCode::Mouse1;
    case 2: return KeyCode::Mouse2;
    default: return KeyCode::None;
  }
}

bool Input::anyKey() const { return std::find(held_.begin(), held_.end(), true) != held_.end(); }

bool Input::anyKeyDown() const { return std::find(down_.begin(), down_.end(), true) != down_.end(); }

void Input::InjectPointerDown(Vec2 pos, int button) {
  mousePosition_ = pos;
  InjectKeyDown(MouseKey(button));
}

void Input::InjectPointerUp(Vec2 pos, int button) {
  mousePosition_ = pos;
  InjectKeyUp(MouseKey(button));
}

void Input::InjectKeyDown(KeyCode k) {
  if (!Valid(k) || held_[Index(k)]) return;  // auto-repeat is not a new press
  held_[Index(k)] = true;
  down_[Index(k)] = true;
}

void Input::InjectKeyUp(KeyCode k) {
  if (!Valid(k) || !held_[Index(k)]) return;
  held_[Index(k)] = false;
  up_[Index(k)] = true;
}

void Input::ReleaseAll() {
  for (size_t i = 0; i < kKeys; ++i)
    if (held_[i]) InjectKeyUp(static_cast<KeyCode>(i));
}

void Input::ClearEdges() {
  down_.fill(false);
  up_.fill(false);
}

}  // namespace engine
