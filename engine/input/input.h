#pragma once
// Pointer and keyboard state for one World.
//
// The window front end (and tests) inject events between frames; the state
// they leave is what the next frame reads. "Down" and "up" edges stay visible
// for the whole frame that follows the injection and are cleared at its end.
// The pointer is mouse button 0 or the first touch: the game plays with one
// touch at a time.
#include <array>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl,
  Mouse0, Mouse1, Mouse2,
  Count,
};

// The key's name as written in the enumeration ("A", "Alpha1", "Space"); "None" for none.
const char* KeyName(KeyCode k);

class Input : public Service {
 public:
  // Where in BeginFrame the window front end pumps its events; readers of
  // input (the UI event system, physics picking) run after it.
  static constexpr int kBeginFrameOrder = 0;

  explicit Input(World& world);
  ~Input() override;
  static Input& Get() { return World::Get().GetService<Input>(); }

  // ---- reading ----
  bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
  bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
  bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
  Vec2 mousePosition() const { return mousePosition_; }
  // Touches on the screen: the held pointer counts as one.
  int touchCount() const { return GetKey(KeyCode::Mouse0) ? 1 : 0; }
  bool multiTouchEnabled() const { return multiTouchEnabled_; }
  void SetMultiTouchEnabled(bool on) { multiTouchEnabled_ = on; }

  bool GetKeyDown(KeyCode k) const { return Valid(k) && down_[Index(k)]; }
  bool GetKey(KeyCode k) const { return Valid(k) && held_[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return Valid(k) && up_[Index(k)]; }
  bool anyKey() const;
  bool anyKeyDown() const;

  // ---- injection (window front end, tests) ----
  void InjectPointerDown(Vec2 pos, int button = 0);
  void InjectPointerMove(Vec2 pos) { mousePosition_ = pos; }
  void InjectPointerUp(Vec2 pos, int button = 0);
  void InjectKeyDown(KeyCode k);
  void InjectKeyUp(KeyCode k);
  // Lets go of everything (the window lost focus): up edges for what was held.
  void ReleaseAll();

  static KeyCode MouseKey(int button);

 private:
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  static bool Valid(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  void ClearEdges();

  World& world_;
  int hook_ = 0;
  Vec2 mousePosition_{};
  bool multiTouchEnabled_ = false;
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> up_{};
};

}  // namespace engine
